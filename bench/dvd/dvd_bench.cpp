// What the DVD figures of bench/run_dvd_bench.sh need besides the programs measured.
//   bench_dvd disc
//       makes the DVD the end-to-end tests play (a root menu whose lower button plays title 2,
//       a 6 s title of colour bars) and prints the folder holding its VIDEO_TS.
//   bench_dvd second-title
//       started next to velmo-dvd (as its parent's other child, or by a shell that then becomes
//       velmo-dvd): drives the disc menu to title 2 with the window's own zones, as a person
//       would, and checks the title's colour bars show. When title 2 cannot be reached, or
//       another title plays, it ends its parent, if that is velmo-dvd, so no figure is taken
//       of the wrong title. Exit status 0 once title 2 shows.
#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "tests/support/dvd_fixture.h"
#include "tests/support/orlena_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace {

using korvel::test::PanelWindow;

// Zones of the bottom strip.
constexpr int kMenuDownZone = 24;  // 下按钮
constexpr int kActivateZone = 26;  // 激活

// Where the disc's 720 x 480 picture (4:3) lies in the window: fitted into the video area,
// centred, as the window shows it.
QRectF pictureInWindow()
{
    const QRectF area(QPointF(korvel::dvd_layout::VideoArea.topLeft()) / 15.0,
                      QSizeF(korvel::dvd_layout::VideoArea.size()) / 15.0);
    QSizeF size(area.width(), area.width() * 3 / 4);
    if (size.height() > area.height())
        size = QSizeF(area.height() * 4 / 3, area.height());
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// A point of the disc's picture (720 x 480 coordinates), on the screen.
QPoint onScreen(const PanelWindow &window, QPointF picture)
{
    const QRectF p = pictureInWindow();
    return window.geometry.topLeft() +
           QPointF(p.left() + picture.x() * p.width() / 720, p.top() + picture.y() * p.height() / 480).toPoint();
}

// The centres of the menu's two buttons, as the DVD fixture draws them.
constexpr QPointF kUpperButton{250, 180};
constexpr QPointF kLowerButton{250, 300};

// One screen pixel (what is shown there, whichever window it belongs to).
QRgb screenPixel(Display *dpy, QPoint at)
{
    QRgb rgb = 0;
    if (XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), at.x(), at.y(), 1, 1, AllPlanes, ZPixmap)) {
        rgb = static_cast<QRgb>(XGetPixel(img, 0, 0) & 0xFFFFFF);
        XDestroyImage(img);
    }
    return rgb;
}

// A colour by its channels, each bright (1), dark (0) or neither (-1): "110" is yellow.
bool looks(QRgb c, const char *rgb)
{
    const int channels[] = {qRed(c), qGreen(c), qBlue(c)};
    for (int i = 0; i < 3; ++i) {
        const bool bright = channels[i] > 150, dark = channels[i] < 70;
        if (rgb[i] == '1' ? !bright : !dark)
            return false;
    }
    return true;
}

enum class Shown { Other, MenuUpperSelected, MenuLowerSelected, ColourBars };

// What the video area shows: the fixture's menu (its selected button red, the other white) or
// title 2's colour bars (grey, yellow, cyan, green, magenta, red, blue across its upper part).
Shown shown(Display *dpy, const PanelWindow &window)
{
    const QRgb upper = screenPixel(dpy, onScreen(window, kUpperButton));
    const QRgb lower = screenPixel(dpy, onScreen(window, kLowerButton));
    if (looks(upper, "100") && looks(lower, "111"))
        return Shown::MenuUpperSelected;
    if (looks(upper, "111") && looks(lower, "100"))
        return Shown::MenuLowerSelected;
    static const char *const bars[] = {"111", "110", "011", "010", "101", "100", "001"};
    for (int i = 0; i < 7; ++i) {
        if (!looks(screenPixel(dpy, onScreen(window, QPointF((i + 0.5) * 720 / 7, 160))), bars[i]))
            return Shown::Other;
    }
    return Shown::ColourBars;
}

// Waits up to `ms` for the video area to show `what`.
bool waitFor(Display *dpy, const PanelWindow &window, Shown what, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (shown(dpy, window) == what)
            return true;
        QThread::msleep(50);
    }
    return false;
}

QPointF zoneCentre(int zone)
{
    const korvel::HotZone &z = korvel::dvdPanelZones().zone(zone);
    return {(z.left + z.right) / 2.0, (z.top + z.bottom) / 2.0};
}

bool parentIsVelmoDvd()
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(getppid()));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "velmo-dvd";
}

int giveUp(const char *why)
{
    std::fprintf(stderr, "bench_dvd second-title: %s\n", why);
    if (parentIsVelmoDvd())
        kill(getppid(), SIGKILL);
    return 1;
}

int secondTitle()
{
    korvel::test::OrlenaProcess helper(korvel::test::OrlenaProcess::Sound::Silent);
    const QSize size(korvel::dvd_layout::MaskWidthPx, korvel::dvd_layout::MaskHeightPx);
    const PanelWindow window = helper.waitForWindow(QStringLiteral("Korvel Velmo-DVD"), 20000,
                                                    [size](const QRect &r) { return r.size() == size; });
    if (window.id == 0)
        return giveUp("no velmo-dvd window in 20 s");
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return giveUp("no display");
    // Presses made before the disc's menu has its buttons are lost: wait for the highlight,
    // then move it down and check it moved before choosing.
    bool ok = waitFor(dpy, window, Shown::MenuUpperSelected, 15000);
    for (int i = 0; ok && i < 5 && shown(dpy, window) != Shown::MenuLowerSelected; ++i) {
        helper.clickInWindow(window, zoneCentre(kMenuDownZone));
        waitFor(dpy, window, Shown::MenuLowerSelected, 1500);
    }
    ok = ok && shown(dpy, window) == Shown::MenuLowerSelected;
    for (int i = 0; ok && i < 3 && shown(dpy, window) == Shown::MenuLowerSelected; ++i) {
        helper.clickInWindow(window, zoneCentre(kActivateZone));
        waitFor(dpy, window, Shown::ColourBars, 3000);
    }
    ok = ok && waitFor(dpy, window, Shown::ColourBars, 2000);
    XCloseDisplay(dpy);
    return ok ? 0 : giveUp("the disc menu did not lead to title 2");
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "disc") == 0) {
        QString error;
        const QString disc = korvel::test::DvdFixture::folder(&error);
        if (disc.isEmpty()) {
            std::fprintf(stderr, "no DVD: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(disc));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "second-title") == 0)
        return secondTitle();
    std::fprintf(stderr, "usage: %s disc | second-title\n", argv[0]);
    return 2;
}
