#pragma once
// The building blocks of the skins: brushed metal bodies, bevels, raised and pressed buttons,
// recessed wells and display glass. All work in 1x pixel coordinates through a scaled painter.
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "tools/skinforge/palette.h"

namespace korvel::forge {

// Brushed metal filling `shape`: a vertical gradient with fine horizontal grain. The grain is
// a pure function of `seed` and the row, so the output never changes between runs.
void fillBrushedMetal(QPainter &painter, const QPainterPath &shape, const Palette &palette, quint32 seed);

// Light along the upper edges and shadow along the lower edges inside `shape`, and a dark rim.
void drawBevel(QPainter &painter, const QPainterPath &shape, const Palette &palette, qreal strength = 1.0);

// A button standing out of the metal, or pushed in and lit.
void drawRaisedButton(QPainter &painter, const QRectF &box, qreal radius, const Palette &palette, bool pressed);

// A round button (ellipse in `box`).
void drawRoundButton(QPainter &painter, const QRectF &box, const Palette &palette, bool pressed);

// A recessed plate in the metal (darker, shadow at the top edge, light at the bottom edge).
void drawWell(QPainter &painter, const QRectF &box, qreal radius, const Palette &palette);

// Display glass: nearly black with a faint reflection across its upper half.
void drawGlass(QPainter &painter, const QRectF &box, qreal radius, const Palette &palette);

// A long narrow groove (seek bars, slider tracks).
void drawGroove(QPainter &painter, const QRectF &box, const Palette &palette);

// A small screw head.
void drawScrew(QPainter &painter, const QPointF &centre, qreal radius, const Palette &palette);

// The lit segment of a level display.
void drawLevelSegment(QPainter &painter, const QRectF &box, const QColor &color, bool lit);

// Colour blend: `t` = 0 gives a, 1 gives b.
QColor mix(const QColor &a, const QColor &b, qreal t);

// A pseudo-random value in 0..1 from two integers (stable across runs and machines).
qreal noise(quint32 a, quint32 b);

}  // namespace korvel::forge
