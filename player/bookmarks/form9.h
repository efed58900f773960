#pragma once
// The rewind tile, which is also the long-lived holder of the bookmark menu: loaded hidden at
// start-up and only hidden, never closed, when its two seconds are up.
#include "framework/tiles/notification_tile.h"

#include <QAction>
#include <QMenu>

namespace korvel {

class Form9 : public NotificationTile {
    Q_OBJECT
public:
    Form9();

    void timerTick() override;

    // The bookmark menu `shuqian` and its items `shu1` … `shu10` (index 0 … 9).
    QMenu &shuqian() { return shuqian_; }
    QAction *shu(int slot) const { return shu_[slot - 1]; }
    // Captions "file  time" for the slots whose time is not "0"; other items stay hidden.
    void fillBookmarkMenu();

private:
    QMenu shuqian_;
    QAction *shu_[10]{};
};

}  // namespace korvel
