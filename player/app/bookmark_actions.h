#pragma once
// The bookmark commands: "添加书签" remembers the video window's file and position in the next
// of the ten slots; `shu1` … `shu10` reopen a remembered file at its position. Both are
// commands of the registry ("addBookmark", "openBookmark1" … "openBookmark10") and the items
// of the bookmark holder's menu run them.
#include "framework/settings/bookmark_slot.h"

#include <QObject>

namespace korvel {

class OrlenaApp;

class BookmarkActions : public QObject {
    Q_OBJECT
public:
    // Registers the commands and binds the menu items of the application's bookmark holder.
    explicit BookmarkActions(OrlenaApp &app);

    // Nothing without a file in the media player.
    void addBookmark();
    // A file that no longer opens is named in a warning, after which the video window goes.
    void openBookmark(int slot);

private:
    OrlenaApp &app_;
    BookmarkRotation rotation_;
};

}  // namespace korvel
