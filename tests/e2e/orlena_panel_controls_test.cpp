// links: orlena_tables
// The first skin's seek bar and volume knob on the real program, judged by what its sound
// output gets: a click near the bar's right end jumps to late in the file, and dragging the
// knob down makes the sound clearly quieter.
#include "player/panel/panel_layout.h"
#include "tests/support/orlena_process.h"
#include "tests/support/tone_clips.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvel;
using panel_layout::FirstSkin;
using test::HeardSound;
using test::OrlenaProcess;

KORVEL_ORLENA_SOUND_TAP();

TEST(OrlenaPanelControls, ClickNearTheSeekBarsRightEndJumpsLateIntoTheFile)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, test::secondsToneHz());
    ASSERT_TRUE(test::playSecondsClip(orlena));
    HeardSound &heard = orlena.heard();
    // 85 % of the thumb's travel: 8.5 s into the file.
    const panel_layout::TwipRect &bar = FirstSkin.seekBar;
    const double travel = bar.width - FirstSkin.seekThumb.width;
    orlena.clickTwips(QPointF(bar.left + 0.85 * travel, bar.top + bar.height / 2.0));
    heard.update();
    const qint64 click = heard.frames();
    const int playing = heard.toneAt(click);

    // Past what was already on its way (up to the second after the one heard at the click), the
    // seconds heard are the second half of second 8, then second 9, with none in between.
    const auto jumped = [&] {
        QList<test::ToneRun> runs = heard.runs(click);
        while (!runs.isEmpty() && runs.first().tone <= playing + 1)
            runs.removeFirst();
        return runs;
    };
    heard.waitUntil([&] { return jumped().size() >= 2; }, 20000);
    const QList<test::ToneRun> runs = jumped();
    const std::string what = "second " + std::to_string(playing) + " heard at the click; after it: " +
                             heard.describe(click).toStdString();
    ASSERT_GE(runs.size(), 2) << what;
    EXPECT_EQ(runs[0].tone, 8) << what;
    EXPECT_GE(runs[0].frames, HeardSound::framesOf(0.25)) << what;
    EXPECT_LE(runs[0].frames, HeardSound::framesOf(0.8)) << what;
    EXPECT_EQ(runs[1].tone, 9) << what;
}

TEST(OrlenaPanelControls, DraggingTheKnobDownMakesTheSoundQuieter)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {440});
    const QString clip = orlena.file(QStringLiteral("tone.mp3"));
    ASSERT_TRUE(test::makeToneClip(clip, {{440, 8.0}}));
    ASSERT_TRUE(orlena.start({clip}));
    ASSERT_NE(orlena.waitForPanel().id, 0u);

    HeardSound &heard = orlena.heard();
    ASSERT_TRUE(heard.waitUntil([&] { return heard.frames() >= HeardSound::framesOf(1.0); }, 20000));
    const int loud = heard.peak(HeardSound::framesOf(0.2), heard.frames());
    ASSERT_GT(loud, 1000);

    // From the knob's upper part down to its lowest level row (645 twips inside the knob).
    const panel_layout::TwipRect &knob = FirstSkin.volume;
    const double x = knob.left + knob.width / 2.0;
    orlena.dragTwips(QPointF(x, knob.top + 150), QPointF(x, knob.top + 645));
    heard.update();
    const qint64 drop = heard.frames();

    ASSERT_TRUE(heard.waitUntil([&] { return heard.frames() >= drop + HeardSound::framesOf(1.5); }, 20000))
        << "the sound stopped: " << heard.describe(drop).toStdString();
    const int quiet = heard.peak(drop + HeardSound::framesOf(0.5), heard.frames());
    EXPECT_LT(quiet, loud * 6 / 10) << "peak " << loud << " before the drag, " << quiet << " after it";
}
