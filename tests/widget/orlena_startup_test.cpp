// links: orlena_app korvel_fakes
// The player's start-up and close on test doubles: which panel shows, the disc probes, the
// bookmark menu, the splash and holder timers, and the exit sequence's order.
#include "player/app/video_cd_loader.h"
#include "player/bookmarks/bookmark_holder.h"
#include "player/panel/animation_box.h"
#include "player/panel/skin_panel.h"
#include "player/startup/splash_window.h"
#include "player/tiles/play_tile.h"
#include "tests/widget/orlena_harness.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using korvel::test::OrlenaHarness;
using korvel::test::waitFor;

namespace {

// Start-up is over once the disc probe, which runs off the UI thread, has answered.
void startAndProbe(OrlenaApp &app, const QStringList &files = {})
{
    // Files from the command line go in with start(), so the play list can be filled during
    // start-up, before the disc probe answers.
    app.start(files);
    // VcdFolder stays empty until the probe's answer is handled on this thread, and it is filled
    // even when there is no drive, so it marks the end of start-up in every test here. A failed
    // assertion leaves this helper, not the test that called it.
    ASSERT_TRUE(waitFor([&] { return !app.session().state().VcdFolder.isEmpty(); }));
}

// A file that cannot be opened reads as empty bytes, so a store that does not exist compares equal
// before and after start-up. Its existence therefore needs a check of its own.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The match on the stored name is exact and case-sensitive: "MORVANJ" gives Form1, just as an
// unknown or absent name does, while "morvanj" gives Form80.
TEST(Startup, StoredSkinChoosesThePanelAndNothingIsWritten)
{
    const struct { const char *stored; const char *form; } cases[] = {
        {nullptr, "Form1"}, {"morvany", "Form1"}, {"morvanj", "Form80"}, {"korvelgold", "Form1Gold"},
        {"korvelsilver", "Form80Silver"}, {"MORVANJ", "Form1"}, {"other", "Form1"},
    };
    for (const auto &c : cases) {
        OrlenaHarness h;
        if (c.stored) {
            // Written before the app is built, so start-up finds the value already there.
            ASSERT_TRUE(h.store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QString::fromLatin1(c.stored)));
        }
        // Read after the row's own write, so a later difference can come from start-up alone.
        const QByteArray before = fileBytes(h.store.path());
        OrlenaApp app(h.services(), h.store);
        startAndProbe(app);
        SkinPanel *panel = app.activePanel();
        EXPECT_EQ(panel->objectName(), QString::fromLatin1(c.form)) << (c.stored ? c.stored : "(absent)");
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->windowTitle(), QStringLiteral("Korvel Velmo"));
        EXPECT_TRUE(panel->testAttribute(Qt::WA_AlwaysShowToolTips));
        EXPECT_FALSE(panel->mask().isEmpty());
        EXPECT_TRUE(panel->displayStripDrag()->isHooked());
        EXPECT_TRUE(panel->animationBoxDrag()->isHooked());
        EXPECT_EQ(panel->animationBox()->cell(), 5);
        EXPECT_EQ(panel->animCell(), 1);
        EXPECT_EQ(fileBytes(h.store.path()), before) << "start-up writes nothing";
        // In the row without a stored value the store file must not come into being. With a stored
        // value the right-hand side is false and the line passes whatever the file does.
        EXPECT_FALSE(QFile::exists(h.store.path()) && !c.stored);
        // Start-up makes no engine and no video window.
        EXPECT_FALSE(app.session().hasPlayer());
        EXPECT_EQ(app.videoWindowIfLoaded(), nullptr);
    }
}

