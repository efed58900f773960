#pragma once
// A text on a skin (times, numbers, counts): one small font in the skin's colour, sized to its
// text, never taking the mouse, so the zones and buttons under it stay live.
#include <QColor>
#include <QLabel>

namespace korvel {

QLabel *makeSkinText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial,
                     const QColor &colour);
// Sets the text and keeps the label sized to it; the same text changes nothing.
void setSkinText(QLabel *label, const QString &text);

}  // namespace korvel
