// links: orlena_app korvel_fakes
// Play sequencing on test doubles: the video CD loader turns the disc's segments into the play
// list and starts segment 1; at each end of media the next entry that opens plays, or the same
// media again in the repeat mode.
#include "player/app/orlena_mpris.h"
#include "player/app/position_tick.h"
#include "player/app/video_cd_loader.h"
#include "player/video/video_window.h"
#include "tests/widget/orlena_panel_driver.h"

#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

const QString Folder = QStringLiteral("/vcd/mpegav/");

// The number is decimal and padded with zeros to two digits: segment(3) is
// /vcd/mpegav/avseq03.dat.
QString segment(int n)
{
    return Folder + QStringLiteral("avseq%1.dat").arg(n, 2, 10, QLatin1Char('0'));
}

// Segments count from 1 while list indexes count from 0, so segment n sits at index n - 1.
QStringList segments(int count)
{
    QStringList list;
    for (int n = 1; n <= count; ++n)
        list << segment(n);
    return list;
}

// The loader's tick on a video CD found at start-up; true once its lookups have answered.
bool loadVideoCd(PlayerRig &r, int expectedEntries)
{
    // An idle timer means start-up found no video CD, and a tick would then prove nothing.
    if (!r.app->videoCdLoader().timer().isActive())
        return false;
    r.app->videoCdLoader().tick();
    // The lookups answer later, through the event loop. The player is awaited along with the list
    // because callers use r.h.player right after this returns.
    return waitFor([&] { return r.session().playlist().size() == expectedEntries && r.h.player; });
}

}  // namespace

TEST(PlaySequence, TheLoaderListsTheSegmentsStartsSegmentOneAndTheEndsGoRoundTheList)
{
    PlayerRig r;
    r.h.insertVideoCd(3);
    ASSERT_NO_FATAL_FAILURE(r.start());
    // An earlier list had moved on: the loader's list starts afresh.
    r.app->videoWindow();
    // Left at 2 on purpose: the loader has to put it back to 0, or the first end of media would go
    // on from the old place.
    r.session().nextEntryIndex = 2;
    ASSERT_TRUE(loadVideoCd(r, 3));

    EXPECT_EQ(r.session().playlist().entries(), segments(3));
    EXPECT_FALSE(r.app->videoCdLoader().timer().isActive());
    EXPECT_EQ(r.h.player->fileName(), segment(1));
    EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Playing);
    EXPECT_EQ(r.session().nextEntryIndex, 0);
    EXPECT_EQ(r.session().vcdStartFlag, QStringLiteral("2"));
    // VcdProbe holds the result of the last lookup, folder plus match. With three segments the
    // last one matches nothing, so the bare folder is left.
    EXPECT_EQ(r.state().VcdProbe, Folder) << "the lookup of segment 20 found nothing";
    EXPECT_EQ(r.state().TitleText, r.app->vendorHomePage());
    EXPECT_TRUE(r.session().mark(OrlenaSession::PlayMark));
    EXPECT_FALSE(r.session().mark(OrlenaSession::PauseMark));
    EXPECT_TRUE(r.session().displayTimer().isActive());
    ASSERT_NE(r.app->videoWindowIfLoaded(), nullptr);
    EXPECT_TRUE(r.app->videoWindowIfLoaded()->isVisible());

    // Segment 1 is playing, so the ends lead to 2, 3, round to 1, then 2 again. The index follows
    // one lower: 1, 2, 0, 1.
    for (const int next : {2, 3, 1, 2}) {
        r.h.player->raiseEndOfMedia();
        EXPECT_EQ(r.h.player->fileName(), segment(next));
        EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Playing) << next;
        EXPECT_EQ(r.session().nextEntryIndex, next - 1);
    }
}

// The loader looks up numbers 1 to 20, so segments 21 to 24 are never listed. Here the twentieth
// lookup does match, and VcdProbe keeps its full path.
TEST(PlaySequence, OnADiscOfMoreThanTwentySegmentsTheFirstTwentyAreListed)
{
    PlayerRig r;
    r.h.insertVideoCd(24);
    ASSERT_NO_FATAL_FAILURE(r.start());
    ASSERT_TRUE(loadVideoCd(r, 20));
    EXPECT_EQ(r.session().playlist().entries(), segments(20));
    EXPECT_EQ(r.state().VcdProbe, segment(20)) << "the last lookup stays";
}

