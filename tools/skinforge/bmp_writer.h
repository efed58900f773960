#pragma once
// Masks are stored as uncompressed 24-bit Windows bitmaps.
#include <QIODevice>
#include <QImage>

namespace korvel::forge {

bool writeBmp24(QIODevice &device, const QImage &image);

}  // namespace korvel::forge
