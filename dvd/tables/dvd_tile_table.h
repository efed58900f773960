#pragma once
// The DVD program's notification tiles.
#include "framework/tiles/tile_row.h"

namespace korvel::tile_table {

// Placed 500 twips above the bottom of the screen; the mask has the designed size.
inline constexpr TileRow DvdTiles[] = {
    {"dvd_play", "Form5", "播放", 1290, 720, 500, 86, 48},
    {"dvd_rewind", "Form6", "快退", 1290, 735, 500, 86, 49},
    {"dvd_previous", "Form7", "上一章节", 2160, 540, 1500, 144, 36},
    {"dvd_next", "Form8", "下一章节", 2175, 540, 1500, 145, 36},
    {"dvd_fastforward", "Form9", "快进", 1275, 705, 500, 85, 47},
    {"dvd_pause", "Form10", "暂停", 1305, 750, 500, 87, 50},
    {"dvd_stop", "Form11", "停止", 1305, 735, 500, 87, 49},
    {"dvd_eject", "Form12", "推出", 1275, 720, 500, 85, 48},
};
inline constexpr int DvdTileBottomMargin = 500;

}  // namespace korvel::tile_table
