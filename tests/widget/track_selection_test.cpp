// links: orlena_app korvel_fakes
// The selection buttons NO.1 … NO.10 and +10 on test doubles: audio CD tracks reached by "next"
// and "prev" from the track the device is in, video CD segments found off the UI thread.
#include "player/app/player_commands.h"
#include "player/app/video_cd_loader.h"
#include "tests/widget/orlena_panel_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace korvel;
using namespace korvel::test;

namespace {

// Ends in a slash because segment() appends the file name directly. It is also what VcdProbe holds
// after a lookup that found nothing.
const QString Folder = QStringLiteral("/vcd/mpegav/");
// Put in VcdProbe before a lookup: the lookup has answered once it is gone.
const QString Pending = QStringLiteral("/vcd/mpegav/pending");

// The number is padded to two digits: 3 gives avseq03.dat and 13 gives avseq13.dat.
QString segment(int n)
{
    return Folder + QStringLiteral("avseq%1.dat").arg(n, 2, 10, QLatin1Char('0'));
}

// Counts the folder lookups, wherever they run.
OrlenaServices countingLookups(OrlenaServices s, std::shared_ptr<std::atomic<int>> count)
{
    // inner is a copy of the lookup made before the assignment, so the new function calls the old
    // one and not itself. The counter is atomic and shared because lookups run on another thread
    // and may still hold it there.
    s.firstMatch = [inner = s.firstMatch, count](const QString &folder, const QString &pattern) {
        ++*count;
        return inner(folder, pattern);
    };
    return s;
}

// The video CD's loader has run: the list is built and segment 1 plays.
void runLoader(PlayerRig &r, int segments)
{
    // Ticks the loader by hand instead of waiting for its timer. A failed ASSERT leaves just this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    r.app->videoCdLoader().tick();
    ASSERT_TRUE(waitFor([&] { return r.session().playlist().size() == segments && r.h.player; }));
    ASSERT_EQ(r.h.player->fileName(), segment(1));
}

}  // namespace

TEST(TrackSelection, AudioCdTracksAreReachedFromTheTrackTheDeviceIsIn)
{
    // The wanted track is the button's number, plus 10 once +10 is armed, but not beyond the last
    // track. Going forward takes one "next" per track: from 3 to 14 is 11. Going back takes one
    // "prev" more than the distance, since the first one only returns to the start of the current
    // track: from 3 to 1 is 3. NO.10 means track 10 even after +10, and leaves "1" behind, which
    // makes a following NO.2 mean track 12.
    const struct {
        const char *name;
        int tracks;
        int atTrack;
        CdState cd;
        std::vector<int> clicks;
        QStringList commands;
        const char *plusTenAfter;
        std::optional<int> c = std::nullopt;  // the selection step run with this c instead of a click
    } cases[] = {
        {"NO.3 at track 3", 14, 3, CdState::Playing, {zone::no(3)}, {}, ""},
        {"NO.1 at track 3", 14, 3, CdState::Playing, {zone::no(1)}, repeated("prev", 3), ""},
        {"+10, NO.4 at track 3", 14, 3, CdState::Playing, {zone::PlusTen, zone::no(4)}, repeated("next", 11), ""},
        {"+10, NO.10 at track 12", 14, 12, CdState::Playing, {zone::PlusTen, zone::no(10)}, repeated("prev", 3), "1"},
        {"+10, NO.10, then NO.2 is track 12", 14, 12, CdState::Playing, {zone::PlusTen, zone::no(10), zone::no(2)},
         repeated("prev", 3) + repeated("next", 2), ""},
        {"paused at track 5, NO.2", 14, 5, CdState::Paused, {zone::no(2)}, repeated("prev", 4), ""},
        {"+10, NO.6 at track 12 stops at the last track", 14, 12, CdState::Playing, {zone::PlusTen, zone::no(6)},
         repeated("next", 2), ""},
        {"NO.9 on a five-track disc", 5, 3, CdState::Playing, {zone::no(9)}, repeated("next", 2), ""},
        {"a stopped CD is not moved", 14, 3, CdState::Stopped, {zone::PlusTen, zone::no(1)}, {}, ""},
        {"c = 0, CD paused, NO.1", 14, 1, CdState::Paused, {zone::no(1)}, repeated("next", 1), "", 0},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        r.h.insertAudioCd(c.tracks);
        ASSERT_NO_FATAL_FAILURE(r.start());
        // Counts 3000 per track and lands 500 into the wanted one: track 3 gives 6500. Being
        // inside the track matters for the extra "prev".
        r.putCd(c.cd, (c.atTrack - 1) * 3000 + 500);
        // The panel's text is a second old; the device knows the track now.
        r.state().TrackNumber = QStringLiteral("9");
        // Such a row bypasses the panel and hands its single zone straight to the selection step,
        // with c as given.
        if (c.c) {
            r.app->playerCommands().selectionStep(c.clicks.front(), *c.c);
        } else {
            for (const int z : c.clicks)
                clickZone(r.panel(), z);
        }
        EXPECT_EQ(r.h.cd->commands(), c.commands) << c.name;
        EXPECT_EQ(r.state().CdPlusTen, QString::fromLatin1(c.plusTenAfter)) << c.name;
    }
}

