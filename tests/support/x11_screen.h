#pragma once
// What a person at the test's X server would see before acting: whether a window has been
// painted, what the screen shows, where the keyboard goes. Tests wait for these instead of
// pausing between mapping a window and using it.
#include <QImage>
#include <QRect>

struct _XDisplay;

namespace korvel::test {

// Whether the screen shows a painted picture in `area` (a window's place): skins, menus and text
// have many colours, a window not painted yet only its background.
bool showsPicture(_XDisplay *dpy, const QRect &area);

// What the screen shows in `area` (null when the display cannot be read).
QImage grabScreen(const QRect &area);

// Whether the keyboard focus is on top-level window `window` or inside it.
bool hasKeyboardFocus(unsigned long window);

}  // namespace korvel::test
