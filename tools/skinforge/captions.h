#pragma once
// Text on the pictures: every caption is set in WenQuanYi Micro Hei, antialiased.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace korvel::forge {

// Loads the caption font from the system's font files; false when it is not installed.
bool loadCaptionFont();

QFont captionFont(qreal pixelSize, bool bold = false);

void drawCaption(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                 const QColor &color, int flags = Qt::AlignCenter, bool bold = false);

// A caption cut into the metal: a dark line above and a light line below the letters.
void drawEngraved(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                  const QColor &color, int flags = Qt::AlignCenter, bool bold = false);

// A caption that glows like a lit display segment.
void drawLitCaption(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                    const QColor &color, int flags = Qt::AlignCenter, bool bold = false);

// The caption as a path (for logos filled with gradients).
QPainterPath captionPath(const QString &text, qreal pixelSize, bool bold, const QPointF &baseline);

}  // namespace korvel::forge