TEST(PlaySequence, TheLoaderLooksUpOffTheUiThreadAndBuildsTheListWhenTheAnswerComes)
{
    PlayerRig r;
    r.h.insertVideoCd(3);
    // Declared after the rig and so destroyed before it: if an assertion ends the test early, the
    // held lookups are let go before the app is torn down.
    GatedLookups lookups;
    ASSERT_NO_FATAL_FAILURE(r.start(lookups.wrap(r.h.services())));
    // Held after start-up, because start() waits for the disc probe, which uses the same lookup
    // and would otherwise block.
    lookups.hold();

    r.app->videoCdLoader().tick();
    // No half-built list is offered to a play click while the lookups are out.
    EXPECT_NE(r.session().vcdStartFlag, QStringLiteral("1"));
    EXPECT_TRUE(r.session().playlist().isEmpty());
    EXPECT_EQ(r.session().playerFileName(), QString());

    // One release is enough for the whole series of lookups, as each one that gets through the
    // gate hands the permit on.
    lookups.release();
    ASSERT_TRUE(waitFor([&] { return r.session().playlist().entries() == segments(3); }));
    EXPECT_EQ(r.h.player->fileName(), segment(1));
    EXPECT_EQ(r.session().vcdStartFlag, QStringLiteral("2"));
}

// In list mode, "1", the search begins at the entry after the index and wraps round: {a, b, gone}
// at index 1 tries gone, then a, and ends at index 0. Any other mode restarts the loaded file and
// leaves the index alone, which is why the last row plays a.mp3 although its index names b.mp3.
TEST(PlaySequence, EndOfMediaPlaysTheNextEntryThatOpensOrRepeats)
{
    const QString a = QStringLiteral("/music/a.mp3");
    const QString b = QStringLiteral("/music/b.mp3");
    const QString c = QStringLiteral("/music/c.mp3");
    const QString gone = QStringLiteral("/music/gone.mp3");  // listed, no longer opens
    const struct {
        const char *name;
        QStringList list;
        const char *loopMode;
        int index;  // nextEntryIndex before the end
        QString plays;  // "" : nothing plays
        int indexAfter;
    } cases[] = {
        {"next entry", {a, b, c}, "1", 0, b, 1},
        {"after the last entry, the first", {a, b, c}, "1", 2, a, 0},
        {"an entry that does not open is passed over", {a, gone, c}, "1", 0, c, 2},
        {"passed over at the end too", {a, b, gone}, "1", 1, a, 0},
        {"a one-entry list plays its entry again", {a}, "1", 0, a, 0},
        {"no entry opens: nothing plays", {gone, gone}, "1", 1, QString(), 0},
        {"repeat mode: the same media again", {a, b, c}, "2", 0, a, 0},
        {"any other loop mode repeats as well", {a, b, c}, "x", 1, a, 1},
    };
    for (const auto &t : cases) {
        PlayerRig r;
        for (const QString &f : {a, b, c})
            r.h.media[f] = 10;
        ASSERT_NO_FATAL_FAILURE(r.start());
        // Starting from second 4 makes the later check for position 0 meaningful: the media must
        // have begun afresh, even where the same file plays again.
        r.loadFile(a, 4);
        r.session().playlist().setEntries(t.list);
        r.session().nextEntryIndex = t.index;
        r.state().LoopMode = QString::fromLatin1(t.loopMode);

        r.h.player->clearCalls();
        r.h.player->raiseEndOfMedia();
        EXPECT_EQ(r.h.player->fileName(), t.plays) << t.name;
        // Only the repeat mode starts the ended media again; the list mode opens the next one first.
        const bool repeat = QLatin1String(t.loopMode) != QLatin1String("1");
        // value(0) gives an empty string when there are no calls, so the comparison holds for that
        // case too.
        EXPECT_EQ(r.h.player->calls().value(0) == QLatin1String("play"), repeat) << t.name;
        if (!t.plays.isEmpty()) {
            EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Playing) << t.name;
            EXPECT_DOUBLE_EQ(r.h.player->position(), 0) << t.name;
        }
        EXPECT_EQ(r.session().nextEntryIndex, t.indexAfter) << t.name;
        // Entries that failed to open stay in the list.
        EXPECT_EQ(r.session().playlist().entries(), t.list) << t.name;
    }
}

TEST(PlaySequence, AFileEndingWithNothingLeftToPlayClosesAndTheDisplaysShowNothingPlays)
{
    const QString a = QStringLiteral("/music/a.mp3");
    const QString gone = QStringLiteral("/music/gone.mp3");
    const struct {
        const char *name;
        QStringList list;
    } cases[] = {
        {"an empty play list (a file opened from outside, the list emptied)", {}},
        {"no entry opens any more", {gone, gone}},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        PlayerRig r;
        r.h.media[a] = 10;
        ASSERT_NO_FATAL_FAILURE(r.start());
        r.loadFile(a, 4);
        // The marks, the display timer and the title are first put in the state of a playing file,
        // so that each check after the end sees a real change.
        r.session().setMark(OrlenaSession::PlayMark, true);
        r.session().displayTimer().start();
        r.app->positionTick().tick();
        ASSERT_EQ(r.state().TitleText, a);
        r.session().playlist().setEntries(t.list);
        // List mode is needed here, since any other mode would simply play the ended file again.
        r.state().LoopMode = QStringLiteral("1");

        r.h.player->raiseEndOfMedia();
        EXPECT_EQ(r.h.player->fileName(), QString()) << "the ended file is closed";
        EXPECT_NE(r.h.player->state(), FakeMediaPlayer::State::Playing);
        EXPECT_EQ(r.state().TitleText, QString());
        EXPECT_EQ(r.state().ElapsedText, QStringLiteral("00:00"));
        EXPECT_FALSE(r.session().mark(OrlenaSession::PlayMark));
        EXPECT_FALSE(r.session().mark(OrlenaSession::PauseMark));
        EXPECT_FALSE(r.session().displayTimer().isActive());
        // Built after the end of media, and read to show that the state published to the desktop
        // agrees with the panel.
        const OrlenaMpris mpris(*r.app);
        EXPECT_EQ(mpris.state().status, MprisState::Status::Stopped);
        EXPECT_TRUE(mpris.state().track.url.isEmpty());
    }
}

