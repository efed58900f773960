// links: orlena_app korvel_fakes
// The panel's commands on test doubles: every zone and tool-bar row names a registered command
// and a click on a zone reaches it; the transport rules on the media player and the CD device;
// the eject, loop, full-screen and web commands.
#include "player/app/player_commands.h"
#include "player/app/video_cd_loader.h"
#include "player/panel/panel_face.h"
#include "player/tables/panel_zone_tables.h"
#include "player/video/toolbar_layout.h"
#include "player/video/video_window.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QMessageBox>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

// The paths serve as keys: a test gives one a length in seconds on the doubles, directly through
// h.media or through startWithFile. No test here creates a file at them.
const QString Song = QStringLiteral("/music/song.mp3");
const QString Other = QStringLiteral("/music/other.mp3");

// Searches the top-level widgets by object name and returns the first match, shown or not, or
// nullptr. A caller that cares about visibility has to check it, and one that is done with the box
// has to delete it, or a later search by that name can find the old one.
QMessageBox *findMessageBox(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == QLatin1String(name))
            return box;
    return nullptr;
}

// The video CD start flag as the program starts. The selection step sets it to "2", so a click
// that leaves it here ended before that step.
constexpr const char *Untouched = "Label4";

}  // namespace

// Asks the registry of a freshly built app about each command name in both zone tables and both
// tool-bar tables. It clicks nothing, so it catches a misspelt name in a table, while the next
// test covers the way from the mouse to the command.
TEST(PanelCommands, EveryZoneAndToolBarRowNamesARegisteredCommand)
{
    OrlenaHarness h;
    OrlenaApp app(h.services(), h.store);
    // Counts the rows that do name a command. Without it the test would also pass if the tables
    // were empty or held nothing but null commands, since no check would ever run.
    int named = 0;
    // A null command marks a row that deliberately runs nothing, so it is skipped and not counted.
    // Table and row number go into the message because the same command may stand in several rows.
    const auto check = [&](const char *table, int row, const char *command) {
        if (!command)
            return;
        ++named;
        EXPECT_TRUE(app.commands().has(QString::fromLatin1(command))) << table << " row " << row << " names " << command;
    };
    for (const auto &[table, zones] : {std::pair{"first skin", &firstSkinZones()}, std::pair{"second skin", &secondSkinZones()}}) {
        int row = 0;
        for (const ZoneRow &r : zones->rows())
            check(table, row++, r.command);
    }
    // The row number starts again for each table, so a failure gives the index inside the table it
    // names and not a running total.
    int row = 0;
    for (const auto &b : video_toolbar_layout::Buttons)
        check("tool bar", row++, b.command);
    row = 0;
    for (const auto &b : video_toolbar_layout::WindowButtonList)
        check("window buttons", row++, b.command);
    EXPECT_GT(named, 0);
}

// Replaces each registered command with a recorder and clicks the zones one after another. No real
// command runs, so a click cannot change the panel under the clicks that follow.
TEST(PanelCommands, AClickOnEveryZoneReachesTheCommandItsRowNames)
{
    // Each skin gets its own rig: the skin is chosen before the start, and the recorders of the
    // first pass must not be left in the registry for the second.
    for (const bool second : {false, true}) {
        PlayerRig r;
        r.useSkin(second);
        ASSERT_NO_FATAL_FAILURE(r.start());
        SkinPanel *panel = r.panel();
        const ZoneTable &table = second ? secondSkinZones() : firstSkinZones();
        // The loop below uses one index for both the panel's zone and the table's row. With
        // different sizes that pairing would mean nothing, so the test ends here.
        ASSERT_EQ(panel->surface()->zones().size(), table.size());

        QStringList ran;
        // This relies on add() under a name already taken replacing the old handler. The lambda
        // keeps its own copy of the name because the loop variable is gone by the time a click
        // runs it.
        for (const QString &name : r.app->commands().names())
            r.app->commands().add(name, name, [&ran, name] { ran << name; });
        for (int zone = 0; zone < table.size(); ++zone) {
            ran.clear();
            clickZone(panel, zone);
            const char *command = table.rows()[zone].command;
            // Comparing the whole list catches a wrong command, a second one and a command run
            // twice. A zone whose row holds nullptr must leave the list empty.
            EXPECT_EQ(ran, command ? QStringList{QString::fromLatin1(command)} : QStringList{})
                << (second ? "second" : "first") << " skin, zone " << zone;
        }
        if (!second) {
            // The expansion panel's buttons: Label4 the loop toggle, Label6 the bookmark menu.
            const PanelFace &face = panel->face();
            // Both buttons sit on the expansion panel, so it is opened before they are clicked.
            // The assertion keeps a panel that failed to open from showing up as a button that
            // does not answer.
            panel->toggleExpansion();
            ASSERT_TRUE(panel->expansionShown());
            for (const auto &[button, command] : {std::pair{face.loopButton, "loop"}, std::pair{face.bookmarkButton, "bookmarks"}}) {
                ran.clear();
                const QPointF centre = QRectF(button->rect()).center();
                sendMouse(button, QEvent::MouseButtonPress, centre);
                sendMouse(button, QEvent::MouseButtonRelease, centre);
                EXPECT_EQ(ran, QStringList{QString::fromLatin1(command)});
            }
        }
    }
}

