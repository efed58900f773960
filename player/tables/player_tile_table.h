#pragma once
// The player's notification tiles, in the order of PlayerTileId.
#include "framework/tiles/tile_row.h"

namespace korvel::tile_table {

// Placed 1000 twips above the bottom of the screen, topmost.
inline constexpr TileRow PlayerTiles[] = {
    {"play", "Form3", "播放", 1320, 735, 500, 83, 46},
    {"rewind", "Form9", "快退", 1275, 705, 500, 83, 46},
    {"previous", "Form10", "上一曲", 2220, 570, 1500, 142, 34},
    {"next", "Form11", "下一曲", 2190, 570, 1500, 142, 34},
    {"fastforward", "Form12", "快进", 1290, 735, 500, 83, 46},
    {"pause", "Form13", "暂停", 1245, 705, 500, 83, 46},
    {"stop", "Form14", "停止", 1290, 735, 500, 83, 46},
    {"eject", "Form15", "推出", 1320, 735, 500, 83, 46},
};
inline constexpr int PlayerTileBottomMargin = 1000;

}  // namespace korvel::tile_table
