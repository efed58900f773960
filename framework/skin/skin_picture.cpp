#include "framework/skin/skin_picture.h"

#include <QImageReader>

namespace korvel {

static QString resourcePath(const QString &name)
{
    return QStringLiteral(":/skins/") + name;
}

// Skin pictures are PNG or BMP, both read by Qt itself. Read as the named format with no
// guessing, the reader skips asking every image plug-in (each loaded from disk first) whether
// it knows the file, which would cost start-up its first picture.
static QImage readSkinFile(const QString &path, const QString &name)
{
    QImageReader reader(path, name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "bmp" : "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

static QString doubleSizeName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QPixmap skinPixmap(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        QPixmap big = QPixmap::fromImage(readSkinFile(resourcePath(doubleSizeName(name)), name));
        if (!big.isNull()) {
            big.setDevicePixelRatio(2.0);
            return big;
        }
    }
    return QPixmap::fromImage(readSkinFile(resourcePath(name), name));
}

QImage skinImage(const QString &name)
{
    return readSkinFile(resourcePath(name), name);
}

QImage skinMask(const QString &name)
{
    return readSkinFile(resourcePath(name), name);
}

}  // namespace korvel
