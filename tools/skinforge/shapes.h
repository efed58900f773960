#pragma once
// Path helpers for outlines.
#include <QPainterPath>
#include <QRectF>

namespace korvel::forge {

// A rectangle with its own radius at each corner.
QPainterPath roundedRect(const QRectF &box, qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);

// A concave fillet that joins two edges meeting at `corner`; (dx, dy) points from the corner
// into the filled quarter (each +1 or -1).
QPainterPath fillet(const QPointF &corner, qreal radius, int dx, int dy);

}  // namespace korvel::forge
