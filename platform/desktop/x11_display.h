#pragma once
// The X11 connection for our few Xlib calls: the one Qt already holds when the program runs on
// xcb, otherwise a connection of our own to $DISPLAY, closed again when this object goes.
// Null when there is no X server to talk to.
struct _XDisplay;

namespace korvel {

class X11Display {
public:
    X11Display();
    ~X11Display();
    X11Display(const X11Display &) = delete;
    X11Display &operator=(const X11Display &) = delete;

    _XDisplay *get() const { return display_; }
    explicit operator bool() const { return display_ != nullptr; }

private:
    _XDisplay *display_ = nullptr;
    bool owned_ = false;
};

}  // namespace korvel
