#include "framework/skin/skin_file_decoder.h"

#include <QtEndian>

#include <cstdlib>
#include <limits>

#include <png.h>

namespace korvel {

QImage decodeSkinPng(const QByteArray &data)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.constData(), size_t(data.size())))
        return {};
    // Only 8-bit colour files map one to one onto Qt's 32-bit formats; the rest go to Qt, which
    // keeps their palettes and grey levels as its own formats.
    const png_uint_32 kind = png.format & ~png_uint_32(PNG_FORMAT_FLAG_ALPHA);
    if (kind != PNG_FORMAT_RGB) {
        png_image_free(&png);
        return {};
    }
    const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
    QImage image(int(png.width), int(png.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return {};
    }
    // Qt's 32-bit pixels are 0xAARRGGBB words: B, G, R, A in memory on a little-endian machine.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (!png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr))
        return {};
    return image;
}

QImage decodeSkinBmp(const QByteArray &data)
{
    constexpr qsizetype FileHeader = 14;
    constexpr qsizetype InfoHeader = 40;
    if (data.size() < FileHeader + InfoHeader || !data.startsWith("BM"))
        return {};
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    const qint32 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint32 height = qFromLittleEndian<qint32>(bytes + 22);
    const quint16 planes = qFromLittleEndian<quint16>(bytes + 26);
    const quint16 bits = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    if (infoSize < InfoHeader || planes != 1 || bits != 24 || compression != 0 || width <= 0 || height == 0
        || height == std::numeric_limits<qint32>::min() || width > 32768 || std::abs(height) > 32768)
        return {};
    const int rows = std::abs(height);
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (pixelsAt < FileHeader + infoSize || qsizetype(pixelsAt) + stride * rows > data.size())
        return {};
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Rows run bottom to top unless the height is negative.
    for (int y = 0; y < rows; ++y) {
        const uchar *in = bytes + pixelsAt + stride * (height > 0 ? rows - 1 - y : y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

}  // namespace korvel
