// links: orlena_app korvel_fakes
// The capture wall on test doubles: opening it from the video window's file (and not without
// one), the grab order and paces, follow mode, save mode and saving a cell as a bitmap, the
// volume limits, and closing it back into the video window.
#include "framework/skin/label_button.h"
#include "framework/video/video_surface.h"
#include "player/app/capture_actions.h"
#include "player/app/settings_actions.h"
#include "player/capture/capture_cell.h"
#include "player/capture/capture_commands.h"
#include "player/capture/capture_wall.h"
#include "player/panel/skin_panel.h"
#include "player/settings/settings_window.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;
using Item = CaptureMenu::Item;
using Screens = CaptureWall::Screens;

namespace {

// This path serves as a key: SetUp enters it in the rig's media table, and openWall loads the same
// path, so the two must stay equal.
const QString Clip = QStringLiteral("/media/clip.mpg");

// The status text right after opening. The Grab menu item sets a text that ends differently (照相图标
// without 按钮), so this helper can't stand in for the literal in the speed test.
QString loadText(int screens)
{
    return QStringLiteral(" 截取图形 (%1 画面)  ----正在截取画面，但不保存图形，如需要请选择照相图标按钮!----").arg(screens);
}

// Format_RGB32 pixels read back with alpha 255, just as qRgb() builds them, so tests can compare
// the colours with plain equality.
QImage solid(QRgb colour, QSize size = {320, 240})
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

// Returns 0 for a null image. That differs from black, since qRgb(0, 0, 0) is 0xff000000, so a
// cell that shows nothing can be told from one showing a black frame.
QRgb centreOf(const QImage &image)
{
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

// The middle of the grabbed block in a cell's buffer (which is larger: black beyond the block).
QRgb bufferCentre(const CaptureWall &wall, int n)
{
    // Cells count from 1. Halving the grab size rather than the buffer's own size keeps the sample
    // inside the grabbed block.
    return wall.cell(n)->buffer().pixel(wall.grabSize().width() / 2, wall.grabSize().height() / 2);
}

// GoogleTest builds a new fixture for each TEST_F, so no wall, player or mark carries over between
// tests. Loops inside one test do share the rig and must close or unload the wall themselves.
class CaptureWallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.h.media[Clip] = 300;
        rig.start();
    }

    CaptureActions &actions() { return rig.app->captureActions(); }

    // The clip playing in the video window at `at` seconds, then the wall opened on it.
    CaptureWall *openWall(Screens screens = Screens::Sixteen, double at = 42.5)
    {
        // The file has to be loaded first: with no file in the session's player the open commands
        // make no wall.
        rig.loadFile(Clip, at);
        rig.app->commands().trigger(screens == Screens::Four ? QStringLiteral("fourScreens")
                                                              : QStringLiteral("sixteenScreens"));
        // Null when no wall was made, so callers assert on the result before using it.
        return actions().wallIfLoaded();
    }

    // The wall's player: the last one made after the session's.
    FakeMediaPlayer *live() const { return rig.h.players.size() > 1 ? rig.h.players.last().data() : nullptr; }

    // Turns a role such as "save" into the command's name and triggers it. True doesn't mean that
    // the wall acted: the exit test gets true for "play" after the wall is gone.
    bool runCommand(const char *role) { return rig.app->commands().trigger(capture_commands::nameOf(role)); }

    PlayerRig rig;
};

TEST_F(CaptureWallTest, OpeningWithoutAFileDoesNothing)
{
    // No player yet: none is made for the question.
    actions().open(16);
    // Reading rig.h.players rather than asking the session for its player matters here, because
    // session().player() is what creates one further down.
    EXPECT_EQ(actions().wallIfLoaded(), nullptr);
    EXPECT_TRUE(rig.h.players.isEmpty());

    // A player holding no file: untouched.
    rig.session().player();
    // Drops whatever calls creating the player recorded, so the empty list expected below speaks
    // for the two open() calls alone.
    rig.h.player->clearCalls();
    actions().open(16);
    actions().open(4);
    EXPECT_EQ(actions().wallIfLoaded(), nullptr);
    // The one player is the session's own; a wall that opened would have added a second.
    EXPECT_EQ(rig.h.players.size(), 1);
    EXPECT_TRUE(rig.h.player->calls().isEmpty()) << rig.h.player->calls().join(QLatin1Char(',')).toStdString();
}

