/*
 * Builds closed outline paths, rounded boxes and concave corner pieces, for filling or clipping.
 */
#include "tools/skinforge/shapes.h"

namespace korvel::forge {

QPainterPath roundedRect(const QRectF &box, qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    QPainterPath path;
    const qreal l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    // Goes clockwise from the top left. Each arc lies in a square of twice its radius and sweeps
    // -90 degrees; a zero radius skips the arc and leaves a sharp corner.
    path.moveTo(l + topLeft, t);
    path.lineTo(r - topRight, t);
    if (topRight > 0)
        path.arcTo(QRectF(r - 2 * topRight, t, 2 * topRight, 2 * topRight), 90, -90);
    path.lineTo(r, b - bottomRight);
    if (bottomRight > 0)
        path.arcTo(QRectF(r - 2 * bottomRight, b - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0, -90);
    path.lineTo(l + bottomLeft, b);
    if (bottomLeft > 0)
        path.arcTo(QRectF(l, b - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    path.lineTo(l, t + topLeft);
    if (topLeft > 0)
        path.arcTo(QRectF(l, t, 2 * topLeft, 2 * topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath fillet(const QPointF &corner, qreal radius, int dx, int dy)
{
    QPainterPath square;
    // A negative dx or dy gives a negative size, which normalized() turns into a proper rectangle.
    square.addRect(QRectF(corner, QSizeF(dx * radius, dy * radius)).normalized());
    QPainterPath disc;
    disc.addEllipse(corner + QPointF(dx * radius, dy * radius), radius, radius);
    // Removing the disc leaves the sliver next to the corner.
    return square.subtracted(disc);
}

}  // namespace korvel::forge
