/*
 * Holds both ends of a helper program: startX11TestWindow runs in the test, runX11TestWindow in
 * the child it starts. The child creates, titles and maps its window, then reports the id on
 * stdout, which the test reads as the sign that the window exists. After that the child either
 * serves one message and one clipboard request or stays until its stdin closes.
 */
#include "tests/support/x11_test_window.h"

#include "tests/support/child_process.h"

#include <QDeadlineTimer>

#include <cstdio>
#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace korvel::test {

namespace {

// Next event of `type`, waiting at most `ms`.
bool waitForEvent(Display *dpy, int type, int ms, XEvent *event)
{
    const QDeadlineTimer deadline(ms);
    while (true) {
        // Empty Xlib's own queue before sleeping: events already read from the socket no longer
        // make it readable, so poll() could sleep while one waits. Events of other types are
        // dropped.
        while (XPending(dpy) > 0) {
            XNextEvent(dpy, event);
            if (event->type == type)
                return true;
        }
        // Computed anew each round, so unrelated events do not extend the wait.
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        ::poll(&fd, 1, int(left));
    }
}

// Both and Framed pass both tests and get both properties.
void setTitle(Display *dpy, Window w, TitleStyle style, const QByteArray &title)
{
    if (style != TitleStyle::NetWmNameOnly)
        XStoreName(dpy, w, title.constData());
    if (style != TitleStyle::WmNameOnly) {
        XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False),
                        XInternAtom(dpy, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(title.constData()), int(title.size()));
    }
}

void listen(Display *dpy, Window client, int ms)
{
    XEvent event;
    // ClientMessage and SelectionNotify have no event mask, so the window needs no XSelectInput
    // call.
    if (!waitForEvent(dpy, ClientMessage, ms, &event)) {
        std::printf("no message\n");
        return;
    }
    char *type = XGetAtomName(dpy, event.xclient.message_type);
    const long *l = event.xclient.data.l;
    std::printf("message %s %d %ld %ld %ld %ld %ld\n", type, event.xclient.format, l[0], l[1], l[2],
                l[3], l[4]);
    XFree(type);
    // Output to a pipe is buffered in blocks; without the flush the test would not see this line
    // while the clipboard exchange is still running.
    std::fflush(stdout);

    const Atom target = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom property = XInternAtom(dpy, "KORVEL_TEST_CLIPBOARD", False);
    // The clipboard's owner stores the text in `property` on the client window and then answers
    // with SelectionNotify.
    XConvertSelection(dpy, XInternAtom(dpy, "CLIPBOARD", False), target, property, client, CurrentTime);
    XFlush(dpy);
    if (!waitForEvent(dpy, SelectionNotify, 3000, &event)) {
        std::printf("clipboard timeout\n");
        return;
    }
    // None means that the selection has no owner or that the owner cannot supply UTF8_STRING.
    if (event.xselection.property == None) {
        std::printf("clipboard refused\n");
        return;
    }
    Atom type2 = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // 1024 units of 32 bits cap the text at 4096 bytes. True deletes the property once it has been
    // read to its end.
    XGetWindowProperty(dpy, client, property, 0, 1024, True, AnyPropertyType, &type2, &format, &count,
                       &after, &data);
    std::printf("clipboard %.*s\n", int(count), data ? reinterpret_cast<const char *>(data) : "");
    if (data)
        XFree(data);
}

}  // namespace

int runX11TestWindow(const QStringList &args)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::printf("no display\n");
        return 2;
    }
    const auto style = static_cast<TitleStyle>(args.at(0).toInt());
    const QByteArray title = args.at(1).toUtf8();
    const int listenMs = args.at(2).toInt();

    const Window root = DefaultRootWindow(dpy);
    const Window outer = XCreateSimpleWindow(dpy, root, 10, 10, 120, 80, 0, 0, 0);
    Window client = outer;
    if (style == TitleStyle::Framed) {
        client = XCreateSimpleWindow(dpy, outer, 0, 0, 120, 80, 0, 0, 0);
        const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
        // Format 32 data is passed to Xlib as an array of long, even where long has 64 bits.
        const long state[2] = {1, None};  // NormalState, no icon
        XChangeProperty(dpy, client, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(state), 2);
        XMapWindow(dpy, client);
    }
    setTitle(dpy, client, style, title);
    XMapWindow(dpy, outer);
    // Makes the server process the requests above before the id is printed, so the test can look
    // the window up as soon as it reads the line.
    XSync(dpy, False);
    std::printf("ready %lu\n", client);
    std::fflush(stdout);

    if (listenMs > 0) {
        listen(dpy, client, listenMs);
    } else {
        while (std::getchar() != EOF) {
        }
    }
    XCloseDisplay(dpy);
    return 0;
}

unsigned long startX11TestWindow(QProcess &process, TitleStyle style, const QString &title,
                                 int listenMs)
{
    startChild(process, QStringLiteral("x11-test-window"),
               {QString::number(int(style)), title, QString::number(listenMs)});
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Checked before the process state, so a line from a child that has already exited is
        // still read. The first line decides: "no display" gives 0.
        if (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("ready "))
                return line.mid(6).toULong();
            return 0;
        }
        if (process.state() == QProcess::NotRunning)
            return 0;
        process.waitForReadyRead(100);
    }
    return 0;
}

}  // namespace korvel::test
