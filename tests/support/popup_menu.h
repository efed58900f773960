#pragma once
// Finding a program's pop-up menu on the test's X server, as a person sees it open at the pointer.
#include <QRect>

namespace korvel::test {

// The screen rectangle of the menu that popped up at the pointer (an override-redirect window
// touching it, not a tooltip); empty when none came up in time.
QRect waitForPopupMenu(int timeoutMs = 10000);

}  // namespace korvel::test
