// links: dvd_app korvel_fakes
// The DVD window's commands on a navigator double: every zone names a command, and a click on a
// zone reaches the navigator, the tiles and the window's marks as the commands say.
#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "tests/widget/dvd_harness.h"

#include <QTest>
#include <span>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

// make() builds the app without start(), so the commands must already be registered by
// construction. Rows before DvdVolumeStripFirst must name one of them, and rows from there on must
// carry an empty name.
TEST(DvdCommands, EveryZoneAndToolbarRowNamesARegisteredCommand)
{
    DvdHarness h;
    DvdApp &app = h.make();
    const ZoneTable &zones = dvdPanelZones();
    // The exact count stops the test early, so the row loop cannot pass on an empty or shortened
    // table.
    ASSERT_EQ(zones.size(), 46);
    for (int row = 0; row < zones.size(); ++row) {
        const QString name = zones.command(row);
        if (row >= DvdVolumeStripFirst)
            EXPECT_TRUE(name.isEmpty()) << "row " << row;
        else
            EXPECT_TRUE(app.commands().has(name)) << "row " << row << " names " << name.toStdString();
    }
    using Bar = std::span<const dvd_layout::ToolButton>;
    // The two arrays may differ in length and so in type; viewing both as Bar lets one loop walk
    // them.
    for (const Bar bar : {Bar(dvd_layout::Toolbar1Buttons), Bar(dvd_layout::Toolbar2Buttons)})
        for (const auto &button : bar)
            EXPECT_TRUE(app.commands().has(QString::fromLatin1(button.role))) << button.label << " names " << button.role;
}

// Each case gets a harness of its own, so a tile or timer left by one zone cannot satisfy the
// check for the next. The call lists compare in order: zone 15 must stop playback before it
// ejects.
TEST(DvdCommands, TransportZonesCallTheNavigatorAndShowTheirTile)
{
    struct Case {
        int zone;
        DvdTileId tile;
        QStringList calls;
    };
    const Case cases[] = {
        {8, DvdTileId::Rewind, {QStringLiteral("scanBackward 5")}},
        {9, DvdTileId::PreviousChapter, {QStringLiteral("previousChapter")}},
        {10, DvdTileId::Play, {QStringLiteral("startPlayback")}},
        {11, DvdTileId::NextChapter, {QStringLiteral("nextChapter")}},
        {12, DvdTileId::FastForward, {QStringLiteral("scanForward 5")}},
        {13, DvdTileId::Pause, {QStringLiteral("pausePlayback")}},
        {14, DvdTileId::Stop, {QStringLiteral("stopPlayback")}},
        {15, DvdTileId::Eject, {QStringLiteral("stopPlayback"), QStringLiteral("ejectDisc")}},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.start();
        // playTitle clears the recorded calls as its last step, so the comparison below sees only
        // what the click sent.
        h.playTitle(1);
        h.clickZone(c.zone);
        EXPECT_EQ(h.nav->calls(), c.calls) << "zone " << c.zone;
        EXPECT_TRUE(h.tileShown(c.tile)) << "zone " << c.zone;
        // tileIfLoaded may give null for a tile that was not loaded, so the pointer is tested
        // before its timer is read.
        NotificationTile *tile = h.app->tileIfLoaded(c.tile);
        EXPECT_TRUE(tile && tile->timer().isActive()) << "zone " << c.zone;
    }
}

