/*
 * Cuts a picture strip into cells up front and paints the one chosen by showCell(), or plain black
 * until a first choice is made.
 */
#include "player/panel/animation_box.h"

#include "framework/components/picture_clip.h"

#include <QPainter>

namespace korvel {

AnimationBox::AnimationBox(QWidget *parent, const QImage &strip) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Cut once: the animation steps eleven times a second.
    for (int i = 0;; ++i) {
        const QImage cell = pictureClipCell(strip, i);
        if (cell.isNull())
            break;
        cells_.append(QPixmap::fromImage(cell));
    }
}

void AnimationBox::showCell(int index)
{
    // An index outside the strip keeps the current cell, so paintEvent() can index the list
    // without checking its upper end.
    if (index < 0 || index >= cells_.size())
        return;
    cell_ = index;
    update();
}

void AnimationBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (cell_ >= 0)
        p.drawPixmap(0, 0, cells_.at(cell_));
}

}  // namespace korvel
