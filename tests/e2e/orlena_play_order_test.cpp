// links: orlena_tables
// The order in which orlena plays what it was given, heard at its sound output: files named on
// its command line, the loop toggle that repeats the file playing, and a video CD in the drive
// whose segments start by themselves and follow one another for ever.
#include "player/tables/panel_zone_tables.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/orlena_process.h"
#include "tests/support/tone_clips.h"

#include <gtest/gtest.h>

using namespace korvel;
using test::HeardSound;
using test::OrlenaProcess;

KORVEL_ORLENA_SOUND_TAP();

namespace {

constexpr int LoopZone = 27;  // second skin

}  // namespace

TEST(OrlenaPlayOrder, FilesNamedOnTheCommandLinePlayInTurnAndWrapAround)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {440, 1000});
    const QString a = orlena.file(QStringLiteral("a.mp3"));
    const QString b = orlena.file(QStringLiteral("b.mp3"));
    ASSERT_TRUE(test::makeToneClip(a, {{440, 1.5}}));
    ASSERT_TRUE(test::makeToneClip(b, {{1000, 1.5}}));
    ASSERT_TRUE(orlena.start({a, b}));

    HeardSound &heard = orlena.heard();
    heard.waitUntil([&] { return heard.toneOrder().size() >= 3; }, 30000);
    const QList<int> order = heard.toneOrder();
    ASSERT_GE(order.size(), 3) << heard.describe().toStdString();
    EXPECT_EQ(order.mid(0, 3), QList<int>({0, 1, 0})) << heard.describe().toStdString();
    // Each file is heard to its end before the next one starts.
    const QList<test::ToneRun> runs = heard.runs();
    for (int i = 0; i < 2 && i < runs.size(); ++i)
        EXPECT_GE(runs[i].frames, HeardSound::framesOf(1.3)) << "run " << i << ": " << heard.describe().toStdString();
}

TEST(OrlenaPlayOrder, LoopZoneRepeatsTheFilePlayingUntilClickedAgain)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {440, 1000});
    orlena.useSecondSkin();
    const QString a = orlena.file(QStringLiteral("a.mp3"));
    const QString b = orlena.file(QStringLiteral("b.mp3"));
    ASSERT_TRUE(test::makeToneClip(a, {{440, 3.0}}));
    ASSERT_TRUE(test::makeToneClip(b, {{1000, 1.5}}));
    ASSERT_TRUE(orlena.start({a, b}));
    ASSERT_NE(orlena.waitForPanel().id, 0u);

    // As soon as a is heard, the loop goes on: a is still near its start.
    HeardSound &heard = orlena.heard();
    ASSERT_TRUE(heard.waitUntil([&] { return heard.heardFrames(0) > 0; }, 20000)) << heard.describe().toStdString();
    ASSERT_EQ(heard.heardFrames(1), 0) << "b came before the click: " << heard.describe().toStdString();
    orlena.clickZone(secondSkinZones().zone(LoopZone));
    heard.update();
    const qint64 click = heard.frames();

    // Without the loop b would follow within 3 s; a is heard again and again instead.
    heard.waitUntil([&] { return heard.heardFrames(0, click) >= HeardSound::framesOf(7.0); }, 30000);
    EXPECT_GE(heard.heardFrames(0, click), HeardSound::framesOf(7.0)) << heard.describe(click).toStdString();
    EXPECT_EQ(heard.heardFrames(1, click), 0) << "b was played: " << heard.describe(click).toStdString();

    // A second click turns the loop off: b follows a again.
    orlena.clickZone(secondSkinZones().zone(LoopZone));
    heard.update();
    const qint64 again = heard.frames();
    EXPECT_TRUE(heard.waitUntil([&] { return heard.heardFrames(1, again) > 0; }, 20000))
        << heard.describe(again).toStdString();
}

TEST(OrlenaPlayOrder, VideoCdInTheDriveStartsItselfAndPlaysItsSegmentsInOrder)
{
    const test::MediaFixtures &media = test::mediaFixtures();
    ASSERT_TRUE(media.ok);
    // The three segments hold 1.0, 1.5 and 2.0 s of 440, 550 and 660 Hz.
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {440, 550, 660});
    orlena.setCdDevice(media.vcdRoot);
    ASSERT_TRUE(orlena.start());

    HeardSound &heard = orlena.heard();
    heard.waitUntil([&] { return heard.toneOrder().size() >= 4; }, 40000);
    const QList<int> order = heard.toneOrder();
    ASSERT_GE(order.size(), 4) << heard.describe().toStdString();
    EXPECT_EQ(order.mid(0, 4), QList<int>({0, 1, 2, 0})) << heard.describe().toStdString();
    const double seconds[] = {1.0, 1.5, 2.0};
    const QList<test::ToneRun> runs = heard.runs();
    for (int i = 0; i < 3 && i < runs.size(); ++i)
        EXPECT_GE(runs[i].frames, HeardSound::framesOf(seconds[i] - 0.3))
            << "segment " << i + 1 << ": " << heard.describe().toStdString();
}