// Each row gives what the two lookups find and what start-up must make of it. VcdProbe is the
// mpegav/ folder plus the match, so it is the bare folder when nothing is found. CdProbe is the
// root plus the match, but reads "null" once the audio CD has been started. The last row finds
// "track01.cda", which differs from "Track01.cda" in case, and the CD is not started.
TEST(Startup, DiscProbes)
{
    const QString root = QStringLiteral("/media/cdrom/");
    const struct {
        const char *name;
        const char *segment;  // first "*1*.dat" in mpegav/
        const char *track;    // first "*01*.cda" at the root
        const char *vcdProbe;
        const char *cdProbe;
        bool cdStarted;
        bool loaderStarted;
    } cases[] = {
        {"empty drive", "", "", "/media/cdrom/mpegav/", "/media/cdrom/", false, false},
        {"video CD", "AVSEQ01.DAT", "", "/media/cdrom/mpegav/AVSEQ01.DAT", "/media/cdrom/", false, true},
        {"audio CD", "", "Track01.cda", "/media/cdrom/mpegav/", "null", true, false},
        {"both", "avseq01.dat", "Track01.cda", "/media/cdrom/mpegav/avseq01.dat", "null", true, true},
        {"not exactly Track01", "", "track01.cda", "/media/cdrom/mpegav/", "/media/cdrom/track01.cda", false, false},
    };
    for (const auto &c : cases) {
        OrlenaHarness h;
        h.cdRoot = root;
        h.disc = {3000, 4000};
        // A key is the folder, a bar and the pattern, as the lookup receives them. An empty match
        // stands for a lookup that found nothing.
        h.matches[root + QStringLiteral("mpegav/|*1*.dat")] = QString::fromLatin1(c.segment);
        h.matches[root + QStringLiteral("|*01*.cda")] = QString::fromLatin1(c.track);
        OrlenaApp app(h.services(), h.store);
        startAndProbe(app);
        const PanelState &st = app.session().state();
        EXPECT_EQ(st.CdRoot, root) << c.name;
        EXPECT_EQ(st.VcdProbe, QString::fromLatin1(c.vcdProbe)) << c.name;
        EXPECT_EQ(st.CdProbe, QString::fromLatin1(c.cdProbe)) << c.name;
        EXPECT_EQ(app.session().mark(OrlenaSession::PlayMark), c.cdStarted) << c.name;
        EXPECT_EQ(app.videoCdLoader().timer().isActive(), c.loaderStarted) << c.name;
        // The position timer serves both kinds of disc, while the display timer follows the audio
        // CD alone at this point: a video CD's loader is armed but has not started playing
        // anything.
        EXPECT_EQ(app.session().positionTimer().isActive(), c.cdStarted || c.loaderStarted) << c.name;
        EXPECT_EQ(app.session().displayTimer().isActive(), c.cdStarted) << c.name;
        EXPECT_EQ(app.session().cdMode(), c.cdStarted ? CdAudio::Playing : CdAudio::NotOpen) << c.name;
        // Rows that start no CD have no device to ask, so h.cd is read inside this condition.
        if (c.cdStarted) {
            EXPECT_EQ(h.cd->commands(), (QStringList{QStringLiteral("open"), QStringLiteral("play")})) << c.name;
            EXPECT_EQ(st.TitleText, app.vendorHomePage()) << c.name;
        }
    }
}

// With an empty root the video CD folder becomes the relative "mpegav/", while the audio CD probe,
// root plus match, stays empty.
TEST(Startup, NoDriveProbesRelativePathsAndStartsNothing)
{
    OrlenaHarness h;
    OrlenaApp app(h.services(), h.store);
    startAndProbe(app);
    const PanelState &st = app.session().state();
    EXPECT_EQ(st.CdRoot, QString());
    EXPECT_EQ(st.VcdProbe, QStringLiteral("mpegav/"));
    EXPECT_EQ(st.CdProbe, QString());
    EXPECT_FALSE(app.session().hasCd());
}

TEST(Startup, ADriveThatNeverAnswersLeavesThePanelLiveAndClosable)
{
    // The drive lookup blocks until the test lets it go, as a drive spinning up or a disc image
    // whose data file is a FIFO does.
    auto gate = std::make_shared<QSemaphore>(0);
    OrlenaHarness h;
    OrlenaServices s = h.services();
    // Replaced before the services are moved into the app, since the probe starts with
    // app.start().
    s.findCdDrive = [gate] {
        gate->acquire();
        return QStringLiteral("/cd/");
    };
    {
        // The inner scope destroys the app while the worker is still blocked in the lookup, which
        // is the case under test.
        OrlenaApp app(std::move(s), h.store);
        app.start();
        EXPECT_TRUE(app.activePanel()->isVisible());
        // An empty folder right after start() shows that start() returned without waiting for the
        // drive.
        EXPECT_TRUE(app.session().state().VcdFolder.isEmpty()) << "the probe is still waiting";
        app.commands().trigger(QStringLiteral("close"));
        EXPECT_EQ(h.events.last(), QStringLiteral("end"));
    }
    // The lookup answers after the program is gone: nothing happens. The worker holds a copy of
    // the lookup, and so of the gate, until it has posted its answer.
    gate->release();
    // The app and its services are gone, so the copies of the gate left are the test's own and the
    // worker's. A count of 1 means the worker has dropped its copy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.use_count() == 1; }, 10000)) << "the lookup never finished";
    // Delivers whatever the worker posted, so that an answer reaching a destroyed app would show
    // up within this test.
    QCoreApplication::processEvents();
}

