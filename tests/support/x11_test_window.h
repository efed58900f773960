#pragma once
// A plain Xlib window in a child process, standing in for another program's window such as the
// launcher "Autorun". Register it in a test program with KORVEL_TEST_CHILD_MAIN and start it
// with startX11TestWindow. It prints "ready <window id>", then either waits until its stdin
// closes, or listens for one ClientMessage, prints "message <type> <format> <l0> ... <l4>", asks
// for the CLIPBOARD as UTF-8 text the way a launcher does and prints "clipboard <text>" (or
// "no message", "clipboard refused", "clipboard timeout").
#include <QProcess>
#include <QString>
#include <QStringList>

namespace korvel::test {

// How the title is carried: both properties, WM_NAME only, _NET_WM_NAME only, or on a client
// window (with WM_STATE) inside an untitled frame, as a reparenting window manager arranges it.
enum class TitleStyle { Both, WmNameOnly, NetWmNameOnly, Framed };

// args: style, title, listen milliseconds (0: do not listen, wait for stdin to close).
int runX11TestWindow(const QStringList &args);

// Starts the child registered as "x11-test-window"; returns the window id it reported, or 0.
unsigned long startX11TestWindow(QProcess &process, TitleStyle style, const QString &title,
                                 int listenMs);

}  // namespace korvel::test
