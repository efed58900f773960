/*
 * Converts between outlines and masks: one function paints an outline into a mask, the other
 * paints a mask's window pixels with a colour.
 */
#include "tools/skinforge/shape_mask.h"

namespace korvel::forge {

QImage maskFromOutline(QSize size, const QPainterPath &outline)
{
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(KeyColour);
    QPainter painter(&mask);
    // Blended edge pixels would differ from the key colour and wrongly count as window.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(outline, QColor(0, 0, 0));
    painter.end();
    return mask;
}

void fillMaskArea(QPainter &painter, const QImage &mask, const QColor &colour)
{
    // The key is read from the corner, so an outline must leave pixel (0, 0) free.
    const QRgb key = mask.pixel(0, 0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Adjoining window pixels become one rectangle per run.
    for (int y = 0; y < mask.height(); ++y) {
        int x = 0;
        while (x < mask.width()) {
            if (mask.pixel(x, y) == key) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && mask.pixel(x, y) != key)
                ++x;
            painter.fillRect(QRect(start, y, x - start, 1), colour);
        }
    }
    painter.restore();
}

}  // namespace korvel::forge
