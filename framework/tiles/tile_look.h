#pragma once
// The look of each tile of both programs, from the tile table.
#include "framework/tiles/notification_tile.h"
#include "framework/tiles/tile_table.h"

namespace korvel {

// Player tiles sit 1000 twips above the screen bottom and stay on top; the DVD tiles 500.
TileLook playerTileLook(int index);
TileLook dvdTileLook(int index);

}  // namespace korvel
