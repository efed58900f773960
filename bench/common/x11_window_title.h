#pragma once
// The title a top-level X window shows (_NET_WM_NAME, else WM_NAME), for benchmarks that find a
// program's windows by title; "" when it has none.
#include <X11/Xlib.h>

#include <string>

namespace korvel::bench {

std::string windowTitle(Display *dpy, Window w);

}  // namespace korvel::bench
