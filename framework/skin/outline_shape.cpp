/*
 * Draws a one-pixel border, rounded or square, that stays hidden until its owner shows it.
 */
#include "framework/skin/outline_shape.h"

#include <QPainter>

namespace korvel {

OutlineShape::OutlineShape(QWidget *parent, const QRect &geometry, const QColor &border, bool rounded)
    : QWidget(parent), border_(border), rounded_(rounded)
{
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void OutlineShape::setBorderColor(const QColor &color)
{
    if (border_ == color)
        return;
    border_ = color;
    update();
}

void OutlineShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, rounded_);
    p.setPen(QPen(border_, 1));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so a half-pixel inset keeps the whole stroke inside: a
    // 20-pixel width is drawn from 0.5 to 19.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (rounded_)
        p.drawRoundedRect(r, 4, 4);
    else
        p.drawRect(r);
}

}  // namespace korvel
