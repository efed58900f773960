#pragma once
// A text on a skin (times, numbers, counts): one small font in the skin's colour, sized to its
// text, never taking the mouse, so the zones and buttons under it stay live.
#include <QColor>
#include <QLabel>

namespace korvel {

// When a text takes its font. The first font given loads the font configuration, which takes
// longer than the rest of a window: texts made before their window first shows can take theirs
// just after it has, so the window reaches the screen first.
enum class SkinTextFont { Now, AfterWindowShows };

QLabel *makeSkinText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial,
                     const QColor &colour, SkinTextFont font = SkinTextFont::Now);
// Sets the text and keeps the label sized to it; the same text changes nothing.
void setSkinText(QLabel *label, const QString &text);

}  // namespace korvel
