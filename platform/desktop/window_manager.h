#pragma once
// Whether a window manager runs on the X server. Without one a window asked to come up minimized
// is shown all the same, yet Qt keeps calling it minimized; the programs then show it normally.
namespace korvel {

// True when the root window names a live window manager (_NET_SUPPORTING_WM_CHECK), or when
// this is not X11 at all (other platforms manage their windows).
bool windowManagerRunning();

}  // namespace korvel