TEST(TrackSelection, VideoCdSegmentsPlayByNumberAndAMissingOneKeepsPlusTenArmed)
{
    PlayerRig r;
    r.h.insertVideoCd(14);
    ASSERT_NO_FATAL_FAILURE(r.start());
    ASSERT_NO_FATAL_FAILURE(runLoader(r, 14));

    const struct {
        const char *name;
        std::vector<int> clicks;
        // Empty for a segment that is not on the disc. The checks below then expect the old file
        // to play on and the play mark to stay off.
        std::optional<int> plays;  // the segment that plays now; none: the file stays
        const char *plusTenAfter;
    } steps[] = {
        {"+10, NO.3", {zone::PlusTen, zone::no(3)}, 13, ""},
        {"+10, NO.9: no segment 19", {zone::PlusTen, zone::no(9)}, std::nullopt, "10"},
        {"NO.10 whatever +10 holds", {zone::no(10)}, 10, ""},
        {"NO.2", {zone::no(2)}, 2, ""},
    };
    // Carried from step to step, as the steps share one rig and must keep their order: the missing
    // segment 19 leaves 13 playing and "10" armed, and the NO.10 after it has to play 10 all the
    // same.
    QString playing = segment(1);
    for (const auto &s : steps) {
        // Marks and flag are set to the opposite of what a found segment leaves behind, so the
        // checks below can pass only if the click changed them.
        r.session().setMark(OrlenaSession::PauseMark, true);
        r.session().setMark(OrlenaSession::PlayMark, false);
        r.session().vcdStartFlag = QStringLiteral("1");
        for (std::size_t i = 0; i < s.clicks.size(); ++i) {
            // Pending goes in just before the last click, the one whose lookup is waited for: in a
            // step of two clicks that is i = 1.
            if (i + 1 == s.clicks.size())
                r.state().VcdProbe = Pending;
            clickZone(r.panel(), s.clicks[i]);
        }
        // Found or not, the answer overwrites Pending, so one wait serves both outcomes.
        ASSERT_TRUE(waitFor([&] { return r.state().VcdProbe != Pending; })) << s.name;
        if (s.plays)
            playing = segment(*s.plays);
        EXPECT_EQ(r.h.player->fileName(), playing) << s.name;
        EXPECT_EQ(r.state().VcdProbe, s.plays ? playing : Folder) << s.name;
        EXPECT_EQ(r.state().VcdPlusTen, QString::fromLatin1(s.plusTenAfter)) << s.name;
        EXPECT_FALSE(r.session().mark(OrlenaSession::PauseMark)) << s.name;
        // The pause mark goes off with either outcome, but the play mark comes on only when a
        // segment was found.
        EXPECT_EQ(r.session().mark(OrlenaSession::PlayMark), s.plays.has_value()) << s.name;
        EXPECT_EQ(r.session().vcdStartFlag, QStringLiteral("2")) << s.name;
    }
}

TEST(TrackSelection, TheSegmentIsLookedUpOffTheUiThread)
{
    PlayerRig r;
    r.h.insertVideoCd(3);
    GatedLookups lookups;
    ASSERT_NO_FATAL_FAILURE(r.start(lookups.wrap(r.h.services())));
    ASSERT_NO_FATAL_FAILURE(runLoader(r, 3));
    // Held only now, because the loader above needs its own lookups answered to build the list.
    lookups.hold();
    clickZone(r.panel(), zone::no(2));
    // The click has returned while the lookup is still held, so the old segment must be playing. A
    // lookup made within the click could not have been answered yet.
    EXPECT_EQ(r.h.player->fileName(), segment(1)) << "the click waited for the drive";
    lookups.release();
    EXPECT_TRUE(waitFor([&] { return r.h.player->fileName() == segment(2); }));
}

