#pragma once
// A cell of a one-row strip of equal cells.
#include <QImage>

namespace korvel {

// Cell `index` (0-based) of a strip of `cells` equal cells; a null image for an index out of range.
QImage pictureClipCell(const QImage &strip, int index, int cells = 6);

}  // namespace korvel
