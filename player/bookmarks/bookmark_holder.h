#pragma once
// The rewind tile, which is also the long-lived holder of the bookmark menu: loaded hidden at
// start-up and only hidden, never closed, when its two seconds are up.
#include "framework/tiles/notification_tile.h"

#include <QAction>
#include <QMenu>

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
    QAction *addBookmarkItem() const { return add_; }
    QAction *bookmarkItem(int slot) const { return items_[slot - 1]; }
    // Captions "file  time" for the slots whose time is not "0"; other items stay hidden.
    void fillBookmarkMenu(const SettingsStore &store);
    // Slot n's item shows "file  time"; once shown it stays for the run.
    void showBookmark(int slot, const QString &fileNamePart, const QString &timeText);

private:
    QMenu menu_;
    QAction *add_ = nullptr;
    QAction *items_[10]{};
};

}  // namespace korvel
