#pragma once
// The looks of the player's tiles: 1000 twips above the screen bottom, topmost.
#include "framework/tiles/notification_tile.h"

namespace korvel {

TileLook playerTileLook(int index);

}  // namespace korvel
