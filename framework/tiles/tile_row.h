#pragma once
// One row of a program's tile table: picture name, designed window size (twips), left offset c
// (twips) and mask size (pixels). The tiles and the skin generator both read the tables.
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

}  // namespace korvel::tile_table
