// links: orlena_tables
// The number buttons with an audio CD in the drive (a BIN/CUE image standing in for it), heard at
// orlena's sound output: +10 then NO.4 goes forward to track 14, NO.2 goes back to track 2.
#include "player/tables/panel_zone_tables.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/orlena_process.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace korvel;
using test::HeardSound;
using test::OrlenaProcess;

KORVEL_ORLENA_SOUND_TAP();

namespace {

constexpr int Tracks = 14;
constexpr int SelectTwoZone = 12;   // NO.2
constexpr int SelectFourZone = 14;  // NO.4
constexpr int PlusTenZone = 21;     // +10

// Track k (from 1) holds 300 + 100 k Hz.
QList<int> trackTones()
{
    QList<int> hz;
    for (int k = 1; k <= Tracks; ++k)
        hz << 300 + 100 * k;
    return hz;
}

// The first run from `from` on whose track lies outside [low, high] (0 when there is none).
int firstTrackOutside(const HeardSound &heard, qint64 from, int low, int high)
{
    for (const test::ToneRun &r : heard.runs(from))
        if (r.tone + 1 < low || r.tone + 1 > high)
            return r.tone + 1;
    return 0;
}

}  // namespace

TEST(OrlenaCdSelection, PlusTenThenNumberGoesForwardAndANumberGoesBack)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, trackTones());
    // Thirteen one-second tracks and a last one long enough to be clicked on while it plays.
    QList<test::CdTrackTone> tracks;
    const QList<int> hz = trackTones();
    for (int k = 1; k <= Tracks; ++k)
        tracks.append({k < Tracks ? 75 : 8 * 75, double(hz[k - 1])});
    QDir().mkpath(orlena.file(QStringLiteral("disc")));
    const test::AudioCdImage disc = test::makeToneCdImage(orlena.file(QStringLiteral("disc")), tracks);
    ASSERT_EQ(disc.tracks(), Tracks);
    orlena.setCdDevice(disc.cuePath);
    ASSERT_TRUE(orlena.start());
    ASSERT_NE(orlena.waitForPanel().id, 0u);

    // The disc starts by itself at track 1.
    HeardSound &heard = orlena.heard();
    ASSERT_TRUE(heard.waitUntil([&] { return heard.heardFrames(0) > 0; }, 20000)) << heard.describe().toStdString();
    const ZoneTable &zones = firstSkinZones();
    orlena.clickZone(zones.zone(PlusTenZone));
    orlena.clickZone(zones.zone(SelectFourZone));
    heard.update();
    const qint64 forward = heard.frames();
    const int playing = heard.toneAt(forward) + 1;

    // What was already on its way (the track playing and the one after it) may still come;
    // the next track heard after that is 14, with nothing in between.
    heard.waitUntil([&] { return firstTrackOutside(heard, forward, playing, playing + 1) != 0; }, 20000);
    EXPECT_EQ(firstTrackOutside(heard, forward, playing, playing + 1), 14)
        << "track " << playing << " heard at the clicks; after them: " << heard.describe(forward).toStdString();

    // Once track 14 has played long enough for the panel to know it, NO.2 goes back to track 2
    // and the disc plays on from there.
    ASSERT_TRUE(heard.waitUntil([&] { return heard.heardFrames(13, forward) >= HeardSound::framesOf(2.5); }, 20000))
        << heard.describe(forward).toStdString();
    orlena.clickZone(zones.zone(SelectTwoZone));
    heard.update();
    const qint64 back = heard.frames();
    heard.waitUntil([&] { return heard.toneOrder(back).size() >= 3; }, 20000);
    QList<int> after = heard.toneOrder(back);
    while (!after.isEmpty() && after.first() == 13)
        after.removeFirst();  // the rest of track 14 already on its way
    ASSERT_GE(after.size(), 2) << heard.describe(back).toStdString();
    EXPECT_EQ(after.mid(0, 2), QList<int>({1, 2})) << "tones after NO.2: " << heard.describe(back).toStdString();
}
