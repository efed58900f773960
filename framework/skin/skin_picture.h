#pragma once
// Skin pictures compiled in under ":/skins/". Each visible picture also exists at twice the size
// ("name@2x.png"), used where Qt scales by 2 so the skins stay sharp; masks are pixel-exact and
// exist once.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace korvel {

// A visible picture, e.g. "panel1/normal.png"; its device pixel ratio is set so it paints at its
// 1x size. A null pixmap when missing.
QPixmap skinPixmap(const QString &name, qreal devicePixelRatio);
// The same at 1x as an image (for pressed-look copies and strips).
QImage skinImage(const QString &name);
// A mask picture, e.g. "panel1/mask.bmp".
QImage skinMask(const QString &name);
// The picture decoded now by the direct decoder, as the readers above do first: safe on any
// thread, also before the application object exists; a null image for a missing picture or a
// kind of file only Qt's readers take.
QImage decodeSkinPictureDirectly(const QString &name);

}  // namespace korvel