// Checks the step sizes and the limits. Rewind takes 20 s from the file and 5000 ms from the CD:
// 50 becomes 30 and 8000 becomes 3000. Fast forward adds the same amounts, so 50 becomes 70 and
// 2000 becomes 7000. A stopped CD stays where it is, while a playing or paused one gets "play" at
// the new place.
TEST(PanelCommands, RewindAndFastForwardMoveBothEnginesUnlessTheSeekBarIsHeld)
{
    // A five-track disc of three-second tracks; the file is 100 s long.
    const struct {
        const char *name;
        int zone;
        CdState cd;
        // CD places are in milliseconds and file places in seconds, so 8000 and 50 in one row
        // stand for 8 s and 50 s.
        qint64 cdAt;
        double fileAt;
        // False stands for a seek bar held by the A-B repeat. The click then moves neither engine.
        bool seekBarEnabled;
        QStringList cdCommands;
        qint64 cdAfter;
        // Can differ from the number in playerCall. Rewinding from 10 s asks for 10 - 20 = -10 and
        // the player ends at 0, so the limit is applied by the player and not by the command. For
        // the CD the command has to stop at 0 itself.
        double fileAfter;
        const char *playerCall;  // nullptr: the player is not called
    } cases[] = {
        {"rewind, CD plays", zone::Rewind, CdState::Playing, 8000, 50, true, {"play"}, 3000, 30, "setPosition(30)"},
        {"rewind never goes before the disc start", zone::Rewind, CdState::Playing, 2000, 50, true, {"play"}, 0, 30, "setPosition(30)"},
        {"rewind near the file start asks for the computed place", zone::Rewind, CdState::None, 0, 10, true, {}, 0, 0, "setPosition(-10)"},
        {"fast forward, CD paused", zone::FastForward, CdState::Paused, 2000, 50, true, {"play"}, 7000, 70, "setPosition(70)"},
        {"fast forward, CD stopped: only the file moves", zone::FastForward, CdState::Stopped, 2000, 50, true, {}, 2000, 70, "setPosition(70)"},
        {"rewind, seek bar held", zone::Rewind, CdState::Playing, 8000, 50, false, {}, 8000, 50, nullptr},
        {"fast forward, seek bar held", zone::FastForward, CdState::Paused, 8000, 50, false, {}, 8000, 50, nullptr},
    };
    // A new rig for each row keeps positions, recorded calls and the start flag of one row out of
    // the next.
    for (const auto &c : cases) {
        PlayerRig r;
        if (c.cd != CdState::None)
            r.h.insertAudioCd(5);
        ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, c.fileAt));
        r.putCd(c.cd, c.cdAt);
        // Set after the start and the CD setup, right before the click, so that it is the value
        // the command reads.
        r.state().SeekBarEnabled = c.seekBarEnabled;

        clickZone(r.panel(), c.zone);
        const PlayerTileId tile = c.zone == zone::Rewind ? PlayerTileId::Rewind : PlayerTileId::FastForward;
        // The tile follows the seek bar here: a held bar suppresses it. The previous and next
        // commands differ, as they show their tile in either case.
        EXPECT_EQ(tileShown(*r.app, tile), c.seekBarEnabled) << c.name;
        // The complete list is compared, so any further call to the player fails the row. It has
        // to be empty before the click, which means the calls made while loading the file are not
        // in it.
        EXPECT_EQ(r.h.player->calls(), c.playerCall ? QStringList{QString::fromLatin1(c.playerCall)} : QStringList{}) << c.name;
        EXPECT_DOUBLE_EQ(r.h.player->position(), c.fileAfter) << c.name;
        if (c.cd != CdState::None) {
            EXPECT_EQ(r.h.cd->commands(), c.cdCommands) << c.name;
            // position() answers in the device's current time format. Milliseconds are set first
            // so that the number can be compared with cdAfter.
            r.h.cd->setTimeFormat(CdAudio::Milliseconds);
            EXPECT_EQ(r.h.cd->position(), c.cdAfter) << c.name;
        } else {
            EXPECT_FALSE(r.session().hasCd()) << c.name;
        }
        // A held seek bar ends the click: the selection step does not run.
        EXPECT_EQ(r.session().vcdStartFlag, QLatin1String(c.seekBarEnabled ? "2" : Untouched)) << c.name;
    }
}

