#pragma once
// The look of a tile, from its row of a program's tile table.
#include "framework/tiles/notification_tile.h"
#include "framework/tiles/tile_row.h"

namespace korvel {

TileLook tileLookOf(const tile_table::TileRow &row, int bottomMargin, bool topmost);

}  // namespace korvel
