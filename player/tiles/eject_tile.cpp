/*
 * Turns the eject tile's timer tick into a signal.
 */
#include "player/tiles/eject_tile.h"

#include "player/session/player_tile_id.h"
#include "player/tables/player_tile_looks.h"

namespace korvel {

EjectTile::EjectTile() : NotificationTile(playerTileLook(static_cast<int>(PlayerTileId::Eject)))
{
    setObjectName(QStringLiteral("Form15"));
}

void EjectTile::timerTick()
{
    // Directly connected slots finish before the base tick runs.
    Q_EMIT closingSecondaryWindows();
    NotificationTile::timerTick();
}

}  // namespace korvel
