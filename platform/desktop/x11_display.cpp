#include "platform/desktop/x11_display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <X11/Xlib.h>

namespace korvel {

X11Display::X11Display()
{
    // Qt's connection may only be used from the UI thread; anything else gets its own.
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread()) {
        if (auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>())
            display_ = x11->display();
    }
    if (!display_) {
        display_ = XOpenDisplay(nullptr);
        owned_ = display_ != nullptr;
    }
}

X11Display::~X11Display()
{
    if (owned_)
        XCloseDisplay(display_);
}

}  // namespace korvel
