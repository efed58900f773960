#include "player/panel/display_strip.h"

#include "framework/skin/twips.h"

#include <QPainter>

namespace korvel {

DisplayStrip::DisplayStrip(QWidget *parent, const QColor &textColour) : QWidget(parent), textColour_(textColour)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(11);
    setFont(f);
}

void DisplayStrip::setText(const QString &text)
{
    if (text_ == text)
        return;
    text_ = text;
    update();
}

void DisplayStrip::setTextLeft(double twips, double topTwips)
{
    leftTwips_ = twips;
    topTwips_ = topTwips;
    update();
}

double DisplayStrip::textWidthTwips() const
{
    return pixelsToTwips(fontMetrics().horizontalAdvance(text_), logicalDpiX());
}

void DisplayStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(textColour_);
    const int x = twipsToPixels(leftTwips_, logicalDpiX());
    if (topTwips_ < 0)
        p.drawText(QRect(x, 0, 10000, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    else
        p.drawText(QRect(x, twipsToPixels(topTwips_, logicalDpiY()), 10000, height()), Qt::AlignLeft | Qt::AlignTop, text_);
}

}  // namespace korvel
