/*
 * Turns one row of the tile table into its look; index must be 0 to 7.
 */
#include "player/tables/player_tile_looks.h"

#include "framework/tiles/tile_look.h"
#include "player/tables/player_tile_table.h"

namespace korvel {

TileLook playerTileLook(int index)
{
    return tileLookOf(tile_table::PlayerTiles[index], tile_table::PlayerTileBottomMargin, true);
}

}  // namespace korvel
