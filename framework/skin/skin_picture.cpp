#include "framework/skin/skin_picture.h"

namespace korvel {

static QString resourcePath(const QString &name)
{
    return QStringLiteral(":/skins/") + name;
}

static QString doubleSizeName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QPixmap skinPixmap(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        QPixmap big(resourcePath(doubleSizeName(name)));
        if (!big.isNull()) {
            big.setDevicePixelRatio(2.0);
            return big;
        }
    }
    return QPixmap(resourcePath(name));
}

QImage skinImage(const QString &name)
{
    return QImage(resourcePath(name));
}

QImage skinMask(const QString &name)
{
    return QImage(resourcePath(name));
}

}  // namespace korvel