// A playing CD takes the click for itself: the file stays and the selection step is skipped. A
// paused CD or none leaves the click to the file, which goes to 1 s for previous and to its
// length, 100 s, for next. A held seek bar stops both.
TEST(PanelCommands, PreviousAndNextGoToTheCdWhileItPlaysAndElseMoveTheFile)
{
    const struct {
        const char *name;
        int zone;
        CdState cd;
        bool seekBarEnabled;
        QStringList cdCommands;
        QStringList playerCalls;
        // False where the command ends the click, which is when the CD took it or the seek bar was
        // held. The start flag then keeps the value it had at the start.
        bool selectionStepRuns;
    } cases[] = {
        {"previous, CD plays", zone::Previous, CdState::Playing, true, {"prev"}, {}, false},
        {"next, CD plays", zone::Next, CdState::Playing, true, {"next"}, {}, false},
        {"previous, CD paused: the file goes to 1 s", zone::Previous, CdState::Paused, true, {}, {"setPosition(1)"}, true},
        {"previous, no CD: 1 s, not 0", zone::Previous, CdState::None, true, {}, {"setPosition(1)"}, true},
        {"next, no CD: the file's end", zone::Next, CdState::None, true, {}, {"setPosition(100)"}, true},
        {"previous, seek bar held", zone::Previous, CdState::Playing, false, {}, {}, false},
        {"next, seek bar held", zone::Next, CdState::None, false, {}, {}, false},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        if (c.cd != CdState::None)
            r.h.insertAudioCd(5);
        ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 50));
        // With three-second tracks, 4000 ms lies in the second of five tracks, so there is a track
        // on either side for "prev" and "next" to go to.
        r.putCd(c.cd, 4000);
        r.state().SeekBarEnabled = c.seekBarEnabled;

        clickZone(r.panel(), c.zone);
        // Expected in the held rows too, where nothing else happens: the tile is shown before the
        // seek bar is looked at or regardless of it.
        EXPECT_TRUE(tileShown(*r.app, c.zone == zone::Previous ? PlayerTileId::Previous : PlayerTileId::Next)) << c.name;
        EXPECT_EQ(r.h.player->calls(), c.playerCalls) << c.name;
        // Rows without a disc may have no CD double at all, so the pointer is tested before it is
        // used.
        if (r.h.cd) {
            EXPECT_EQ(r.h.cd->commands(), c.cdCommands) << c.name;
        }
        EXPECT_EQ(r.session().vcdStartFlag, QLatin1String(c.selectionStepRuns ? "2" : Untouched)) << c.name;
    }
}

// Follows the chain behind the "next" button when no CD plays. The command does not pick the next
// entry; it moves the file to its end, and the end reported by the player is what makes the list
// go on.
TEST(PanelCommands, NextWithoutACdEndsTheFileAndTheNextEntryPlays)
{
    PlayerRig r;
    // Both files need a length on the double before playback, the second one as well, because the
    // end of the first loads it without any further help from the test.
    r.h.media[Song] = 100;
    r.h.media[Other] = 40;
    ASSERT_NO_FATAL_FAILURE(r.start());
    r.app->playFiles({Song, Other});
    ASSERT_EQ(r.h.player->fileName(), Song);

    clickZone(r.panel(), zone::Next);
    EXPECT_DOUBLE_EQ(r.h.player->position(), 100);
    // The player reports the end it was moved to.
    r.h.player->advance(0);
    // The index is 1 because the list counts from 0: Song was entry 0 and Other is entry 1.
    EXPECT_EQ(r.h.player->fileName(), Other);
    EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Playing);
    EXPECT_EQ(r.session().nextEntryIndex, 1);
}