TEST(Startup, BookmarkMenuShowsOnlySlotsWithATime)
{
    OrlenaHarness h;
    // A slot is spread over two sections, "tim" and "file", under the same key: slot 2 is qz2 in
    // both. The value is decoded as UTF-8 because a file name may hold characters outside Latin-1.
    const auto put = [&](const char *section, int slot, const char *value) {
        h.store.write(QStringLiteral("sqs"), QString::fromLatin1(section), QStringLiteral("qz%1").arg(slot), QString::fromUtf8(value));
    };
    put("tim", 2, "01:15");
    put("file", 2, "歌曲 & 诗.mp3");
    // A stored "0" counts as no time, so slot 5 stays hidden although it has a file.
    put("tim", 5, "0");
    put("file", 5, "stored.mp3");  // a file but no time: stays hidden
    put("tim", 10, "00:07");
    OrlenaApp app(h.services(), h.store);
    startAndProbe(app);
    BookmarkHolder *holder = app.bookmarkHolder();
    for (int i = 1; i <= 10; ++i) {
        const bool shown = i == 2 || i == 10;
        EXPECT_EQ(holder->bookmarkItem(i)->isVisible(), shown) << i;
    }
    // '&' shows as itself, not as a shortcut mark.
    EXPECT_EQ(holder->bookmarkItem(2)->text(), QStringLiteral("歌曲 && 诗.mp3  01:15"));
    // A slot with a time but no file still shows, with "0" in place of the name.
    EXPECT_EQ(holder->bookmarkItem(10)->text(), QStringLiteral("0  00:07"));
}

TEST(Startup, SplashAndHolderTimers)
{
    OrlenaHarness h;
    OrlenaApp app(h.services(), h.store);
    startAndProbe(app);
    // A QPointer turns null when its window is destroyed, so the deletion can be checked without
    // touching a dangling pointer.
    QPointer<SplashWindow> splash = app.splashWindow();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->objectName(), QStringLiteral("Form8"));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->timer().interval(), 5000);
    EXPECT_TRUE(splash->timer().isActive());
    // The tick is called directly instead of waiting out the five-second interval.
    splash->timerTick();
    // An object passed to deleteLater() goes when its DeferredDelete event is delivered. Sending
    // that event type here makes the deletion happen before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());

    BookmarkHolder *holder = app.bookmarkHolder();
    EXPECT_FALSE(holder->isVisible());
    // The holder's timer already runs while the holder is hidden.
    EXPECT_TRUE(holder->timer().isActive());
    // The rewind tile shows, then only hides: the bookmark menu outlives it.
    app.showTile(PlayerTileId::Rewind);
    EXPECT_TRUE(holder->isVisible());
    holder->timerTick();
    // Flushes pending deletions, so that the next check would catch a holder that was deleted
    // rather than hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.bookmarkHolder(), holder);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_FALSE(holder->timer().isActive());
}

TEST(Startup, CloseStopsTheCdBeforeTheNoticeThenClosesItAndEnds)
{
    OrlenaHarness h;
    h.insertAudioCd();
    OrlenaApp app(h.services(), h.store);
    startAndProbe(app);
    SkinPanel *panel = app.activePanel();
    ASSERT_EQ(app.session().cdMode(), CdAudio::Playing);
    panel->surface()->hoverAt(QPointF(10, 10));  // outside every zone: the drag is hooked
    ASSERT_TRUE(panel->surface()->drag().isHooked());
    // Drops the "open" and "play" of start-up, leaving just the commands of the exit.
    h.cd->clearCommands();

    app.commands().trigger(QStringLiteral("close"));
    EXPECT_FALSE(panel->surface()->drag().isHooked());
    EXPECT_FALSE(panel->displayStripDrag()->isHooked());
    // Events and CD commands are kept in separate lists. The wording "notice after stop" ties them
    // together: the CD had already been stopped when the notice came.
    EXPECT_EQ(h.events, (QStringList{QStringLiteral("notice after stop"), QStringLiteral("end")}));
    EXPECT_EQ(h.cd->commands(), (QStringList{QStringLiteral("stop"), QStringLiteral("close")}));
    EXPECT_FALSE(panel->isVisible());
}

TEST(Startup, CloseWithNothingOpenTouchesNoEngine)
{
    OrlenaHarness h;
    OrlenaApp app(h.services(), h.store);
    startAndProbe(app);
    app.commands().trigger(QStringLiteral("close"));
    EXPECT_FALSE(app.session().hasCd());
    EXPECT_FALSE(app.session().hasPlayer());
    // The plain "notice" is the counterpart of "notice after stop": no CD was there to be stopped.
    EXPECT_EQ(h.events, (QStringList{QStringLiteral("notice"), QStringLiteral("end")}));
}

