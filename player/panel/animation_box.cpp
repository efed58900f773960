#include "player/panel/animation_box.h"

#include "framework/components/picture_clip.h"

#include <QPainter>

namespace korvel {

AnimationBox::AnimationBox(QWidget *parent, const QImage &strip) : QWidget(parent), strip_(strip)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AnimationBox::showCell(int index)
{
    const QImage cellPicture = pictureClipCell(strip_, index);
    if (cellPicture.isNull())
        return;
    cell_ = index;
    picture_ = cellPicture;
    update();
}

void AnimationBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
}

}  // namespace korvel
