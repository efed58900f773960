#pragma once
// Finding another program's top-level window by its title on X11, as the launcher notice needs.
#include <QString>

namespace korvel {

using X11Window = unsigned long;

// A top-level client window whose _NET_WM_NAME (UTF-8) or WM_NAME is exactly `title`, of any
// class, mapped or not; the topmost when there are several. 0 when none or no X server.
X11Window findTopLevelWindowByTitle(const QString &title);

}  // namespace korvel
