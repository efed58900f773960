#pragma once
// The notification tiles of both programs: picture name, designed window size (twips), left
// offset c (twips) and mask size (pixels). The tiles and the skin generator both read this.
// Pictures are ":/skins/tiles/<name>.png" and ":/skins/tiles/<name>_mask.bmp"; a tile's picture
// has the size of its mask.

namespace korvel::tile_table {

struct TileRow {
    const char *name;      // picture name under tiles/
    const char *form;      // the tile window's name
    const char *caption;   // UTF-8, the status written on the picture
    int designedWidth;     // twips
    int designedHeight;
    int leftOffset;        // c
    int maskWidthPx;
    int maskHeightPx;
};

// orlena: placed 1000 twips above the bottom of the screen, topmost.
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

// velmo-dvd: placed 500 twips above the bottom of the screen; the mask has the designed size.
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
