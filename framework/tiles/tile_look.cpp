/*
 * Builds a look from a table row plus the caller's margin and topmost flag; the name "play" gives
 * "tiles/play.png" and "tiles/play_mask.bmp".
 */
#include "framework/tiles/tile_look.h"

namespace korvel {

TileLook tileLookOf(const tile_table::TileRow &row, int bottomMargin, bool topmost)
{
    const QString name = QString::fromLatin1(row.name);
    return {QStringLiteral("tiles/") + name + QStringLiteral(".png"),
            QStringLiteral("tiles/") + name + QStringLiteral("_mask.bmp"),
            QSize(row.designedWidth, row.designedHeight),
            row.leftOffset,
            bottomMargin,
            topmost};
}

}  // namespace korvel
