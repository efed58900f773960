/*
 * Reports the tile's unload by signal when its caller flagged a file start.
 */
#include "player/tiles/play_tile.h"

#include "player/session/player_tile_id.h"
#include "player/tables/player_tile_looks.h"

namespace korvel {

PlayTile::PlayTile() : NotificationTile(playerTileLook(static_cast<int>(PlayerTileId::Play)))
{
    setObjectName(QStringLiteral("Form3"));
}

void PlayTile::unload()
{
    // Any other text, empty included, unloads without a signal.
    if (Label1 == QLatin1String("1"))
        Q_EMIT fileStartFinished();
}

}  // namespace korvel
