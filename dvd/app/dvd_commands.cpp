/*
 * Fills the program's command registry with the DVD window's actions and carries them out on the
 * navigator and the window. Panel clicks reach a handler by its registered name, and a handler
 * asks the app for the navigator and the window each time it runs, because either may be missing.
 * The transport handlers keep the display timer and the play and pause marks in step with what the
 * navigator was told. The title time on the window's display decides whether restart, return and
 * the RETURN overlays act.
 */
#include "dvd/app/dvd_commands.h"

#include "dvd/app/dvd_app.h"
#include "dvd/app/stream_lists.h"
#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "dvd/window/dvd_window.h"
#include "framework/components/dvd_navigator.h"

#include <algorithm>

namespace korvel {

namespace {

// Used for both directions: the navigator method chosen sets the direction, so the value stays
// positive.
constexpr double ScanRate = 5.0;
constexpr int RootMenu = 3;

}  // namespace

DvdCommands::DvdCommands(DvdApp &app) : app_(app) {}

// Runs in the app's constructor, before start makes the window and startDisc the navigator. A
// pointer fetched here would be null for good, so the helpers look it up inside the lambda they
// return.
void DvdCommands::registerAll(CommandRegistry &commands)
{
    // Every handler checks for the navigator and the window: a command may run before start.
    const auto nav = [this](auto call) {
        // The wrapped call is captured by value because the registry keeps the handler after this
        // method and its local helpers are gone.
        return [this, call] {
            if (DvdNavigator *n = app_.navigator())
                call(*n);
        };
    };
    const auto win = [this](auto call) {
        return [this, call] {
            if (DvdWindow *w = app_.window())
                call(*w);
        };
    };
    const auto tileThen = [this](DvdTileId tile, auto call) {
        return [this, tile, call] {
            // The tile comes up before the navigator is looked up, so it shows even when no disc
            // was started.
            app_.showTile(tile);
            if (DvdNavigator *n = app_.navigator())
                call(*n);
        };
    };

    commands.add(QStringLiteral("expand"), QStringLiteral("展开按钮"),
                 win([](DvdWindow &w) { w.setHeightTwips(dvd_layout::ExpandedHeight); }));
    commands.add(QStringLiteral("collapse"), QStringLiteral("收起按钮"),
                 win([](DvdWindow &w) { w.setHeightTwips(dvd_layout::CollapsedHeight); }));
    commands.add(QStringLiteral("minimize"), QStringLiteral("最小化"), win([](DvdWindow &w) { w.showMinimized(); }));
    commands.add(QStringLiteral("close"), QStringLiteral("关闭"), [this] { app_.closeSequence(); });
    commands.add(QStringLiteral("fullScreen"), QStringLiteral("全屏幕显示"),
                 win([](DvdWindow &w) { w.enterFullScreen(); }));
    commands.add(QStringLiteral("freeWindow"), QStringLiteral("自由窗口"), win([](DvdWindow &w) { w.enterFreeWindow(); }));
    commands.add(QStringLiteral("panelMode"), QStringLiteral("返回主界面"), win([](DvdWindow &w) { w.returnToPanel(); }));
    commands.add(QStringLiteral("showToolbar2"), QStringLiteral("DVD设置"), [this] { showSettingsToolbar(); });
    commands.add(QStringLiteral("showToolbar1"), QStringLiteral("关闭DVD设置"), [this] { showMainToolbar(); });

    commands.add(QStringLiteral("rewind"), QStringLiteral("快退"),
                 tileThen(DvdTileId::Rewind, [](DvdNavigator &n) { n.scanBackward(ScanRate); }));
    commands.add(QStringLiteral("previousChapter"), QStringLiteral("上一章节"),
                 tileThen(DvdTileId::PreviousChapter, [](DvdNavigator &n) { n.previousChapter(); }));
    commands.add(QStringLiteral("play"), QStringLiteral("播放"), [this] { play(); });
    commands.add(QStringLiteral("nextChapter"), QStringLiteral("下一章节"),
                 tileThen(DvdTileId::NextChapter, [](DvdNavigator &n) { n.nextChapter(); }));
    commands.add(QStringLiteral("fastForward"), QStringLiteral("快进"),
                 tileThen(DvdTileId::FastForward, [](DvdNavigator &n) { n.scanForward(ScanRate); }));
    commands.add(QStringLiteral("pause"), QStringLiteral("暂停"), [this] { pause(); });
    commands.add(QStringLiteral("stop"), QStringLiteral("停止"), [this] { stop(); });
    commands.add(QStringLiteral("eject"), QStringLiteral("推出"), [this] { eject(); });

    commands.add(QStringLiteral("menu"), QStringLiteral("菜单"), [this] { menu(); });
    commands.add(QStringLiteral("returnFromMenu"), QStringLiteral("返回"), [this] { returnFromMenu(); });
    commands.add(QStringLiteral("restart"), QStringLiteral("重新开始"), [this] { restart(); });
    commands.add(QStringLiteral("snapshot"), QStringLiteral("照相"), nav([](DvdNavigator &n) { n.saveSnapshot(); }));
    commands.add(QStringLiteral("menuLeft"), QStringLiteral("左按钮"), nav([](DvdNavigator &n) { n.menuButtonLeft(); }));
    commands.add(QStringLiteral("menuUp"), QStringLiteral("上按钮"), nav([](DvdNavigator &n) { n.menuButtonUp(); }));
    commands.add(QStringLiteral("menuDown"), QStringLiteral("下按钮"), nav([](DvdNavigator &n) { n.menuButtonDown(); }));
    commands.add(QStringLiteral("menuRight"), QStringLiteral("右按钮"),
                 nav([](DvdNavigator &n) { n.menuButtonRight(); }));
    commands.add(QStringLiteral("menuActivate"), QStringLiteral("激活"),
                 nav([](DvdNavigator &n) { n.menuButtonActivate(); }));
    commands.add(QStringLiteral("goBack"), QStringLiteral("章节返回"), nav([](DvdNavigator &n) { n.menuGoBack(); }));
    commands.add(QStringLiteral("zoomIn"), QStringLiteral("放大"), nav([](DvdNavigator &n) { n.setZoomMode(1); }));
    commands.add(QStringLiteral("zoomOut"), QStringLiteral("缩小"), [this] { zoomOut(); });
    commands.add(QStringLiteral("volumeUp"), QStringLiteral("增加音量"), [this] { volumeUp(); });
    commands.add(QStringLiteral("volumeDown"), QStringLiteral("减低音量"), [this] { volumeDown(); });
    // The key commands trigger "play", "pause", "fullScreen" and "panelMode" by name, so renaming
    // one of those above breaks the keys too.
    registerKeyCommands(commands);
}

void DvdCommands::panelClick(int zone)
{
    // The range test comes before the table lookup, so a negative zone is never looked up. Drags
    // over the volume meter take another way, through DvdApp::volumeDragged.
    if (zone < 0 || (zone >= DvdVolumeStripFirst && zone <= DvdVolumeStripLast))
        return;
    const QString name = dvdPanelZones().command(zone);
    if (!name.isEmpty())
        app_.commands().trigger(name);
}

// Also resumes after a pause. The play mark is more than a picture: playPause reads it to choose
// between pause and play, so play, pause and stop each have to set it.
void DvdCommands::play()
{
    app_.showTile(DvdTileId::Play);
    DvdWindow *w = app_.window();
    if (w && w->mode() == DvdWindow::Mode::Panel)
        w->setIdleShown(false);
    if (DvdNavigator *n = app_.navigator())
        n->startPlayback();
    if (w) {
        // Pause, stop and eject all stop this timer, so play has to start it again or the display
        // would stand still.
        w->displayTimer().start();
        w->setPlayMarkShown(true);
        w->setPauseMarkShown(false);
    }
}

// Unlike stop, this leaves the times on the display, so a paused title can still pass the
// title-loaded test and restart or menu keep working.
void DvdCommands::pause()
{
    app_.showTile(DvdTileId::Pause);
    if (DvdNavigator *n = app_.navigator())
        n->pausePlayback();
    if (DvdWindow *w = app_.window()) {
        w->displayTimer().stop();
        w->setPauseMarkShown(true);
        w->setPlayMarkShown(false);
    }
}

void DvdCommands::stop()
{
    app_.showTile(DvdTileId::Stop);
    DvdWindow *w = app_.window();
    if (w)
        w->displayTimer().stop();
    if (DvdNavigator *n = app_.navigator())
        n->stopPlayback();
    if (w) {
        w->setPlayMarkShown(false);
        w->setPauseMarkShown(false);
        // The display stands still from here: a title time left on it would pass the
        // title-loaded test and let restart, menu or a bookmark act on a title no longer there.
        w->clearTimes();
    }
}

void DvdCommands::eject()
{
    app_.showTile(DvdTileId::Eject);
    DvdWindow *w = app_.window();
    if (w)
        w->displayTimer().stop();
    if (DvdNavigator *n = app_.navigator()) {
        // Playback ends first, so the disc is not being played when the drive is asked to give it
        // up.
        n->stopPlayback();
        n->ejectDisc();
    }
    // The tool bars' eject leaves the panel's marks and idle picture as they are: the panel is
    // not in sight. The title time goes either way, so nothing acts on the ejected title.
    if (w)
        w->clearTimes();
    if (w && w->mode() == DvdWindow::Mode::Panel) {
        w->setPlayMarkShown(false);
        w->setPauseMarkShown(false);
        w->setIdleShown(true);
    }
    // Done in every window mode, since the lists' entries belong to the disc that is leaving.
    app_.streamLists().emptyAndHideAll();
}

// The disc menu is asked for before the title test, so it can open with no title time on the
// display; only the RETURN overlays and the menu session depend on that time.
void DvdCommands::menu()
{
    DvdNavigator *n = app_.navigator();
    if (n)
        n->openDiscMenu(RootMenu);
    DvdWindow *w = app_.window();
    if (!w || !w->titleLoaded())
        return;
    // RETURN shows where MENU was pressed: on the panel both overlays, so the bar shows it too
    // after a mode change; on the main bar only its own.
    if (w->mode() == DvdWindow::Mode::Panel)
        w->setReturnOverlayShown(true);
    w->setToolbarReturnShown(true);
    // The session begun here is ended by returnFromMenu, or by DvdApp::unload if the program
    // closes while the menu is open.
    if (n)
        n->menuSessionBegin();
}

void DvdCommands::returnFromMenu()
{
    DvdWindow *w = app_.window();
    if (!w || !w->titleLoaded())
        return;
    if (DvdNavigator *n = app_.navigator()) {
        n->leaveDiscMenu();
        n->menuSessionEnd();
    }
    if (w->mode() == DvdWindow::Mode::Panel)
        w->setReturnOverlayShown(false);
    w->setToolbarReturnShown(false);
}

void DvdCommands::showMainToolbar()
{
    if (DvdWindow *w = app_.window())
        w->showMainToolbar();
    // Each switch of tool bar hides the lists that go with the other bar; showSettingsToolbar does
    // the same for the title and chapter lists.
    app_.streamLists().hide({StreamLists::Subtitle, StreamLists::Audio, StreamLists::Angle});
}

void DvdCommands::showSettingsToolbar()
{
    if (DvdWindow *w = app_.window())
        w->showSettingsToolbar();
    app_.streamLists().hide({StreamLists::Title, StreamLists::Chapter});
}

void DvdCommands::restart()
{
    DvdWindow *w = app_.window();
    DvdNavigator *n = app_.navigator();
    // Goes to the first chapter of the playing title. After stop or eject the cleared times make
    // this do nothing.
    if (w && n && w->titleLoaded())
        n->jumpToChapter(1);
}

void DvdCommands::zoomOut()
{
    DvdNavigator *n = app_.navigator();
    if (!n)
        return;
    // Mode 0 stays 0, so zooming out before any zooming in changes nothing. After zoomIn has set
    // mode 1 this sets 2, and a further zoomOut keeps 2.
    n->setZoomMode(n->zoomMode() == 0 ? 0 : 2);
}

void DvdCommands::volumeUp()
{
    DvdNavigator *n = app_.navigator();
    if (!n)
        return;
    const int level = n->volumeLevel();
    // 0 is the loudest the navigator takes: a step from just below it lands on 0, not above.
    if (level <= 0)
        n->setVolumeLevel(std::min(level + VolumeStep, 0));
}

void DvdCommands::volumeDown()
{
    DvdNavigator *n = app_.navigator();
    if (!n)
        return;
    const int level = n->volumeLevel();
    // The limit is tested before the step, so the result can pass it: -9680 still steps to -10180,
    // while -9681 stays. Stepping down from 0 ends at -10000 after twenty steps.
    if (level >= QuietestStepDown)
        n->setVolumeLevel(level - VolumeStep);
}

}  // namespace korvel