TEST(TrackSelection, OnADiscOfTwentySegmentsOrMoreTheButtonsStillFindSegments)
{
    PlayerRig r;
    r.h.insertVideoCd(24);
    ASSERT_NO_FATAL_FAILURE(r.start());
    // The disc holds 24 segments but the list ends at 20, and the probe is left on the last one
    // found.
    ASSERT_NO_FATAL_FAILURE(runLoader(r, 20));
    ASSERT_EQ(r.state().VcdProbe, segment(20));
    clickZone(r.panel(), zone::no(3));
    EXPECT_TRUE(waitFor([&] { return r.h.player->fileName() == segment(3); }));
}

TEST(TrackSelection, WithTheCdActiveTheSelectionButtonsNeverTouchTheMediaPlayer)
{
    // A disc with audio tracks and a video CD folder both.
    PlayerRig r;
    r.h.insertVideoCd(3);
    r.h.disc = QList<qint64>(3, 3000);
    r.h.matches[QStringLiteral("/vcd/|*01*.cda")] = QStringLiteral("Track01.cda");
    auto lookups = std::make_shared<std::atomic<int>>(0);
    ASSERT_NO_FATAL_FAILURE(r.start(countingLookups(r.h.services(), lookups)));
    // Stopped so that the loader neither looks anything up nor loads a segment of its own; the
    // file is put in by hand instead.
    r.app->videoCdLoader().stop();
    r.loadFile(segment(2), 3);
    // With an empty probe the video CD stage looks nothing up anyway, as the eject test shows, and
    // the checks below would prove nothing about the CD.
    ASSERT_FALSE(r.state().VcdProbe.isEmpty());
    *lookups = 0;

    for (const CdState cd : {CdState::Playing, CdState::Paused}) {
        r.putCd(cd, 4000);
        // Walks from NO.1 to +10 by zone number, so it counts on these zones being numbered in a
        // row.
        for (int z = zone::no(1); z <= zone::PlusTen; ++z)
            clickZone(r.panel(), z);
    }
    // A lookup would answer from another thread: give one the time to show up.
    EXPECT_FALSE(waitFor([&] { return *lookups > 0 || !r.h.player->calls().isEmpty(); }, 300));
    EXPECT_EQ(r.h.player->fileName(), segment(2));
    EXPECT_TRUE(r.h.player->calls().isEmpty()) << r.h.player->calls().join(QLatin1Char(',')).toStdString();
}

TEST(TrackSelection, AfterEjectTheVideoCdStageLooksNothingUp)
{
    PlayerRig r;
    r.h.insertVideoCd(3);
    auto lookups = std::make_shared<std::atomic<int>>(0);
    ASSERT_NO_FATAL_FAILURE(r.start(countingLookups(r.h.services(), lookups)));
    ASSERT_NO_FATAL_FAILURE(runLoader(r, 3));
    clickZone(r.panel(), zone::Eject);
    // Eject has to empty the probe; this is the state in which the clicks below must do nothing.
    ASSERT_TRUE(r.state().VcdProbe.isEmpty());
    *lookups = 0;
    // Drops what the loader and the eject sent to the player, so that the list shows the clicks
    // alone.
    r.h.player->clearCalls();

    clickZones(r.panel(), {zone::no(2), zone::PlusTen, zone::no(1)});
    EXPECT_FALSE(waitFor([&] { return *lookups > 0 || !r.h.player->calls().isEmpty(); }, 300));
    // Not even +10 was armed, although it was clicked between the two numbers.
    EXPECT_EQ(r.state().VcdPlusTen, QString());
    EXPECT_EQ(r.h.player->fileName(), QString());
}

TEST(TrackSelection, TheStartFlagIsSetInTheSessionWithoutMakingAWindowOrAPlayer)
{
    PlayerRig r;  // no disc: the lookups find nothing
    ASSERT_NO_FATAL_FAILURE(r.start());
    // Pins the value before the click, so the "2" below is known to come from it.
    ASSERT_EQ(r.session().vcdStartFlag, QStringLiteral("Label4"));
    r.state().VcdProbe = Pending;
    clickZone(r.panel(), zone::no(1));
    EXPECT_EQ(r.session().vcdStartFlag, QStringLiteral("2"));
    ASSERT_TRUE(waitFor([&] { return r.state().VcdProbe != Pending; }));
    EXPECT_EQ(r.state().VcdProbe, r.state().VcdFolder);
    // Asks for the window without making one, so the check does not create what it looks for.
    EXPECT_EQ(r.app->videoWindowIfLoaded(), nullptr);
    EXPECT_FALSE(r.session().hasPlayer());
}