// Label1 set to "1" is the tile's flag for a pending file start. With it, the tick sets the play
// mark, clears the pause mark, starts the display timer and gives up the CD. Without it, the tick
// changes none of these.
TEST(Startup, PlayTileFinishesAFileStartOnlyWhenItsFlagIsSet)
{
    for (const bool flagged : {false, true}) {
        OrlenaHarness h;
        h.insertAudioCd();
        OrlenaApp app(h.services(), h.store);
        startAndProbe(app);
        OrlenaSession &session = app.session();
        // Start-up with an audio CD leaves the play mark on and the display timer running. Both
        // are turned round here, and the pause mark set, so that each change made by the flagged
        // tick is visible.
        session.setMark(OrlenaSession::PlayMark, false);
        session.setMark(OrlenaSession::PauseMark, true);
        session.displayTimer().stop();
        h.cd->clearCommands();
        auto *tile = static_cast<PlayTile *>(app.showTile(PlayerTileId::Play));
        if (flagged)
            tile->Label1 = QStringLiteral("1");
        tile->timerTick();
        EXPECT_EQ(session.mark(OrlenaSession::PlayMark), flagged);
        EXPECT_EQ(session.mark(OrlenaSession::PauseMark), !flagged);
        EXPECT_EQ(session.displayTimer().isActive(), flagged);
        EXPECT_EQ(h.cd->commands(), flagged ? (QStringList{QStringLiteral("stop"), QStringLiteral("eject"), QStringLiteral("close")}) : QStringList{});
        // The tile goes after its tick in both runs, so a flag cannot carry over to the next play
        // tile.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app.tileIfLoaded(PlayerTileId::Play), nullptr) << "the flag goes with the tile";
    }
}

TEST(Startup, CloseDestroysTheOtherWindowsWithoutTheirUnloadCode)
{
    OrlenaHarness h;
    h.insertAudioCd();
    OrlenaApp app(h.services(), h.store);
    startAndProbe(app);
    // A file start is pending on the play tile: its unload would stop and eject the CD.
    auto *tile = static_cast<PlayTile *>(app.showTile(PlayerTileId::Play));
    tile->Label1 = QStringLiteral("1");
    // Watches both windows through the close, since the raw pointers are no longer valid after it.
    QPointer<NotificationTile> tileAlive = tile;
    QPointer<BookmarkHolder> holder = app.bookmarkHolder();
    h.cd->clearCommands();

    app.commands().trigger(QStringLiteral("close"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tileAlive.isNull());
    EXPECT_TRUE(holder.isNull());
    // The exit itself sends "stop" and "close" to the CD, so those prove nothing here. "eject" is
    // the command that would give away the tile's unload code.
    EXPECT_FALSE(h.cd->commands().contains(QStringLiteral("eject"))) << h.cd->commands().join(QLatin1Char(',')).toStdString();
}

TEST(Startup, FilesOnTheCommandLineMakeThePlayListAndTheFirstOpenOneStarts)
{
    OrlenaHarness h;
    // The value is the length in seconds. A path without an entry in media does not open, which is
    // how missing.mp3 fails below.
    h.media[QStringLiteral("/music/b.mp3")] = 5;
    h.media[QStringLiteral("/music/c.mp3")] = 5;
    OrlenaApp app(h.services(), h.store);
    const QStringList files{QStringLiteral("/music/missing.mp3"), QStringLiteral("/music/b.mp3"), QStringLiteral("/music/c.mp3")};
    startAndProbe(app, files);
    // The file that does not open keeps its place in the list, so indexes match the command line.
    EXPECT_EQ(app.session().playlist().entries(), files);
    ASSERT_TRUE(h.player);
    EXPECT_EQ(h.player->fileName(), QStringLiteral("/music/b.mp3"));
    EXPECT_EQ(h.player->state(), FakeMediaPlayer::State::Playing);
    // The index is zero-based and names the entry now playing: entry 0 failed to open, entry 1 is
    // b.mp3.
    EXPECT_EQ(app.session().nextEntryIndex, 1);
    ASSERT_NE(app.videoWindowIfLoaded(), nullptr);
    EXPECT_EQ(*h.screenSaverHolds, 1) << "the screen saver is off while the video window exists";
    auto *tile = qobject_cast<PlayTile *>(app.tileIfLoaded(PlayerTileId::Play));
    ASSERT_NE(tile, nullptr);
    // The file start leaves the play tile flagged, to be finished by the tile's tick.
    EXPECT_EQ(tile->Label1, QStringLiteral("1"));
    // Unloading the window gives back the hold on the screen saver, taking the count from 1 to 0.
    app.unloadVideoWindow();
    EXPECT_EQ(*h.screenSaverHolds, 0);
}
