// The disc logic the CD audio device and its double share: track lookup, TMSF packing, clamping
// and the "prev" rule.
#include "framework/components/cd_audio.h"
#include "framework/components/cd_disc_geometry.h"
#include "framework/components/cd_prev_rule.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

constexpr qint64 tmsf(int track, int minutes, int seconds, int frames)
{
    return qint64(track) | qint64(minutes) << 8 | qint64(seconds) << 16 | qint64(frames) << 24;
}

// Track 1 runs past a minute so the minute field is used; tracks start at 0, 61000 and 63000.
CdDiscGeometry testDisc()
{
    return CdDiscGeometry::fromLengths({61000, 2000, 1600});
}

TEST(CdDiscGeometry, FindsTracksAtTheirBoundaries)
{
    const CdDiscGeometry disc = testDisc();
    EXPECT_EQ(disc.tracks(), 3);
    EXPECT_EQ(disc.length(), 64600);
    const struct { qint64 ms; int track; std::optional<qint64> next; } cases[] = {
        {-1, 1, 61000},    {0, 1, 61000},         {60999, 1, 61000},     {61000, 2, 63000},
        {62999, 2, 63000}, {63000, 3, std::nullopt}, {64600, 3, std::nullopt}, {99999, 3, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(disc.trackAt(c.ms), c.track) << c.ms;
        EXPECT_EQ(disc.nextStart(c.ms), c.next) << c.ms;
    }
    const struct { int track; qint64 start; qint64 length; } tracks[] = {
        {0, 0, 0}, {1, 0, 61000}, {2, 61000, 2000}, {3, 63000, 1600}, {4, 0, 0},
    };
    for (const auto &t : tracks) {
        EXPECT_EQ(disc.startOf(t.track), t.start) << t.track;
        EXPECT_EQ(disc.lengthOf(t.track), t.length) << t.track;
    }
}

TEST(CdDiscGeometry, KeepsTheStartsAndLengthsItIsGiven)
{
    // A read disc: lengths are rounded down to whole milliseconds, so a track may end a little
    // before the next starts; that gap still belongs to the track before.
    const CdDiscGeometry disc({{0, 986}, {1000, 1986}}, 2986);
    EXPECT_EQ(disc.lengthOf(1), 986);
    EXPECT_EQ(disc.startOf(2), 1000);
    EXPECT_EQ(disc.trackAt(995), 1);
    EXPECT_EQ(disc.trackAt(1000), 2);
    EXPECT_EQ(disc.fromPosition(tmsf(2, 0, 5, 0), CdAudio::Tmsf), 2986);

    const CdDiscGeometry none;
    EXPECT_EQ(none.tracks(), 0);
    EXPECT_EQ(none.trackAt(500), 1);
    EXPECT_EQ(none.nextStart(0), std::nullopt);
    EXPECT_EQ(none.fromPosition(500, CdAudio::Milliseconds), 0);
    EXPECT_EQ(none.fromPosition(tmsf(1, 0, 0, 0), CdAudio::Tmsf), std::nullopt);
}

TEST(CdDiscGeometry, PacksTmsfWithinTheTrackAndReadsItBack)
{
    const CdDiscGeometry disc = testDisc();
    // Packing keeps whole frames (1/75 s); a packed position set again reads back as the same
    // frame, within a millisecond of the frame's start.
    const struct { qint64 ms; qint64 packed; qint64 back; } cases[] = {
        {0, tmsf(1, 0, 0, 0), 0},
        {13, tmsf(1, 0, 0, 0), 0},
        {14, tmsf(1, 0, 0, 1), 14},
        {60999, tmsf(1, 1, 0, 74), 60987},
        {61000, tmsf(2, 0, 0, 0), 61000},
        {62400, tmsf(2, 0, 1, 30), 62400},
        {62999, tmsf(2, 0, 1, 74), 62987},
        {63000, tmsf(3, 0, 0, 0), 63000},
        {64600, tmsf(3, 0, 1, 45), 64600},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(disc.toPosition(c.ms, CdAudio::Tmsf), c.packed) << c.ms;
        EXPECT_EQ(disc.fromPosition(c.packed, CdAudio::Tmsf), c.back) << c.ms;
        EXPECT_EQ(disc.toPosition(c.back, CdAudio::Tmsf), c.packed) << c.ms;
        EXPECT_EQ(disc.toPosition(c.ms, CdAudio::Milliseconds), c.ms) << c.ms;
    }
}

TEST(CdDiscGeometry, ClampsPositionsToTheDiscAndRefusesUnknownTracks)
{
    const CdDiscGeometry disc = testDisc();
    const struct { qint64 position; int format; std::optional<qint64> ms; } cases[] = {
        {1234, CdAudio::Milliseconds, 1234},
        {-5000, CdAudio::Milliseconds, 0},
        {64601, CdAudio::Milliseconds, 64600},
        {tmsf(3, 5, 0, 0), CdAudio::Tmsf, 64600},     // past the end of the last track
        {tmsf(1, 1, 2, 0), CdAudio::Tmsf, 62000},     // past the end of track 1: into track 2
        {tmsf(0, 0, 1, 0), CdAudio::Tmsf, std::nullopt},
        {tmsf(4, 0, 0, 0), CdAudio::Tmsf, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(disc.fromPosition(c.position, c.format), c.ms) << c.position;
    const struct { int format; bool known; } formats[] = {{0, true}, {10, true}, {5, false}, {-1, false}};
    for (const auto &f : formats)
        EXPECT_EQ(CdDiscGeometry::isTimeFormat(f.format), f.known) << f.format;
}

TEST(CdPrevRule, GoesFurtherBackOnlyWithinThreeSeconds)
{
    const CdDiscGeometry disc = CdDiscGeometry::fromLengths({1000, 2000, 1600});  // 0, 1000, 3000
    CdPrevRule rule;
    const struct { qint64 now; qint64 position; qint64 to; } presses[] = {
        {0, 3500, 3000},     // first: the start of the current track
        {1000, 3000, 1000},  // within three seconds: one track back
        {2500, 1000, 0},
        {3000, 0, 0},        // never before track 1
        {6000, 2200, 1000},  // three seconds after the last: the current track again
        {8900, 1000, 0},
    };
    for (const auto &p : presses)
        EXPECT_EQ(rule.press(disc, p.position, p.now), p.to) << p.now;

    rule.reset();  // a move by other means ends the run
    EXPECT_EQ(rule.press(disc, 3500, 9000), 3000);
}

}  // namespace
}  // namespace korvel
