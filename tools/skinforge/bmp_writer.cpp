/*
 * Builds a 24-bit bitmap in memory, a 54-byte header followed by the pixel rows, and hands it to
 * the device in a single write.
 */
#include "tools/skinforge/bmp_writer.h"

#include <QByteArray>
#include <QtEndian>

namespace korvel::forge {

static void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    // Fixes the byte order in the file whatever the host uses.
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

static void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

bool writeBmp24(QIODevice &device, const QImage &source)
{
    // Gives four bytes per pixel, so each scan line can be read as QRgb below; alpha is not
    // written.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // For example, 5 pixels take 15 bytes and are padded to 16, while 4 pixels take 12 and need
    // none.
    const int rowBytes = (width * 3 + 3) & ~3;  // rows are padded to four bytes
    const quint32 headerBytes = 14 + 40;
    const quint32 pixelBytes = static_cast<quint32>(rowBytes) * static_cast<quint32>(height);

    QByteArray out;
    out.reserve(static_cast<int>(headerBytes + pixelBytes));
    out.append("BM", 2);
    put32(out, headerBytes + pixelBytes);
    put32(out, 0);
    put32(out, headerBytes);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, static_cast<quint32>(width));
    put32(out, static_cast<quint32>(height));  // positive: rows bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // BI_RGB, uncompressed
    put32(out, pixelBytes);
    put32(out, 3780);  // 96 dpi
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);

    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // The zero fill also supplies the padding bytes at the end of the row.
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<char>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
        out.append(row);
    }
    // A short write counts as failure, as does the -1 of an error.
    return device.write(out) == out.size();
}

}  // namespace korvel::forge
