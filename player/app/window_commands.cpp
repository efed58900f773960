// The window commands: full screen, the other windows, minimize and close, the panel's size
// and expansion panel, the web page, the loop toggle and the bookmark menu.
#include "framework/skin/command_registry.h"
#include "player/app/orlena_app.h"
#include "player/app/player_commands.h"
#include "player/bookmarks/bookmark_holder.h"
#include "player/panel/skin_panel.h"
#include "player/video/video_window.h"

#include <QCursor>
#include <QMessageBox>
#include <QPointer>

namespace korvel {

// The active panel is looked up at each click and not kept here, so a command reaches the panel in
// use at that moment.
void PlayerCommands::registerWindows(CommandRegistry &r)
{
    r.add(QStringLiteral("fullScreen"), QStringLiteral("全屏"), [this] { fullScreen(); });
    r.add(QStringLiteral("tools"), QStringLiteral("工具"), [this] { app_.showSettingsWindow(); });
    r.add(QStringLiteral("edit"), QStringLiteral("编辑"), [this] { app_.showPlaylistWindow(); });
    r.add(QStringLiteral("minimize"), QStringLiteral("最小化"), [this] { app_.activePanel()->showMinimized(); });
    r.add(QStringLiteral("close"), QStringLiteral("关闭"), [this] { app_.exitSequence(); });
    r.add(QStringLiteral("expandPanel"), QStringLiteral("扩展窗口"), [this] {
        SkinPanel *panel = app_.activePanel();
        // Tested before the toggle, which changes the answer: clickEnded_ is set when the
        // expansion opens, not when it closes.
        if (!panel->expansionShown())
            clickEnded_ = true;
        panel->toggleExpansion();
    });
    r.add(QStringLiteral("web"), QStringLiteral("WEB"), [this] { openWebPage(); });
    // Twips are 1/1440 inch, 15 to a pixel at 96 dpi, so 1200 and 1425 are 80 and 95 pixels high.
    // The two window commands below change the width alone, between 479 and 649 pixels.
    r.add(QStringLiteral("collapseProgress"), QStringLiteral("收起进度"), [this] { app_.activePanel()->setHeightTwips(1200); });
    r.add(QStringLiteral("expandProgress"), QStringLiteral("展开进度"), [this] { app_.activePanel()->setHeightTwips(1425); });
    r.add(QStringLiteral("collapseWindow"), QStringLiteral("收起窗口"), [this] { app_.activePanel()->setWidthTwips(7185); });
    r.add(QStringLiteral("expandWindow"), QStringLiteral("扩展窗口"), [this] { app_.activePanel()->setWidthTwips(9735); });
    // The panel's button needs an open file before it switches the mode; the video window's button
    // does not.
    r.add(QStringLiteral("loop"), QStringLiteral("循环"), [this] { loop(true); });
    r.add(QStringLiteral("videoLoop"), QStringLiteral("循环"), [this] { loop(false); });
    r.add(QStringLiteral("bookmarks"), QStringLiteral("书签"), [this] { popUpBookmarks(false); });
    r.add(QStringLiteral("bookmarksAtPanel"), QStringLiteral("书签"), [this] { popUpBookmarks(true); });
    r.add(QStringLiteral("mainPanel"), QStringLiteral("主界面"), [this] { showMainPanel(); });
    r.add(QStringLiteral("videoMinimize"), QStringLiteral("最小化"), [this] {
        // The video window is not created just to be minimized; without one the command does
        // nothing.
        if (VideoWindow *video = app_.videoWindowIfLoaded())
            video->minimizeWindow();
    });
    r.add(QStringLiteral("videoMaximize"), QStringLiteral("最大化"), [this] {
        if (VideoWindow *video = app_.videoWindowIfLoaded())
            video->maximizeOrRestore();
    });
}

void PlayerCommands::fullScreen()
{
    // Only a video window the user can see goes full screen.
    if (app_.videoWindowVisible())
        session_.player().setDisplaySize(MediaPlayer::FullScreen);
}

// Switches LoopMode between "1", where the end of a media leads to the next play-list entry, and
// "2", where VideoCdLoader::endOfMedia() plays the same one again. LoopMark is on exactly while
// this sets "2".
void PlayerCommands::loop(bool needsFile)
{
    if (needsFile && session_.playerFileName().isEmpty())
        return;
    // A reference, so the assignments below write straight into the session's state. A value other
    // than "1" or "2" is left as it is.
    QString &mode = session_.state().LoopMode;
    if (mode == QLatin1String("1")) {
        mode = QStringLiteral("2");
        session_.setMark(OrlenaSession::LoopMark, true);
        clickEnded_ = true;
    } else if (mode == QLatin1String("2")) {
        mode = QStringLiteral("1");
        session_.setMark(OrlenaSession::LoopMark, false);
    }
}

void PlayerCommands::popUpBookmarks(bool atPanelPlace)
{
    const QPoint place = atPanelPlace ? app_.activePanel()->bookmarkMenuPlace() : QCursor::pos();
    // Not a nested loop: the menu runs in the program's own event loop.
    app_.bookmarkHolder()->bookmarkMenu().popup(place);
}

void PlayerCommands::openWebPage()
{
    const QString address = app_.vendorHomePage();
    // The service may be an empty function, hence the test before the call. Both a missing opener
    // and a failed one lead to the message.
    const auto &open = app_.services().openUrl;
    if (open && open(address))
        return;
    // On the heap because open() does not wait for the user; WA_DeleteOnClose frees the box when
    // it is closed.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Information, QStringLiteral("Korvel Velmo"),
                                                QStringLiteral("Sorry, I could not go to ") + address + QStringLiteral("."));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("webPageFailed"));
    box->open();
}

void PlayerCommands::showMainPanel()
{
    SkinPanel *panel = app_.activePanel();
    // Restored only when minimized, as raising alone would not bring a minimized window back.
    if (panel->isMinimized())
        panel->showNormal();
    panel->raise();
    panel->activateWindow();
}

}  // namespace korvel
