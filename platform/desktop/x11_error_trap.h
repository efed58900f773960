#pragma once
// Collects X errors caused by our own requests (a window that vanished while we looked at it)
// instead of letting Xlib's default handler end the program. UI thread only.
struct _XDisplay;

namespace korvel {

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(_XDisplay *display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap &) = delete;
    X11ErrorTrap &operator=(const X11ErrorTrap &) = delete;

    // Waits until the server has handled every request sent so far; true when any failed.
    bool failed();

private:
    _XDisplay *display_;
    void (*previous_)() = nullptr;  // the handler to put back, kept opaque to spare Xlib here
    int errorsBefore_ = 0;
};

}  // namespace korvel
