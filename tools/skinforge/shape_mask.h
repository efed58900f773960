#pragma once
// Masks: the window's outline as a picture whose key colour (pure magenta, also pixel (0, 0))
// lies only outside the outline.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSize>

namespace korvel::forge {

inline const QColor KeyColour(255, 0, 255);

// The outline filled without antialiasing: a pixel belongs to the window when its centre lies
// inside the outline.
QImage maskFromOutline(QSize size, const QPainterPath &outline);

// Fills every window pixel of the mask (1x coordinates; the painter may be scaled), so a
// picture never shows the key colour inside the window.
void fillMaskArea(QPainter &painter, const QImage &mask, const QColor &colour);

}  // namespace korvel::forge
