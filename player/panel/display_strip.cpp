/*
 * Draws one line of text at a movable position on black. setText() renders the line into a pixmap,
 * setTextLeft() only stores a place in twips, and paintEvent() converts that place to pixels and
 * copies the pixmap there, so scrolling never lays out text again.
 */
#include "player/panel/display_strip.h"

#include "framework/skin/twips.h"

#include <QPainter>

#include <algorithm>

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
    // Shaped once here, not at every scroll step: the strip repaints eleven times a second.
    const QFontMetrics metrics = fontMetrics();
    textWidthPx_ = metrics.horizontalAdvance(text_);
    const qreal dpr = devicePixelRatioF();
    // Empty text measures 0 wide; at least 1 keeps the pixmap valid for the painter below.
    line_ = QPixmap(QSize(std::max(1, textWidthPx_), std::max(1, metrics.height())) * dpr);
    line_.setDevicePixelRatio(dpr);
    line_.fill(Qt::transparent);
    QPainter p(&line_);
    p.setFont(font());
    p.setPen(textColour_);
    p.drawText(QPointF(0, metrics.ascent()), text_);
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
    return pixelsToTwips(textWidthPx_, logicalDpiX());
}

void DisplayStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (text_.isEmpty())
        return;
    const int x = twipsToPixels(leftTwips_, logicalDpiX());
    // The pixmap counts device pixels: 28 of them at a ratio of 2 make a 14 pixel line. A negative
    // top centres it, so in a 20 pixel strip y is 3.
    const int lineHeight = static_cast<int>(line_.height() / line_.devicePixelRatio());
    const int y = topTwips_ < 0 ? (height() - lineHeight) / 2 : twipsToPixels(topTwips_, logicalDpiY());
    p.drawPixmap(x, y, line_);
}

}  // namespace korvel
