/*
 * Builds a tile's look from its table row; index runs from 0 to 7.
 */
#include "dvd/tables/dvd_tile_looks.h"

#include "dvd/tables/dvd_tile_table.h"
#include "framework/tiles/tile_look.h"

namespace korvel {

TileLook dvdTileLook(int index)
{
    return tileLookOf(tile_table::DvdTiles[index], tile_table::DvdTileBottomMargin, false);
}

}  // namespace korvel
