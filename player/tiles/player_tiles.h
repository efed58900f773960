#pragma once
// The player's tiles with duties beyond showing a status: the play tile's file-start flag and
// unload, the eject tile's closing of the secondary windows.
#include "framework/tiles/notification_tile.h"
#include "player/tiles/player_tile_id.h"

namespace korvel {

class OrlenaApp;

// A plain status tile of the player.
NotificationTile *makePlayerTile(OrlenaApp &app, PlayerTileId id);

class Form3 : public NotificationTile {
    Q_OBJECT
public:
    explicit Form3(OrlenaApp &app);
    // Label1: "1" when the caller started a file from the play list or a bookmark.
    QString Label1;

protected:
    void unload() override;

private:
    OrlenaApp &app_;
};

class Form15 : public NotificationTile {
    Q_OBJECT
public:
    explicit Form15(OrlenaApp &app);
    void timerTick() override;

private:
    OrlenaApp &app_;
};

}  // namespace korvel
