#pragma once
// A text on a skin (times, numbers, counts): one small font in the skin's colour, sized to its
// text, never taking the mouse, so the zones and buttons under it stay live.
#include <QColor>
#include <QLabel>

namespace korvel {

// When a text takes its words, font and colour. A label given words or a look of its own
// before its window first shows makes that show far slower (the accessibility bridge starts for
// the words, the font configuration loads for the look): a text made for after the window
// shows is a bare label until then, and takes all three on the turn of the event loop after
// its window's first picture, so the skin reaches the screen first.
enum class SkinTextTiming { Now, AfterWindowShows };

QLabel *makeSkinText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial,
                     const QColor &colour, SkinTextTiming timing = SkinTextTiming::Now);
// Sets the text and keeps the label sized to it; the same text changes nothing. A text still
// waiting for its window keeps the words for then.
void setSkinText(QLabel *label, const QString &text);
// The words a skin text shows, or will show once its window is up.
QString skinText(const QLabel *label);

}  // namespace korvel
