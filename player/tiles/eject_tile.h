#pragma once
// The eject tile (Form15): when its two seconds are up the secondary windows close with it.
#include "framework/tiles/notification_tile.h"

namespace korvel {

class EjectTile : public NotificationTile {
    Q_OBJECT
public:
    EjectTile();
    void timerTick() override;

Q_SIGNALS:
    void closingSecondaryWindows();
};

}  // namespace korvel
