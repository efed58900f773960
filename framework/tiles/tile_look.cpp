#include "framework/tiles/tile_look.h"

#include <iterator>

namespace korvel {

static TileLook lookOf(const tile_table::TileRow &row, int bottomMargin, bool topmost)
{
    const QString name = QString::fromLatin1(row.name);
    return {QStringLiteral("tiles/") + name + QStringLiteral(".png"),
            QStringLiteral("tiles/") + name + QStringLiteral("_mask.bmp"),
            QSize(row.designedWidth, row.designedHeight),
            row.leftOffset,
            bottomMargin,
            topmost};
}

TileLook playerTileLook(int index)
{
    return lookOf(tile_table::PlayerTiles[index], tile_table::PlayerTileBottomMargin, true);
}

TileLook dvdTileLook(int index)
{
    return lookOf(tile_table::DvdTiles[index], tile_table::DvdTileBottomMargin, false);
}

}  // namespace korvel
