#pragma once
// A direct decoder for the two kinds of file the skins are drawn in: 8-bit RGB or RGBA PNG and
// uncompressed 24-bit BMP. It gives the same image Qt's own readers give, needs no application
// object and no image plug-ins, so it may run on any thread at any time, also before Qt starts.
#include <QByteArray>
#include <QImage>

namespace korvel {

// The picture in `data` as QImage::Format_RGB32 (no alpha) or Format_ARGB32; a null image when
// the file is of another kind (palette, grey, 16-bit, compressed BMP, ...) or damaged, which the
// caller then hands to Qt.
QImage decodeSkinPng(const QByteArray &data);
QImage decodeSkinBmp(const QByteArray &data);

}  // namespace korvel