// Plays from a stopped state in which both engines have something to resume. The file starts at
// once on the click, while the CD follows when the drive has answered, so the CD is waited for
// before anything is compared.
TEST(PanelCommands, PlayStartsTheAudioCdAndTheLoadedFileBoth)
{
    PlayerRig r;
    r.h.insertAudioCd(3);
    ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 20));
    // Stop closes the CD and stops the file: play must bring both back.
    clickZone(r.panel(), zone::Stop);
    ASSERT_EQ(r.session().cdMode(), CdAudio::NotOpen);
    // Drops the "stop", "close" and file calls made by the setup click. Otherwise the exact
    // comparison below would see them in front of "open" and "play".
    r.h.cd->clearCommands();
    r.h.player->clearCalls();
    // Stop leaves this timer running, so it is halted by hand. Without that, the check at the end
    // would pass even if play did not start the timer.
    r.session().positionTimer().stop();

    clickZone(r.panel(), zone::Play);
    // The drive is asked off the UI thread; the CD starts when it answers.
    ASSERT_TRUE(waitFor([&] { return r.session().cdMode() == CdAudio::Playing; }));
    EXPECT_EQ(r.h.cd->commands(), (QStringList{QStringLiteral("open"), QStringLiteral("play")}));
    // The expected value is the four-letter text "null", which is not the same as a null QString.
    EXPECT_EQ(r.state().CdProbe, QStringLiteral("null"));
    EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Playing);
    EXPECT_EQ(r.h.player->fileName(), Song);
    EXPECT_TRUE(r.session().mark(OrlenaSession::PlayMark));
    EXPECT_FALSE(r.session().mark(OrlenaSession::PauseMark));
    EXPECT_TRUE(r.session().positionTimer().isActive());
    EXPECT_TRUE(r.session().displayTimer().isActive());
    EXPECT_TRUE(tileShown(*r.app, PlayerTileId::Play));
    EXPECT_FALSE(r.app->videoCdLoader().timer().isActive()) << "a file is loaded: no video CD start";
}

// Crosses the two marks. A shown play mark is exchanged for the pause mark, no mark stays no mark,
// and a pause mark already shown is kept. Both engines are paused in each row whatever the marks
// say.
TEST(PanelCommands, PauseStopsTheDisplayAndTurnsOnlyAShownPlayMarkIntoPause)
{
    const struct {
        bool playBefore, pauseBefore, playAfter, pauseAfter;
    } cases[] = {
        {true, false, false, true},
        {false, false, false, false},
        {false, true, false, true},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        r.h.insertAudioCd(3);
        ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 20));
        r.putCd(CdState::Playing, 1000);
        r.session().setMark(OrlenaSession::PlayMark, c.playBefore);
        r.session().setMark(OrlenaSession::PauseMark, c.pauseBefore);
        // Started by hand so that the click has a running timer to stop.
        r.session().displayTimer().start();

        clickZone(r.panel(), zone::Pause);
        EXPECT_TRUE(tileShown(*r.app, PlayerTileId::Pause));
        EXPECT_FALSE(r.session().displayTimer().isActive());
        EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Paused);
        // Exactly one command may reach the CD, so whatever putCd did to bring it into the playing
        // state must not be in the record.
        EXPECT_EQ(r.h.cd->commands(), QStringList{QStringLiteral("pause")});
        EXPECT_EQ(r.session().cdMode(), CdAudio::Paused);
        EXPECT_EQ(r.session().mark(OrlenaSession::PlayMark), c.playAfter) << c.playBefore << c.pauseBefore;
        EXPECT_EQ(r.session().mark(OrlenaSession::PauseMark), c.pauseAfter) << c.playBefore << c.pauseBefore;
    }
}

