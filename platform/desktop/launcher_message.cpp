#include "platform/desktop/launcher_message.h"

#include "platform/desktop/x11_display.h"
#include "platform/desktop/x11_error_trap.h"

#include <X11/Xlib.h>

namespace korvel {

bool sendLauncherMessage(X11Window window)
{
    X11Display display;
    if (!display || window == 0)
        return false;
    Display *dpy = display.get();
    X11ErrorTrap trap(dpy);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = dpy;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, kLauncherNoticeAtom, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kLauncherNoticeCode;
    // An empty event mask sends it to the client that created the window, whatever it selected.
    const Status sent = XSendEvent(dpy, window, False, NoEventMask, &event);
    return sent != 0 && !trap.failed();  // failed() syncs: the notice is delivered on return
}

}  // namespace korvel