TEST_F(CaptureWallTest, OpeningStopsTheVideoAndPlaysItOnTheWallMutedFromTheSamePlace)
{
    for (const Screens screens : {Screens::Sixteen, Screens::Four}) {
        SCOPED_TRACE(int(screens));
        // The timer and the play mark are switched on beforehand so that finding them off after
        // opening shows a change, not a state they already had.
        rig.session().displayTimer().start();
        rig.session().setMark(OrlenaSession::PlayMark, true);
        CaptureWall *wall = openWall(screens, 42.5);
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(live(), nullptr);

        // rig.h.player is the session's player and live() the wall's, so one stops while the other
        // plays on from the same place.
        EXPECT_EQ(rig.h.player->state(), FakeMediaPlayer::State::Stopped);
        EXPECT_EQ(live()->fileName(), Clip);
        EXPECT_DOUBLE_EQ(live()->position(), 42.5);
        EXPECT_EQ(live()->state(), FakeMediaPlayer::State::Playing);
        EXPECT_TRUE(live()->mute());
        // The panel shows playback paused.
        EXPECT_FALSE(rig.session().displayTimer().isActive());
        EXPECT_FALSE(rig.session().mark(OrlenaSession::PlayMark));
        EXPECT_TRUE(rig.session().mark(OrlenaSession::PauseMark));

        EXPECT_EQ(wall->objectName(), QStringLiteral("Form4"));
        EXPECT_TRUE(wall->isVisible());
        EXPECT_TRUE(wall->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(wall->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_EQ(wall->geometry(), SkinWindow::screenPixels());
        // There is one cell fewer than the number of screens: 15 for Sixteen and 3 for Four.
        EXPECT_EQ(wall->cellCount(), int(screens) - 1);
        EXPECT_TRUE(wall->grabTimer().isActive());
        // The opening pace is 600 ms, which none of the speed items gives: Normal, though checked
        // at the start, sets 500 once it is chosen.
        EXPECT_EQ(wall->grabTimer().interval(), 600);
        EXPECT_TRUE(wall->startupTimer().isActive());
        EXPECT_EQ(wall->startupTimer().interval(), 8000);
        EXPECT_TRUE(wall->waitText()->isVisible());
        EXPECT_EQ(wall->waitText()->text(), QStringLiteral("请稍等……"));
        EXPECT_EQ(wall->statusLine()->text(), loadText(int(screens)));
        EXPECT_TRUE(wall->statusLine()->isVisible());
        // Every tool bar button names a command the program has.
        ASSERT_EQ(wall->toolbarButtons().size(), 10);
        for (const LabelButton *b : wall->toolbarButtons())
            EXPECT_NE(b->command(), nullptr) << b->objectName().toStdString();

        // Eight seconds on: the wait text goes and the sound comes.
        wall->startupTick();
        EXPECT_FALSE(wall->waitText()->isVisible());
        EXPECT_FALSE(wall->startupTimer().isActive());
        EXPECT_FALSE(live()->mute());

        // The second pass needs the first wall gone, so that its checks read a newly opened wall
        // with its startup timer running again.
        actions().close();
    }
}

TEST_F(CaptureWallTest, GrabTicksFillTheCellsInOrderAndStartAgainAtTheFirst)
{
    // Each list runs one tick past the last cell, so the final tick shows the wrap: tick 16 of the
    // first case and tick 4 of the second both land in cell 1.
    const struct {
        Screens screens;
        QList<int> filled;  // the cell each tick fills
    } cases[] = {
        {Screens::Sixteen, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}},
        {Screens::Four, {1, 2, 3, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.screens));
        CaptureWall *wall = openWall(c.screens);
        ASSERT_NE(wall, nullptr);
        // Tick k grabs a frame of its own colour; each cell ends with its last tick's colour.
        QHash<int, QRgb> expected;
        for (int tick = 1; tick <= c.filled.size(); ++tick) {
            // Distinct for each tick and within 0 to 255 for up to 25 ticks. Tick 1 gives (10,
            // 245, 40) and tick 16 gives (160, 95, 40).
            const QRgb colour = qRgb(tick * 10, 255 - tick * 10, 40);
            live()->setFrame(solid(colour));
            wall->grabTick();
            // Ticks count from 1 and the list from 0. A later tick replaces an earlier entry, so
            // cell 1 of the Sixteen case ends up expecting tick 16's colour.
            expected[c.filled[tick - 1]] = colour;
        }
        for (int n = 1; n <= wall->cellCount(); ++n) {
            // A grab reaches both the picture the cell shows and its buffer. Follow mode changes
            // just the first, which is why the two are checked separately.
            EXPECT_EQ(centreOf(wall->cell(n)->shown()), expected.value(n)) << "cell " << n;
            EXPECT_EQ(bufferCentre(*wall, n), expected.value(n)) << "cell " << n;
        }
        // The counter holds the cell filled last, not the next one: both lists end at cell 1.
        EXPECT_EQ(wall->cellCounter(), 1);
        // Without this the next case would not start from a fresh wall, and its list assumes that
        // the first tick fills cell 1.
        actions().unload();
    }
}

TEST_F(CaptureWallTest, TheSpeedItemsSetTheGrabPaceAndTheirChecks)
{
    CaptureWall *wall = openWall();
    ASSERT_NE(wall, nullptr);
    CaptureMenu *menu = wall->menu();
    EXPECT_TRUE(menu->item(Item::Normal)->isChecked());
    EXPECT_EQ(wall->grabTimer().interval(), 600);
    // Fast comes twice at the end because triggering a checkable action can toggle it off;
    // choosing the current speed again must leave it checked.
    const struct {
        Item item;
        int ms;
    } speeds[] = {{Item::Fast, 100}, {Item::Slow, 1000}, {Item::Normal, 500}, {Item::Fast, 100}, {Item::Fast, 100}};
    for (const auto &s : speeds) {
        menu->item(s.item)->trigger();
        EXPECT_EQ(wall->grabTimer().interval(), s.ms);
        EXPECT_TRUE(wall->grabTimer().isActive());
        // Exactly one of the three speeds may carry the check, so the two others are tested for
        // having lost it.
        for (const Item i : {Item::Fast, Item::Normal, Item::Slow})
            EXPECT_EQ(menu->item(i)->isChecked(), i == s.item) << menu->item(i)->text().toStdString();
    }
    // Grabbing off and on again, with its marks and texts.
    menu->item(Item::GrabOff)->trigger();
    EXPECT_FALSE(wall->grabTimer().isActive());
    EXPECT_TRUE(menu->item(Item::GrabOff)->isChecked());
    EXPECT_FALSE(menu->item(Item::Grab)->isChecked());
    EXPECT_EQ(wall->statusLine()->text(), QStringLiteral(" 截取图形 (16 画面)  ----停止截取画面----"));
    // Paused by hand first, so that the Playing state below proves that the Grab item restarts the
    // player as well as the timer.
    live()->pause();
    menu->item(Item::Grab)->trigger();
    EXPECT_TRUE(wall->grabTimer().isActive());
    EXPECT_EQ(live()->state(), FakeMediaPlayer::State::Playing);
    EXPECT_TRUE(menu->item(Item::Grab)->isChecked());
    EXPECT_EQ(wall->statusLine()->text(),
              QStringLiteral(" 截取图形 (16 画面)  ----正在截取画面，但不保存图形，如需要请选择照相图标!----"));
}

TEST_F(CaptureWallTest, FollowModeCopiesEachNewFrameIntoEveryCellAndLeavesTheBuffers)
{
    CaptureWall *wall = openWall();
    ASSERT_NE(wall, nullptr);
    CaptureMenu *menu = wall->menu();
    live()->setFrame(solid(qRgb(255, 0, 0)));
    // Puts red into cell 1 and leaves the counter at 1. Both are looked at again after following,
    // to show that follow mode touches neither.
    wall->grabTick();
    // A frame while not following reaches no cell.
    live()->setFrame(solid(qRgb(0, 255, 0)));
    // The value 0 means cell 2 has no picture at all yet; a black picture would read 0xff000000.
    EXPECT_EQ(centreOf(wall->cell(2)->shown()), 0u);

    wall->toggleSaveMode();  // following starts from save mode too, and leaves it
    menu->item(Item::Follow)->trigger();
    EXPECT_TRUE(wall->following());
    EXPECT_FALSE(wall->saveMode());
    EXPECT_FALSE(wall->grabTimer().isActive());
    EXPECT_EQ(live()->state(), FakeMediaPlayer::State::Playing);
    for (const Item i : {Item::Grab, Item::GrabOff, Item::Fast, Item::Normal, Item::Slow})
        EXPECT_FALSE(menu->item(i)->isEnabled());
    EXPECT_TRUE(menu->item(Item::Follow)->isChecked());
    // Following stops the grab timer, so the menu marks grabbing as off even though the item
    // itself is disabled.
    EXPECT_TRUE(menu->item(Item::GrabOff)->isChecked());
    EXPECT_EQ(wall->statusLine()->text(), QStringLiteral(" 截取图形 (16 画面)  ----16画面同步播放----"));

    live()->setFrame(solid(qRgb(0, 0, 255)));
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(centreOf(wall->cell(n)->shown()), qRgb(0, 0, 255)) << "cell " << n;
    EXPECT_EQ(bufferCentre(*wall, 1), qRgb(255, 0, 0));
    // Cell 2 was never grabbed, so its buffer is still opaque black while the cell shows the blue
    // frame.
    EXPECT_EQ(bufferCentre(*wall, 2), qRgb(0, 0, 0));
    EXPECT_EQ(wall->cellCounter(), 1);

    // Save mode cannot be entered while following.
    wall->toggleSaveMode();
    EXPECT_FALSE(wall->saveMode());

    menu->item(Item::FollowOff)->trigger();
    EXPECT_FALSE(wall->following());
    // Leaving follow mode doesn't take up grabbing again: the timer stays stopped and the player
    // is paused, with the Grab item enabled once more.
    EXPECT_FALSE(wall->grabTimer().isActive());
    EXPECT_EQ(live()->state(), FakeMediaPlayer::State::Paused);
    for (const Item i : {Item::Grab, Item::GrabOff, Item::Fast, Item::Normal, Item::Slow})
        EXPECT_TRUE(menu->item(i)->isEnabled());
    EXPECT_EQ(wall->statusLine()->text(), QStringLiteral(" 截取图形 (16 画面)  ----停止16画面同步播放----"));
    live()->setFrame(solid(qRgb(9, 9, 9)));
    // Cell 3 keeps the last frame it followed, since the later grey one arrives after following
    // ended.
    EXPECT_EQ(centreOf(wall->cell(3)->shown()), qRgb(0, 0, 255));
}

TEST_F(CaptureWallTest, SaveModeFreezesTheWallAndOutlinesTheCellUnderThePointer)
{
    CaptureWall *wall = openWall();
    ASSERT_NE(wall, nullptr);
    // Reads the palette afresh at each call, so the same lambda serves before, during and after
    // save mode.
    const auto areaColour = [wall] { return wall->wallArea()->palette().color(QPalette::Window).rgb(); };
    EXPECT_EQ(areaColour(), qRgb(192, 192, 192));
    // While grabbing, hovering a cell outlines nothing.
    sendMouse(wall->cell(4), QEvent::MouseMove, QPointF(10, 10));
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(wall->cellOutline(n)->isHidden());

    ASSERT_TRUE(runCommand("save"));
    EXPECT_TRUE(wall->saveMode());
    EXPECT_EQ(areaColour(), qRgb(0, 0, 0));
    EXPECT_FALSE(wall->grabTimer().isActive());
    EXPECT_EQ(live()->state(), FakeMediaPlayer::State::Paused);
    sendMouse(wall->cell(4), QEvent::MouseMove, QPointF(10, 10));
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(wall->cellOutline(n)->isHidden(), n != 4) << "cell " << n;
    // The outline's object name doesn't carry the cell's number: cell 4 has Shape15, so outlines
    // should be reached through cellOutline().
    EXPECT_EQ(wall->cellOutline(4)->objectName(), QStringLiteral("Shape15"));

    ASSERT_TRUE(runCommand("save"));
    EXPECT_FALSE(wall->saveMode());
    EXPECT_EQ(areaColour(), qRgb(192, 192, 192));
    EXPECT_TRUE(wall->grabTimer().isActive());
    EXPECT_EQ(live()->state(), FakeMediaPlayer::State::Playing);
    // The pointer hasn't moved since the outline appeared, so leaving save mode has to hide it
    // without waiting for a mouse event.
    EXPECT_TRUE(wall->cellOutline(4)->isHidden());
}

TEST_F(CaptureWallTest, ACellClickedInSaveModeIsWrittenAsA24BitBitmap)
{
    CaptureWall *wall = openWall();
    ASSERT_NE(wall, nullptr);
    const QString folder = rig.h.home.file(QStringLiteral("shots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    int asked = 0;
    QString answer = folder + QStringLiteral("/shot");
    // Replaces the question for a path, counts how often it is put and captures answer by
    // reference, so the loop at the end can change the reply without setting the hook again.
    wall->askSavePath = [&] {
        ++asked;
        return answer;
    };
    const QRgb green = qRgb(0, 200, 0);
    // The frame has exactly the grab size, so green must reach the block's corners as well as its
    // middle.
    live()->setFrame(solid(green, wall->grabSize()));
    wall->grabTick();
    const auto click = [](QWidget *cell) {
        sendMouse(cell, QEvent::MouseButtonPress, QPointF(20, 20));
        sendMouse(cell, QEvent::MouseButtonRelease, QPointF(20, 20));
    };

    // While grabbing a click asks nothing.
    click(wall->cell(1));
    EXPECT_EQ(asked, 0);

    runCommand("save");
    click(wall->cell(1));
    EXPECT_EQ(asked, 1);
    // The reply was "shot" without an extension; the saved file gets ".bmp" added.
    const QString written = folder + QStringLiteral("/shot.bmp");
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The bit depth is read from bytes 28 and 29, so the file must be long enough for both.
    ASSERT_GT(bytes.size(), 30);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // A BMP header stores the bit count as a little-endian 16-bit number at offset 28. The shift
    // binds tighter than the or, so bytes 24 and 0 give 24 | (0 << 8) = 24.
    EXPECT_EQ(quint8(bytes[28]) | quint8(bytes[29]) << 8, 24) << "bits per pixel";
    const QImage saved(written);
    const QSize expected(wall->toPixels(3615), wall->toPixels(2380));
    EXPECT_EQ(saved.size(), expected);
    const QSize block = wall->grabSize();
    EXPECT_EQ(saved.pixel(0, 0), green);
    EXPECT_EQ(saved.pixel(block.width() - 1, block.height() - 1), green);
    // The block's last green column is width - 1, so this is the first pixel to its right, where
    // the black remainder of the image begins.
    EXPECT_EQ(saved.pixel(block.width(), 0), qRgb(0, 0, 0));
    EXPECT_EQ(saved.pixel(0, block.height()), qRgb(0, 0, 0));
    EXPECT_EQ(saved.pixel(expected.width() - 1, expected.height() - 1), qRgb(0, 0, 0));

    // Cancelled, or a folder that is not there: nothing written, nothing said.
    for (const QString &path : {QString(), folder + QStringLiteral("/missing/shot.bmp")}) {
        answer = path;
        EXPECT_FALSE(wall->saveCell(2));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("shot.bmp")});
    // One question came from the click and one from each saveCell(2), so both failures happened
    // after asking.
    EXPECT_EQ(asked, 3);
}

TEST_F(CaptureWallTest, VolumeButtonsStepTheMasterLevelUpToTheirLimits)
{
    ASSERT_NE(openWall(), nullptr);
    // Each click moves the level by 50 until the limit: 550 goes to 600, then 650, and stays
    // there; 50 goes to 0, then -50, and stays. The third click checks the limit.
    const struct {
        const char *role;
        int from;
        QList<int> after;  // the level after each click
    } cases[] = {
        {"volumeUp", 550, {600, 650, 650}},
        {"volumeDown", 50, {0, -50, -50}},
    };
    for (const auto &c : cases) {
        ToneControl &tone = rig.session().tone();
        tone.setLevel(c.from);
        for (const int level : c.after) {
            // The command still reports true at the limit, where the level no longer changes.
            ASSERT_TRUE(runCommand(c.role));
            EXPECT_EQ(tone.level(), level) << c.role << " from " << c.from;
        }
    }
}

TEST_F(CaptureWallTest, ToolBarStopLeavesTheLivePlayerAtOneSecond)
{
    CaptureWall *wall = openWall();
    ASSERT_NE(wall, nullptr);
    LabelButton *stop = wall->findChild<LabelButton *>(QStringLiteral("Label5"));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->toolTip(), QStringLiteral("停止"));
    sendMouse(stop, QEvent::MouseButtonPress, QPointF(3, 3));
    EXPECT_EQ(stop->outline()->borderColor(), QColor(255, 192, 128));
    sendMouse(stop, QEvent::MouseButtonRelease, QPointF(3, 3));
    EXPECT_EQ(stop->outline()->borderColor(), QColor(Qt::white));
    EXPECT_EQ(live()->state(), FakeMediaPlayer::State::Stopped);
    // Stopping from the wall leaves the player at one second, not at zero and not at the 42.5 it
    // was opened from.
    EXPECT_DOUBLE_EQ(live()->position(), 1.0);
}

TEST_F(CaptureWallTest, ExitResumesTheVideoFromTheWallsPlaceAndUnloadsTheWall)
{
    // The wall is opened from the settings window, which it hides.
    rig.app->showSettingsWindow();
    // QPointer turns null when the window is deleted, which lets the end of the test check the
    // deletion without touching a dead object.
    QPointer<SettingsWindow> settings = rig.app->settingsActions().windowIfLoaded();
    ASSERT_TRUE(settings && settings->isVisible());
    ASSERT_NE(openWall(Screens::Sixteen, 42.5), nullptr);
    EXPECT_FALSE(settings->isVisible());
    // Moves the wall's player away from the opening place, so that resuming at 97 can't be
    // confused with going back to 42.5.
    live()->setPosition(97);
    // A wrong title is planted so that the expected one can only come from the exit itself.
    rig.panel()->setWindowTitle(QStringLiteral("something else"));
    rig.h.player->clearCalls();

    ASSERT_TRUE(runCommand("exit"));
    EXPECT_EQ(actions().wallIfLoaded(), nullptr);
    // The order counts: the place is set before playback starts, and no other call reaches the
    // session's player.
    EXPECT_EQ(rig.h.player->calls(), (QStringList{QStringLiteral("setPosition(97)"), QStringLiteral("play")}));
    EXPECT_EQ(rig.h.player->state(), FakeMediaPlayer::State::Playing);
    EXPECT_TRUE(rig.session().mark(OrlenaSession::PlayMark));
    EXPECT_FALSE(rig.session().mark(OrlenaSession::PauseMark));
    EXPECT_TRUE(rig.session().displayTimer().isActive());
    EXPECT_EQ(rig.panel()->windowTitle(), QStringLiteral("Korvel Velmo"));
    EXPECT_EQ(rig.app->settingsActions().windowIfLoaded(), nullptr);
    // The wall and its player go, and the settings window with them.
    QPointer<FakeMediaPlayer> wallPlayer = live();
    EXPECT_TRUE(waitFor([&] {
        // deleteLater() posts a DeferredDelete event, which ordinary event processing outside a
        // running event loop may leave waiting, so it is delivered explicitly on each try.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return wallPlayer.isNull() && settings.isNull();
    }));
    // The wall's commands do nothing once it is gone.
    EXPECT_TRUE(runCommand("play"));
    // Still the two calls made by the exit; the "play" command added none.
    EXPECT_EQ(rig.h.player->calls().size(), 2);
}

}  // namespace