TEST(DvdCommands, PlayPauseStopAndEjectSetTheMarksTimerAndTimes)
{
    struct Case {
        int zone;
        bool playMark, pauseMark, timer, idle;
        const char *length;
    };
    // A title of 90 s plays; the display shows its length.
    const Case cases[] = {
        {10, true, false, true, false, "00:01:30"},   // play
        {13, false, true, false, false, "00:01:30"},  // pause keeps the title
        {14, false, false, false, false, "00:00:00"}, // stop leaves no title time behind
        {15, false, false, false, true, "00:00:00"},  // eject shows the idle picture
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.start();
        h.nav->setElapsedMilliseconds(20'000);
        h.playTitle(1);
        h.window()->displayTick();
        // The disc's first title lasts 90 s. Asserting that length before the click proves that a
        // later 00:00:00 comes from the command and was not there from the start.
        ASSERT_EQ(h.label("Label41"), QStringLiteral("00:01:30"));
        h.clickZone(c.zone);
        DvdWindow *w = h.window();
        EXPECT_EQ(w->playMarkShown(), c.playMark) << "zone " << c.zone;
        EXPECT_EQ(w->pauseMarkShown(), c.pauseMark) << "zone " << c.zone;
        EXPECT_EQ(w->displayTimer().isActive(), c.timer) << "zone " << c.zone;
        EXPECT_EQ(w->idleShown(), c.idle) << "zone " << c.zone;
        EXPECT_EQ(h.label("Label41"), QLatin1String(c.length)) << "zone " << c.zone;
        // Only the stop and eject rows expect a zero length, and there Label2 must be zero as
        // well. Play and pause leave Label2 unchecked.
        if (QLatin1String(c.length) == QLatin1String("00:00:00")) {
            EXPECT_EQ(h.label("Label2"), QStringLiteral("00:00:00")) << "zone " << c.zone;
        }
    }
}

// Once stopped, the title no longer counts as loaded. Restart then sends nothing, where with a
// title it sends jumpToChapter 1, and menu opens the disc menu without beginning a menu session or
// showing the return overlay.
TEST(DvdCommands, AfterStopRestartAndMenuFindNoTitle)
{
    DvdHarness h;
    h.start();
    h.playTitle(1);
    h.clickZone(14);  // stop
    // Drops the stop's own call, so the list holds only what restart and menu send.
    h.nav->clearCalls();
    h.clickZone(16);  // restart
    h.clickZone(5);   // menu
    EXPECT_EQ(h.nav->calls(), QStringList{QStringLiteral("openDiscMenu 3")});
    EXPECT_FALSE(h.window()->returnOverlayShown());
}

// Opening the menu is sent with or without a title; the session and the overlay depend on one.
// Returning undoes just what was begun, so without a title it sends nothing.
TEST(DvdCommands, MenuAndReturnFollowTheTitleLoadedTest)
{
    struct Case {
        bool title;
        QStringList menuCalls;
        bool overlay;
    };
    const Case cases[] = {
        {false, {QStringLiteral("openDiscMenu 3")}, false},
        {true, {QStringLiteral("openDiscMenu 3"), QStringLiteral("menuSessionBegin")}, true},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.start();
        if (c.title)
            h.playTitle(2);
        // Without a title playTitle does not run, so whatever start() sent has to be cleared here.
        h.nav->clearCalls();
        h.clickZone(5);
        EXPECT_EQ(h.nav->calls(), c.menuCalls) << "title " << c.title;
        EXPECT_EQ(h.window()->returnOverlayShown(), c.overlay);

        h.nav->clearCalls();
        // The command is triggered by name because the case without a title has no overlay to
        // click.
        h.app->commands().trigger(QStringLiteral("returnFromMenu"));
        const QStringList back = c.title ? QStringList{QStringLiteral("leaveDiscMenu"), QStringLiteral("menuSessionEnd")}
                                         : QStringList{};
        EXPECT_EQ(h.nav->calls(), back) << "title " << c.title;
        EXPECT_FALSE(h.window()->returnOverlayShown());
    }
}

TEST(DvdCommands, ReturnOverlayClickLeavesTheMenu)
{
    DvdHarness h;
    h.start();
    h.playTitle(1);
    h.clickZone(5);
    // The overlay is looked up by object name and must be visible first, or its disappearance
    // after the click would prove nothing.
    auto *overlay = h.window()->findChild<QLabel *>(QStringLiteral("Picture11"));
    ASSERT_TRUE(overlay && overlay->isVisible());
    h.nav->clearCalls();
    QTest::mouseClick(overlay, Qt::LeftButton, {}, overlay->rect().center());
    EXPECT_EQ(h.nav->calls(), (QStringList{QStringLiteral("leaveDiscMenu"), QStringLiteral("menuSessionEnd")}));
    EXPECT_FALSE(overlay->isVisible());
}

// One harness serves all the cases, so title 1 stays loaded throughout. Zone 16 depends on that,
// since restart sends nothing without a title.
TEST(DvdCommands, MenuNavigationZonesReachTheNavigator)
{
    const std::pair<int, const char *> cases[] = {
        {22, "menuButtonLeft"}, {23, "menuButtonUp"},       {24, "menuButtonDown"}, {25, "menuButtonRight"},
        {26, "menuButtonActivate"}, {27, "menuGoBack"}, {21, "saveSnapshot"}, {30, "setZoomMode 1"},
        {16, "jumpToChapter 1"},
    };
    DvdHarness h;
    h.start();
    h.playTitle(1);
    for (const auto &[zone, call] : cases) {
        h.nav->clearCalls();
        h.clickZone(zone);
        EXPECT_EQ(h.nav->calls(), QStringList{QString::fromLatin1(call)}) << "zone " << zone;
    }
}

// Zooming out does not simply undo zooming in: from mode 0 it stays at 0, but after zone 30 has
// set mode 1 it goes to 2.
TEST(DvdCommands, ZoomOutWritesZeroFromZeroAndTwoAfterZoomIn)
{
    DvdHarness h;
    h.start();
    h.clickZone(31);
    EXPECT_EQ(h.nav->zoomMode(), 0);
    // The write is sent even though the mode is already 0. Only the last call is read, because the
    // record has not been cleared since start().
    EXPECT_EQ(h.nav->calls().last(), QStringLiteral("setZoomMode 0"));
    h.clickZone(30);
    h.clickZone(31);
    EXPECT_EQ(h.nav->zoomMode(), 2);
}

// A step is 500. Going up is clamped at 0, so -200 + 500 = 300 is sent as 0, and at 0 the call is
// still made. Going down, -9680 takes the full step to -10180 while -9700 sends nothing, so the
// cut-off lies between those two.
TEST(DvdCommands, VolumeStepsStayInTheNavigatorsRange)
{
    struct Case {
        const char *command;
        int level;
        QStringList calls;
    };
    const Case cases[] = {
        {"volumeUp", -1000, {QStringLiteral("setVolumeLevel -500")}},
        {"volumeUp", -200, {QStringLiteral("setVolumeLevel 0")}},  // never above the loudest
        {"volumeUp", 0, {QStringLiteral("setVolumeLevel 0")}},
        {"volumeDown", 0, {QStringLiteral("setVolumeLevel -500")}},
        {"volumeDown", -9680, {QStringLiteral("setVolumeLevel -10180")}},
        {"volumeDown", -9700, {}},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.start();
        h.nav->setVolumeLevel(c.level);
        // The starting level is set through the same function the commands use, so its record must
        // not be counted.
        h.nav->clearCalls();
        // The trigger must succeed even at -9700, where no call follows: its result does not tell
        // whether the volume moved.
        ASSERT_TRUE(h.app->commands().trigger(QString::fromLatin1(c.command)));
        EXPECT_EQ(h.nav->calls(), c.calls) << c.command << " at " << c.level;
    }
    DvdHarness h;
    h.start();
    // From 0, three steps down reach -1500 and three up come back to 0. The fourth up must then
    // stay there.
    for (int i = 0; i < 3; ++i)
        h.app->commands().trigger(QStringLiteral("volumeDown"));
    for (int i = 0; i < 4; ++i)
        h.app->commands().trigger(QStringLiteral("volumeUp"));
    EXPECT_EQ(h.nav->volumeLevel(), 0) << "full volume stays reachable";
}

// Zones 32 and 1 both collapse the window and zone 0 expands it. Each click starts from the height
// the previous one left, so their order matters.
TEST(DvdCommands, WindowZonesSizeAndMinimize)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    h.clickZone(32);  // the bottom strip's 关闭 collapses
    EXPECT_EQ(w->height(), w->toPixels(6165));
    EXPECT_TRUE(w->isVisible());
    // The harness records the end of the program as "end N", so this shows that collapsing did not
    // quit with status 0.
    EXPECT_FALSE(h.events.contains(QStringLiteral("end 0")));
    h.clickZone(0);
    EXPECT_EQ(w->height(), w->toPixels(6465));
    h.clickZone(1);
    EXPECT_EQ(w->height(), w->toPixels(6165));
    h.clickZone(2);
    EXPECT_TRUE(w->windowState().testFlag(Qt::WindowMinimized));
}

TEST(DvdCommands, OnlyALeftClickOnAZoneRunsIt)
{
    DvdHarness h;
    h.start();
    h.playTitle(1);
    h.clickZone(11, Qt::RightButton);
    EXPECT_TRUE(h.nav->calls().isEmpty());

    // Pressed on a zone, released elsewhere on the panel: the pressed zone runs.
    HotZoneSurface *surface = h.window()->surface();
    // The two zones have different commands, so the call tells which one counted: zone 11 gives
    // nextChapter, whereas zone 8 would give scanBackward 5. The pressed look must last from press
    // to release.
    sendMouse(surface, QEvent::MouseButtonPress, zoneCentre(*surface, 11));
    EXPECT_TRUE(surface->hasPressedLook());
    sendMouse(surface, QEvent::MouseButtonRelease, zoneCentre(*surface, 8));
    EXPECT_FALSE(surface->hasPressedLook());
    EXPECT_EQ(h.nav->calls(), QStringList{QStringLiteral("nextChapter")});
}

}  // namespace