TEST(PlaySequence, AnIndexLeftPastAShorterListByAnEarlierOneWrapsToTheFirstEntry)
{
    // An earlier, longer list had moved on to entry 7; the entry after it is not in this list.
    const QStringList list{QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3"), QStringLiteral("/music/c.mp3")};
    PlayerRig r;
    for (const QString &f : list)
        r.h.media[f] = 10;
    ASSERT_NO_FATAL_FAILURE(r.start());
    // The second entry is loaded, so that the move to the first one shows.
    r.loadFile(list[1]);
    r.session().playlist().setEntries(list);
    // The entry after 7 would be 8, beyond a list of three, so the search goes to index 0. The
    // next end then moves on normally to index 1.
    r.session().nextEntryIndex = 7;

    r.h.player->raiseEndOfMedia();
    EXPECT_EQ(r.h.player->fileName(), list[0]);
    EXPECT_EQ(r.session().nextEntryIndex, 0);
    r.h.player->raiseEndOfMedia();
    EXPECT_EQ(r.h.player->fileName(), list[1]);
}

TEST(PlaySequence, ASegmentThatDoesNotOpenIsPassedOver)
{
    PlayerRig r;
    r.h.insertVideoCd(3);
    // The segment can still be looked up but no longer opens, so the list keeps three entries and
    // the failure comes at playing time.
    r.h.media.remove(segment(2));  // listed on the disc, unreadable
    ASSERT_NO_FATAL_FAILURE(r.start());
    ASSERT_TRUE(loadVideoCd(r, 3));
    ASSERT_EQ(r.h.player->fileName(), segment(1));
    for (const int next : {3, 1}) {
        r.h.player->raiseEndOfMedia();
        EXPECT_EQ(r.h.player->fileName(), segment(next));
        EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Playing);
    }
}

TEST(PlaySequence, ALoaderTickAfterAFileWasOpenedStopsAndLeavesTheListAlone)
{
    PlayerRig r;
    r.h.insertVideoCd(3);
    const QString song = QStringLiteral("/music/song.mp3");
    r.h.media[song] = 100;
    ASSERT_NO_FATAL_FAILURE(r.start());
    ASSERT_TRUE(r.app->videoCdLoader().timer().isActive());
    // The file is opened between start-up and the loader's tick, while the loader's timer is still
    // running.
    r.app->playFiles({song});
    r.h.player->clearCalls();

    r.app->videoCdLoader().tick();
    EXPECT_FALSE(r.app->videoCdLoader().timer().isActive());
    EXPECT_EQ(r.session().playlist().entries(), QStringList{song});
    EXPECT_EQ(r.h.player->fileName(), song);
    // No call reached the player during the tick, so the song was neither restarted nor
    // interrupted.
    EXPECT_TRUE(r.h.player->calls().isEmpty());
    // A list built by the loader would have left "2" here.
    EXPECT_EQ(r.session().vcdStartFlag, QStringLiteral("6"));
}

TEST(PlaySequence, EjectBeforeTheLoaderTickLeavesAnEmptyList)
{
    PlayerRig r;
    r.h.insertVideoCd(3);
    ASSERT_NO_FATAL_FAILURE(r.start());
    ASSERT_TRUE(r.app->videoCdLoader().timer().isActive());
    clickZone(r.panel(), zone::Eject);
    // Eject leaves the probe empty, not at the bare folder, and the loader's tick then has no disc
    // to list.
    ASSERT_TRUE(r.state().VcdProbe.isEmpty());

    r.app->videoCdLoader().tick();
    EXPECT_FALSE(r.app->videoCdLoader().timer().isActive());
    EXPECT_TRUE(r.session().playlist().isEmpty());
    EXPECT_EQ(r.session().playerFileName(), QString());
    const VideoWindow *video = r.app->videoWindowIfLoaded();
    // A video window need not exist at this point, but one that does must be minimized.
    EXPECT_TRUE(!video || video->isMinimized()) << "a video window left shown";
}
