#include "platform/desktop/x11_error_trap.h"

#include <X11/Xlib.h>

namespace korvel {

namespace {

int g_errors = 0;

int countError(Display *, XErrorEvent *)
{
    ++g_errors;
    return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(_XDisplay *display)
    : display_(display),
      previous_(reinterpret_cast<void (*)()>(XSetErrorHandler(countError))),
      errorsBefore_(g_errors)
{
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Errors of requests still in flight must land here, not in the handler we put back.
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

bool X11ErrorTrap::failed()
{
    XSync(display_, False);
    return g_errors != errorsBefore_;
}

}  // namespace korvel