// The two engines stop differently: the CD device is closed after its stop, while the file stays
// loaded and goes back to 0. That is why play has to open the CD again but needs no new file.
TEST(PanelCommands, StopClosesTheCdAndRewindsTheFileButKeepsThePositionTimer)
{
    PlayerRig r;
    r.h.insertAudioCd(3);
    ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 42));
    r.putCd(CdState::Playing, 1000);
    // Set before the click so that clearing it can be seen. Stop must end with neither mark shown,
    // even from a paused state.
    r.session().setMark(OrlenaSession::PauseMark, true);

    clickZone(r.panel(), zone::Stop);
    EXPECT_TRUE(tileShown(*r.app, PlayerTileId::Stop));
    EXPECT_EQ(r.h.cd->commands(), (QStringList{QStringLiteral("stop"), QStringLiteral("close")}));
    EXPECT_EQ(r.session().cdMode(), CdAudio::NotOpen);
    EXPECT_EQ(r.h.player->calls(), (QStringList{QStringLiteral("stop"), QStringLiteral("setPosition(0)")}));
    EXPECT_DOUBLE_EQ(r.h.player->position(), 0);
    EXPECT_FALSE(r.session().mark(OrlenaSession::PlayMark));
    EXPECT_FALSE(r.session().mark(OrlenaSession::PauseMark));
    EXPECT_FALSE(r.session().displayTimer().isActive());
    EXPECT_TRUE(r.session().positionTimer().isActive());
}

// Puts each value eject touches into a state that differs from the expected one, then compares the
// order of the calls. The loop mode and the held seek bar are set as well, to show that they
// survive.
TEST(PanelCommands, EjectClosesEverythingInOrderAndKeepsTheLoopMode)
{
    PlayerRig r;
    r.h.insertAudioCd(3);
    ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 42));
    r.putCd(CdState::Playing, 1000);
    // The current file repeats; every mark shows; A-B repeat holds the seek bar.
    r.state().LoopMode = QStringLiteral("2");
    for (const auto m : {OrlenaSession::PlayMark, OrlenaSession::PauseMark, OrlenaSession::LoopMark, OrlenaSession::RepeatMark})
        r.session().setMark(m, true);
    r.state().SeekBarEnabled = false;
    // Any text other than the cleared value would do; it makes the reset after the click visible.
    r.state().VcdProbe = QStringLiteral("/cd/mpegav/avseq01.dat");
    r.session().displayTimer().start();

    clickZone(r.panel(), zone::Eject);
    EXPECT_EQ(r.h.player->calls(), (QStringList{QStringLiteral("stop"), QStringLiteral("setFileName()")}));
    // The order matters: the disc is stopped first, then the device is opened for the eject itself
    // and closed again afterwards.
    EXPECT_EQ(r.h.cd->commands(),
              (QStringList{QStringLiteral("stop"), QStringLiteral("open"), QStringLiteral("eject"), QStringLiteral("close")}));
    EXPECT_EQ(r.h.cd->ejectCount(), 1);
    for (const auto m : {OrlenaSession::PlayMark, OrlenaSession::PauseMark, OrlenaSession::LoopMark, OrlenaSession::RepeatMark})
        EXPECT_FALSE(r.session().mark(m)) << m;
    EXPECT_FALSE(r.session().displayTimer().isActive());
    EXPECT_FALSE(r.session().positionTimer().isActive());
    EXPECT_EQ(r.state().VcdProbe, QString());
    EXPECT_EQ(r.state().LoopMode, QStringLiteral("2"));
    EXPECT_FALSE(r.state().SeekBarEnabled);
    EXPECT_TRUE(tileShown(*r.app, PlayerTileId::Eject));

    // The loop mode survived: the next toggle, with a file again, turns the repeat off.
    r.loadFile(Song);
    // Eject emptied the player and the loop command does nothing without a file, so a file is
    // loaded first. The mode then goes from "2" to "1", which proves it was still "2" after the
    // eject.
    r.app->commands().trigger(QStringLiteral("loop"));
    EXPECT_EQ(r.state().LoopMode, QStringLiteral("1"));
    EXPECT_FALSE(r.session().mark(OrlenaSession::LoopMark));
}

