#pragma once
// The message that tells the companion launcher window a program has ended.
#include "platform/desktop/x11_window_lookup.h"

namespace korvel {

// Window message 2025 of the launcher protocol.
constexpr long kLauncherNoticeCode = 2025;
// The message type it travels under.
inline constexpr char kLauncherNoticeAtom[] = "KORVEL_LAUNCHER_NOTICE";

// Sends `window` a ClientMessage (format 32, type KORVEL_LAUNCHER_NOTICE, data.l[0] = 2025, the
// rest 0) and waits until the X server has delivered it. False when it could not be sent.
bool sendLauncherMessage(X11Window window);

}  // namespace korvel
