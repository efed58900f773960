#pragma once
// How Qt is to reach the screen, chosen before the application object exists.

namespace korvel {

// X11, through XWayland under Wayland: shaped windows, placement and the launcher's window
// lookup exist only there. Window contents go to the server as plain image requests rather
// than through shared memory. A value the user has set for either stays.
void chooseDisplayBackend();

}  // namespace korvel
