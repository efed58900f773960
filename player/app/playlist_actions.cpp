/*
 * Connects the play-list commands and the list window to the media player. Commands are registered
 * at construction, while the window is made only when window() first needs it, so window_ can be
 * null when a command runs. Starting an entry sets the file name on the session's player, then
 * reads it back to learn whether the file opened. The list belongs to the session, so ok() works
 * without a window and unload() has to clear it separately.
 */
#include "player/app/playlist_actions.h"

#include "player/app/orlena_app.h"
#include "player/playlist/playlist_commands.h"
#include "player/playlist/playlist_files.h"
#include "player/playlist/playlist_search.h"
#include "player/playlist/playlist_window.h"

#include <QDir>

namespace korvel {

namespace pc = playlist_commands;

PlaylistActions::PlaylistActions(OrlenaApp &app) : app_(app), lastFolder_(QDir::homePath())
{
    registerCommands();
}

PlaylistActions::~PlaylistActions()
{
    // A QPointer frees nothing itself. After unload() it is null, so this deletes nothing twice.
    delete window_.data();
}

void PlaylistActions::registerCommands()
{
    CommandRegistry &r = app_.commands();
    const auto onWindow = [this](void (*act)(PlaylistWindow &)) { return whileLoaded(window_, act); };
    r.add(pc::AddFile, "网上邻居", onWindow([](PlaylistWindow &w) { w.files().addFile(); }));
    r.add(pc::Save, "保存列表", onWindow([](PlaylistWindow &w) { w.files().save(); }));
    r.add(pc::Open, "打开列表", onWindow([](PlaylistWindow &w) { w.files().open(); }));
    r.add(pc::Delete, "删除文件", onWindow([](PlaylistWindow &w) { w.deleteSelected(); }));
    r.add(pc::DeleteAll, "全部删除", onWindow([](PlaylistWindow &w) { w.deleteAll(); }));
    // OK, Cancel and Close bypass onWindow: they decide whether the window stays loaded, and ok()
    // has work to do even when none is.
    r.add(pc::Ok, "确定", [this] { ok(); });
    r.add(pc::Cancel, "取消", [this] { cancel(); });
    r.add(pc::Close, "关闭", [this] { cancel(); });
    r.add(pc::Minimize, "最小化", onWindow([](PlaylistWindow &w) { w.showMinimized(); }));
    r.add(pc::Search, "开始搜索", onWindow([](PlaylistWindow &w) { w.search().startOrStop(); }));
}

PlaylistWindow *PlaylistActions::window()
{
    if (!window_) {
        window_ = new PlaylistWindow(app_.session(), app_.commands(), lastFolder_);
        connect(window_, &PlaylistWindow::okRequested, this, &PlaylistActions::ok);
        connect(window_, &PlaylistWindow::entryActivated, this, &PlaylistActions::playEntry);
        // Kept outside the window, which unload() destroys, so that the next one made can be
        // handed this folder.
        connect(window_, &PlaylistWindow::folderChanged, this, [this](const QString &folder) { lastFolder_ = folder; });
        app_.watchDrops(window_);
    }
    return window_;
}

PlaylistWindow *PlaylistActions::windowIfLoaded() const
{
    return window_.data();
}

void PlaylistActions::show()
{
    PlaylistWindow *w = window();
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
}

void PlaylistActions::ok()
{
    OrlenaSession &session = app_.session();
    const PlaylistModel &list = session.playlist();
    if (list.isEmpty()) {
        unload();
        return;
    }
    app_.showVideoWindow();
    MediaPlayer &player = session.player();
    // Entry 0, whatever is selected.
    const QString entry = list.at(0);
    player.setFileName(entry);
    // A name that reads back empty means the file did not open. The list window then stays up, and
    // vcdStartFlag and nextEntryIndex keep their values.
    if (player.fileName().isEmpty()) {
        app_.warnFileNotOpened(QStringLiteral("请确认文件是否存在:") + entry, QStringLiteral("missingFile"));
        return;
    }
    player.play();
    session.vcdStartFlag = QStringLiteral("6");
    session.nextEntryIndex = 0;
    app_.showPlayTileForFileStart();
    if (window_)
        window_->hide();
}

void PlaylistActions::playEntry(const QString &entry)
{
    OrlenaSession &session = app_.session();
    app_.showVideoWindow();
    // Setting the name starts the file; no play command follows.
    MediaPlayer &player = session.player();
    player.setFileName(entry);
    // Unlike ok(), a successful start here leaves the list window showing.
    if (!player.fileName().isEmpty()) {
        app_.showPlayTileForFileStart();
        return;
    }
    app_.fileNotOpened(QStringLiteral("请确认文件是否存在:") + entry, QStringLiteral("missingFile"));
}

void PlaylistActions::cancel()
{
    if (!window_)
        return;
    if (app_.session().playlist().isEmpty())
        unload();
    else
        window_->hide();
}

void PlaylistActions::unload()
{
    if (PlaylistWindow *w = window_) {
        // Cleared before the teardown, because the old window lives on until its deferred
        // deletion: from here window() makes a new one instead of returning the dying one.
        window_ = nullptr;
        w->search().stop();
        w->unhookDragSurfaces();
        w->hide();
        // Later: this may run inside one of the window's own handlers.
        w->deleteLater();
    }
    // The list is the window's: a later load starts empty. The video-CD loader and files named
    // from outside fill it without loading the window, so it goes whether or not the window is.
    app_.session().playlist().clear();
}

}  // namespace korvel
