/*
 * Renders paint functions at both sizes, keeps the results in a list and, when a folder is set,
 * writes them to disk. picture(), crop() and mask() each fill a Picture and pass it to store(),
 * which writes through save(). A failure does not stop the run: it prints a line and clears ok_,
 * which never turns true again, so asking ok() once at the end is enough.
 */
#include "tools/skinforge/forge_output.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "tools/skinforge/bmp_writer.h"

namespace korvel::forge {

ForgeOutput::ForgeOutput(QString folder) : folder_(std::move(folder)) {}

// Reads the lines as QRgb, so the image must be in a 32-bit format; render() converts to ARGB32
// first.
static bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

QImage ForgeOutput::render(QSize size, int scale, const PaintFn &paint, QColor fill)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    {
        // The inner block ends the painter before the image is converted and replaced, since a
        // QPainter must not outlive the device it paints on.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        paint(painter);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Opaque pictures are stored without alpha so the windows paint them as plain bitmaps.
    if (isOpaque(image))
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

QString ForgeOutput::doubledName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

void ForgeOutput::picture(const QString &name, QSize size, const PaintFn &paint, QColor fill)
{
    Picture picture;
    picture.name = name;
    picture.normal = render(size, 1, paint, fill);
    picture.doubled = render(size, 2, paint, fill);
    store(std::move(picture));
}

void ForgeOutput::crop(const QString &name, const QString &from, const QRect &rect)
{
    // The pointer leads into pictures_, and store() may move that list's elements, so both cuts
    // are taken before the new picture is stored.
    const Picture *source = find(from);
    if (!source) {
        std::fprintf(stderr, "skinforge: %s is cut from %s, which was not drawn\n", qPrintable(name),
                     qPrintable(from));
        ok_ = false;
        return;
    }
    Picture picture;
    picture.name = name;
    picture.normal = source->normal.copy(rect);
    picture.doubled = source->doubled.copy(QRect(rect.topLeft() * 2, rect.size() * 2));
    store(std::move(picture));
}

void ForgeOutput::mask(const QString &name, const QImage &mask)
{
    Picture picture;
    picture.name = name;
    picture.normal = mask.convertToFormat(QImage::Format_RGB32);
    picture.isMask = true;
    store(std::move(picture));
}

const Picture *ForgeOutput::find(const QString &name) const
{
    for (const Picture &picture : pictures_) {
        if (picture.name == name)
            return &picture;
    }
    return nullptr;
}

void ForgeOutput::store(Picture picture)
{
    if (!folder_.isEmpty()) {
        if (picture.isMask) {
            // save() stands on the left so that it still runs after an earlier failure; with ok_
            // first it would be skipped.
            ok_ = save(picture.name, picture.normal) && ok_;
        } else {
            ok_ = save(picture.name, picture.normal) && ok_;
            ok_ = save(doubledName(picture.name), picture.doubled) && ok_;
        }
    }
    pictures_.push_back(std::move(picture));
}

bool ForgeOutput::save(const QString &name, const QImage &image)
{
    const QString path = folder_ + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one only on commit(), so a failed
    // write leaves the previous picture as it was.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        if (name.endsWith(QLatin1String(".bmp")))
            written = writeBmp24(file, image);
        else
            written = image.save(&file, "PNG");
        written = written && file.commit();
    }
    if (!written)
        std::fprintf(stderr, "skinforge: cannot write %s\n", qPrintable(path));
    return written;
}

}  // namespace korvel::forge
