/*
 * Cuts a cell at a width rounded down to whole pixels: a 100-pixel strip of six gives 16-pixel
 * cells, leaving 4 columns over.
 */
#include "framework/components/picture_clip.h"

namespace korvel {

QImage pictureClipCell(const QImage &strip, int index, int cells)
{
    if (strip.isNull() || cells <= 0 || index < 0 || index >= cells)
        return {};
    const int w = strip.width() / cells;
    return strip.copy(index * w, 0, w, strip.height());
}

}  // namespace korvel
