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

    // The bookmark menu `shuqian` and its items `shu1` … `shu10`.
    QMenu &bookmarkMenu() { return menu_; }
    QAction *bookmarkItem(int slot) const { return items_[slot - 1]; }
    // Captions "file  time" for the slots whose time is not "0"; other items stay hidden.
    void fillBookmarkMenu(const SettingsStore &store);

private:
    QMenu menu_;
    QAction *items_[10]{};
};

}  // namespace korvel