// "1" means no repeat and "2" repeats the file, and the command swaps them when a file is loaded.
// Any other value, such as "x", is left alone and the click goes on. Only the step from "1" to "2"
// skips the selection step.
TEST(PanelCommands, LoopToggleNeedsAFileAndEndsTheClickOnlyWhenItTurnsTheRepeatOn)
{
    // The second skin's zone 27; without a file the click goes on to the selection step.
    const struct {
        bool file;
        const char *before;
        bool markBefore;
        const char *after;
        bool markAfter;
        bool selectionStepRuns;
    } cases[] = {
        {false, "1", false, "1", false, true},
        {false, "2", true, "2", true, true},
        {true, "1", false, "2", true, false},
        {true, "2", true, "1", false, true},
        {true, "x", false, "x", false, true},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        r.useSecondSkin();
        r.h.media[Song] = 100;
        ASSERT_NO_FATAL_FAILURE(r.start());
        if (c.file)
            r.loadFile(Song);
        r.state().LoopMode = QString::fromLatin1(c.before);
        r.session().setMark(OrlenaSession::LoopMark, c.markBefore);

        clickZone(r.panel(), zone::SecondSkinLoop);
        EXPECT_EQ(r.state().LoopMode, QString::fromLatin1(c.after)) << c.file << c.before;
        EXPECT_EQ(r.session().mark(OrlenaSession::LoopMark), c.markAfter) << c.file << c.before;
        EXPECT_EQ(r.session().vcdStartFlag, QLatin1String(c.selectionStepRuns ? "2" : Untouched)) << c.file << c.before;
    }
}

// Crosses both skins with four states of the video window. The command may act on a shown window
// but must not create, show or restore one to do so.
TEST(PanelCommands, FullScreenOnlyForAVideoWindowShownAndNotMinimized)
{
    enum class Video { NotLoaded, Hidden, Minimized, Shown };
    for (const bool second : {false, true}) {
        for (const Video v : {Video::NotLoaded, Video::Hidden, Video::Minimized, Video::Shown}) {
            PlayerRig r;
            r.useSkin(second);
            ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100));
            // videoWindow() creates the window on demand, so it must not be called for the state
            // that has none. Hidden needs no further step: the window is loaded but not shown.
            if (v != Video::NotLoaded) {
                VideoWindow *video = r.app->videoWindow();
                if (v == Video::Minimized)
                    video->showMinimized();
                if (v == Video::Shown)
                    video->showNormal();
            }
            const auto zones = second ? std::vector<int>{zone::FullScreen, zone::SecondSkinFullScreen} : std::vector<int>{zone::FullScreen};
            for (const int z : zones) {
                // Cleared for each zone, since the second skin has two such zones and the call
                // from the first would otherwise count for the second. The second click comes when
                // the display is already full and still has to send the size.
                r.h.player->clearCalls();
                clickZone(r.panel(), z);
                const bool full = v == Video::Shown;
                EXPECT_EQ(r.h.player->calls().contains(QStringLiteral("setDisplaySize(3)")), full)
                    << (second ? "second" : "first") << " skin, zone " << z << ", video " << static_cast<int>(v);
            }
            EXPECT_EQ(r.app->videoWindowIfLoaded() != nullptr, v != Video::NotLoaded) << "no window is made to go full screen";
        }
    }
}

// Runs the web command once with a desktop that opens the address and once with one that refuses.
// The address is asked for in both passes; the message appears in the second alone.
TEST(PanelCommands, WebPageOpensTheVendorAddressOrSaysItCouldNot)
{
    const QString address = QStringLiteral("https://vendor.test/orlena");
    for (const bool opens : {true, false}) {
        PlayerRig r;
        // Written to the settings store before the start, so the command has to take the address
        // from there.
        r.h.store.write(QStringLiteral("korvel"), QStringLiteral("vendor"), QStringLiteral("homepage"), address);
        r.h.urlOpens = opens;
        ASSERT_NO_FATAL_FAILURE(r.start());

        clickZone(r.panel(), zone::FirstSkinWeb);
        // Reaching this line means the message, if any, did not hold the click in a loop of its own.
        EXPECT_EQ(r.h.openedUrls, QStringList{address});
        QMessageBox *box = findMessageBox("webPageFailed");
        EXPECT_EQ(box != nullptr, !opens);
        if (!box)
            continue;
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Korvel Velmo"));
        EXPECT_EQ(box->text(), QStringLiteral("Sorry, I could not go to https://vendor.test/orlena."));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        // The search by name also finds hidden boxes, so a leftover one could be taken for a new
        // message by a later search.
        delete box;
    }
}

