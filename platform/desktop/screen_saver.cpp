#include "platform/desktop/screen_saver.h"

#include "platform/desktop/x11_display.h"
#include "platform/desktop/x11_error_trap.h"

#include <QCoreApplication>

#include <X11/Xlib.h>

namespace korvel {

ScreenSaver::~ScreenSaver()
{
    restore();
}

bool ScreenSaver::suppress()
{
    if (remembered_)
        return true;
    X11Display display;
    if (!display)
        return false;
    Display *dpy = display.get();
    X11ErrorTrap trap(dpy);
    Settings s;
    XGetScreenSaver(dpy, &s.timeout, &s.interval, &s.preferBlanking, &s.allowExposures);
    XSetScreenSaver(dpy, 0, s.interval, s.preferBlanking, s.allowExposures);
    XFlush(dpy);
    if (trap.failed())
        return false;
    remembered_ = s;
    inhibit_.hold(QCoreApplication::applicationName(), QStringLiteral("Playing video"));
    return true;
}

bool ScreenSaver::restore()
{
    if (!remembered_)
        return false;
    inhibit_.release();
    X11Display display;
    if (!display)
        return false;
    Display *dpy = display.get();
    X11ErrorTrap trap(dpy);
    // The timeout is the X session's, not ours: another program or the user may have set one
    // since. Only the 0 we set is replaced; the grab keeps anyone from changing it in between.
    XGrabServer(dpy);
    Settings now;
    XGetScreenSaver(dpy, &now.timeout, &now.interval, &now.preferBlanking, &now.allowExposures);
    if (now.timeout == 0) {
        const Settings s = *remembered_;
        XSetScreenSaver(dpy, s.timeout, s.interval, s.preferBlanking, s.allowExposures);
    }
    XUngrabServer(dpy);
    XFlush(dpy);
    if (trap.failed())
        return false;
    remembered_.reset();
    return true;
}

std::shared_ptr<void> holdScreenSaverOff()
{
    auto saver = std::make_shared<ScreenSaver>();
    saver->suppress();
    return saver;  // restored when the last holder lets go
}

}  // namespace korvel
