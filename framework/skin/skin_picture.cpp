#include "framework/skin/skin_picture.h"

#include "framework/skin/skin_file_decoder.h"
#include "framework/skin/skin_prefetch.h"

#include <QImageReader>
#include <QLocale>
#include <QResource>

namespace korvel {

static QString resourcePath(const QString &name)
{
    return QStringLiteral(":/skins/") + name;
}

static bool isBmp(const QString &name)
{
    return name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
}

// Read by Qt as the named format with no guessing: the reader then skips asking every image
// plug-in (each loaded from disk first) whether it knows the file.
static QImage readWithQt(const QString &name)
{
    QImageReader reader(resourcePath(name), isBmp(name) ? "bmp" : "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

static QString doubleSizeName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QImage decodeSkinPictureDirectly(const QString &name)
{
    // The C locale, not the system's: looking that up is no job for a thread running beside
    // the application's start.
    const QResource file(resourcePath(name), QLocale::c());
    if (!file.isValid())
        return {};
    const QByteArray bytes = file.uncompressedData();
    return isBmp(name) ? decodeSkinBmp(bytes) : decodeSkinPng(bytes);
}

// Decoded ahead when start-up listed it; else directly; else, for the kinds of file the direct
// decoder leaves, by Qt.
static QImage skinPicture(const QString &name)
{
    if (std::optional<QImage> ahead = SkinPrefetch::take(name))
        return *std::move(ahead);
    QImage direct = decodeSkinPictureDirectly(name);
    return direct.isNull() ? readWithQt(name) : direct;
}

QPixmap skinPixmap(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        QPixmap big = QPixmap::fromImage(skinPicture(doubleSizeName(name)));
        if (!big.isNull()) {
            SkinPrefetch::forget(name);
            big.setDevicePixelRatio(2.0);
            return big;
        }
    }
    return QPixmap::fromImage(skinPicture(name));
}

QImage skinImage(const QString &name)
{
    return skinPicture(name);
}

QImage skinMask(const QString &name)
{
    return skinPicture(name);
}

}  // namespace korvel
