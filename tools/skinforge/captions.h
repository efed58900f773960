#pragma once
// Text on the pictures: every caption is set in WenQuanYi Micro Hei, antialiased.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

namespace korvel::forge {

// Loads the caption font from the system's font files; false when it is not installed.
bool loadCaptionFont();

// How captions come out. The pictures use the defaults; the check of the committed pictures
// draws them hidden (to tell the text's pixels from the rest, which must match exactly) and
// rendered, worded or placed otherwise (to prove which changes that check lets through).
struct CaptionStyle {
    bool shown = true;
    // Of the glyph images only: the layout keeps full hinting's advances.
    QFont::HintingPreference hinting = QFont::PreferFullHinting;
    QPointF offset{};                                   // added to every caption's place
    std::function<QString(const QString &)> reword{};  // when set, the text drawn for each caption
};
void setCaptionStyle(const CaptionStyle &style);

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
