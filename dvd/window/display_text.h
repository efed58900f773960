#pragma once
// A text of the DVD window's displays (times and numbers): light blue on the display strip and the
// main tool bar, sized to its text, never taking the mouse.
#include <QLabel>

namespace korvel {

QLabel *makeDisplayText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial);
// Sets the text and keeps the label sized to it.
void setDisplayText(QLabel *label, const QString &text);

}  // namespace korvel
