#include "framework/tiles/tile_look.h"

#include <iterator>

namespace korvel {

static TileLook lookOf(const tile_specs::TileSpec &spec, int bottomMargin, bool topmost)
{
    const QString name = QString::fromLatin1(spec.name);
    return {QStringLiteral("tiles/") + name + QStringLiteral(".png"),
            QStringLiteral("tiles/") + name + QStringLiteral("_mask.bmp"),
            QSize(spec.designedWidth, spec.designedHeight),
            spec.leftOffset,
            bottomMargin,
            topmost};
}

TileLook playerTileLook(int index)
{
    return lookOf(tile_specs::PlayerTiles[index], tile_specs::PlayerTileBottomMargin, true);
}

TileLook dvdTileLook(int index)
{
    return lookOf(tile_specs::DvdTiles[index], tile_specs::DvdTileBottomMargin, false);
}

}  // namespace korvel
