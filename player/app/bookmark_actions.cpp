#include "player/app/bookmark_actions.h"

#include "framework/settings/bookmark_record.h"
#include "framework/skin/command_registry.h"
#include "player/app/orlena_app.h"
#include "player/bookmarks/bookmark_holder.h"


namespace korvel {

namespace {

QString openCommand(int slot)
{
    return QStringLiteral("openBookmark%1").arg(slot);
}

}  // namespace

BookmarkActions::BookmarkActions(OrlenaApp &app)
    : app_(app), rotation_(QString::fromLatin1(PlayerBookmarkApplication))
{
    CommandRegistry &commands = app.commands();
    commands.add(QStringLiteral("addBookmark"), QStringLiteral("添加书签"), [this] { addBookmark(); });
    for (int slot = 1; slot <= 10; ++slot)
        commands.add(openCommand(slot), QStringLiteral("书签 %1").arg(slot), [this, slot] { openBookmark(slot); });

    BookmarkHolder *holder = app.bookmarkHolder();
    connect(holder->addBookmarkItem(), &QAction::triggered, this,
            [this] { app_.commands().trigger(QStringLiteral("addBookmark")); });
    for (int slot = 1; slot <= 10; ++slot)
        connect(holder->bookmarkItem(slot), &QAction::triggered, this,
                [this, slot] { app_.commands().trigger(openCommand(slot)); });
}

void BookmarkActions::addBookmark()
{
    OrlenaSession &session = app_.session();
    // Asking for the player would make one; a player never made holds no file.
    if (!session.hasPlayer())
        return;
    MediaPlayer &player = session.player();
    const QString path = player.fileName();
    if (path.isEmpty())
        return;
    SettingsStore &store = app_.store();
    // A counter edited to a number outside the ten slots names no slot: nothing is written.
    const int slot = rotation_.nextSlot(store);
    if (slot == 0)
        return;
    const BookmarkRecord record{path, player.position(), session.videoDisplay().elapsedText};
    // Shown only once stored: a bookmark the settings could not keep would be gone next run.
    if (!store.writeGroup(bookmarkValues(slot, record)))
        return;
    rotation_.written(slot);
    app_.bookmarkHolder()->showBookmark(slot, bookmarkFileNamePart(path), record.timeText);
}

void BookmarkActions::openBookmark(int slot)
{
    const BookmarkRecord record = readBookmark(app_.store(), slot);
    app_.showVideoWindowMinimized();
    MediaPlayer &player = app_.session().player();
    player.setFileName(record.path);
    if (player.fileName().isEmpty()) {
        app_.fileNotOpened(QStringLiteral("请确认文件是否存在 ? ") + record.path, QStringLiteral("bookmarkFileMissing"));
        return;
    }
    // The player keeps a position asked for before the file has opened.
    player.setPosition(record.position);
    app_.showPlayTileForFileStart();
}

}  // namespace korvel