// Triggers the tool bar's commands by name, without a panel click, and compares the calls with the
// same 20 s step and the same 1 s start as the panel's zones.
TEST(PanelCommands, ToolBarTransportActsOnTheFileAndThePanelMarks)
{
    // A 100 s file at 50 s; no mark shows. nullopt: not looked at.
    struct Marks {
        bool play, pause;
    };
    const struct {
        const char *command;
        QStringList calls;
        // Empty optionals leave a check out instead of expecting nothing, so a row makes no
        // statement about a tile, mark or timer it does not list.
        std::optional<PlayerTileId> tile;
        std::optional<Marks> marks;
        std::optional<bool> displayTimer;
    } cases[] = {
        {"videoRewind", {"setPosition(30)"}, PlayerTileId::Rewind, std::nullopt, std::nullopt},
        {"videoStart", {"setPosition(1)"}, PlayerTileId::Previous, std::nullopt, std::nullopt},
        {"videoFastForward", {"setPosition(70)"}, PlayerTileId::FastForward, std::nullopt, std::nullopt},
        {"videoEnd", {"setPosition(100)"}, PlayerTileId::Next, std::nullopt, std::nullopt},
        {"videoBack", {"setPosition(1)"}, std::nullopt, std::nullopt, std::nullopt},
        {"videoPlay", {"play"}, PlayerTileId::Play, Marks{true, false}, true},
        {"videoPause", {"pause"}, PlayerTileId::Pause, Marks{false, true}, false},
        {"videoStop", {"stop", "setPosition(0)"}, PlayerTileId::Stop, Marks{false, false}, false},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 50));
        // Gives play a pause mark to remove. Wrapping the literal in std::string makes this a
        // comparison of characters; two char pointers would compare addresses.
        r.session().setMark(OrlenaSession::PauseMark, c.command == std::string("videoPlay"));
        // Where the timer is expected to be off, it is started first, or its absence would prove
        // nothing.
        if (c.displayTimer && !*c.displayTimer)
            r.session().displayTimer().start();

        ASSERT_TRUE(r.app->commands().trigger(QString::fromLatin1(c.command)));
        EXPECT_EQ(r.h.player->calls(), c.calls) << c.command;
        if (c.tile) {
            EXPECT_TRUE(tileShown(*r.app, *c.tile)) << c.command;
        }
        if (c.marks) {
            EXPECT_EQ(r.session().mark(OrlenaSession::PlayMark), c.marks->play) << c.command;
            EXPECT_EQ(r.session().mark(OrlenaSession::PauseMark), c.marks->pause) << c.command;
        }
        if (c.displayTimer) {
            EXPECT_EQ(r.session().displayTimer().isActive(), *c.displayTimer) << c.command;
        }
    }
}

// Start flag "1" with a filled list is the state between building the list and starting its first
// segment. Both play commands must finish that step themselves: they load entry 0, and the flag
// moves on to "2".
TEST(PanelCommands, PlayStartsAVideoCdWhoseListIsBuiltButWhoseFirstSegmentIsNot)
{
    for (const char *command : {"play", "videoPlay"}) {
        PlayerRig r;
        r.h.insertVideoCd(3);
        ASSERT_NO_FATAL_FAILURE(r.start());
        // The loader is stopped before the list and the flag are set by hand, so that it cannot
        // start the disc on its own and take the credit from the command.
        r.app->videoCdLoader().stop();
        r.session().playlist().setEntries({QStringLiteral("/vcd/mpegav/avseq01.dat"), QStringLiteral("/vcd/mpegav/avseq02.dat")});
        r.session().vcdStartFlag = QStringLiteral("1");

        ASSERT_TRUE(r.app->commands().trigger(QString::fromLatin1(command)));
        // The player double may not exist until something needs it, so the pointer is checked
        // before the file name is read.
        ASSERT_TRUE(r.h.player) << command;
        EXPECT_EQ(r.h.player->fileName(), QStringLiteral("/vcd/mpegav/avseq01.dat")) << command;
        EXPECT_EQ(r.h.player->state(), FakeMediaPlayer::State::Playing) << command;
        EXPECT_EQ(r.session().vcdStartFlag, QStringLiteral("2")) << command;
        EXPECT_TRUE(r.session().mark(OrlenaSession::PlayMark)) << command;
        EXPECT_TRUE(r.session().displayTimer().isActive()) << command;
    }
}
