#pragma once
// The looks of the DVD program's tiles: 500 twips above the screen bottom, not topmost.
#include "framework/tiles/notification_tile.h"

namespace korvel {

TileLook dvdTileLook(int index);

}  // namespace korvel
