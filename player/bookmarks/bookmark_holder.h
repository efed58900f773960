#pragma once
// The rewind tile, which is also the long-lived holder of the bookmark menu: loaded hidden at
// start-up and only hidden, never closed, when its two seconds are up.
#include "framework/skin/bookmark_menu.h"
#include "framework/tiles/notification_tile.h"

#include <QAction>

namespace korvel {

class SettingsStore;

class BookmarkHolder : public NotificationTile {
    Q_OBJECT
public:
    BookmarkHolder();

    void timerTick() override;

    // The bookmark menu `shuqian`: "添加书签" (`addBookmark`), a separator, then `shu1` … `shu10`.
    // Qt's menu already chooses an item on a right-button release here, as a left one does.
    QMenu &bookmarkMenu() { return menu_; }
    QAction *addBookmarkItem() const { return menu_.addItem(); }
    QAction *bookmarkItem(int slot) const { return menu_.item(slot); }
    // Captions "file  time" for the slots whose time is not "0"; other items stay hidden.
    void fillBookmarkMenu(const SettingsStore &store);
    // Slot n's item shows "file  time"; once shown it stays for the run.
    void showBookmark(int slot, const QString &fileNamePart, const QString &timeText);

private:
    BookmarkMenu menu_{{"shuqian", "addBookmark", "q", "shu"}};
};

}  // namespace korvel
