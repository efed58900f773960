// links: orlena_tables orlena_capture X11::X11
// The capture wall on the real program: a red clip plays, the settings window's 16-screen
// button opens the wall, its cells fill with the clip's red (read back from the screen), and a
// cell saved in save mode through the real file dialog is a 24-bit bitmap of the cell's buffer.
#include "player/capture/capture_grid.h"
#include "player/capture/capture_layout.h"
#include "player/settings/settings_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/orlena_process.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11_screen.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace korvel;
using test::OrlenaProcess;
using test::PanelWindow;
namespace cg = capture_grid;
namespace cl = capture_layout;
namespace sl = settings_layout;

namespace {

constexpr double TwipsPerPixel = 15.0;  // Xvfb's 96 dpi

bool makeRedClip(const QString &path)
{
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"),
             {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
              QStringLiteral("color=c=red:size=320x240:rate=25"), QStringLiteral("-t"), QStringLiteral("60"),
              QStringLiteral("-c:v"), QStringLiteral("mpeg1video"), QStringLiteral("-q:v"), QStringLiteral("2"),
              QStringLiteral("-f"), QStringLiteral("mpeg"), path});
    return ff.waitForFinished(60000) && ff.exitCode() == 0;
}

QSize screenSize()
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return {};
    const QSize size(DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
    XCloseDisplay(dpy);
    return size;
}

// One pixel of the screen as it shows now.
QRgb screenPixel(QPoint at)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return 0;
    QRgb rgb = 0;
    if (XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), at.x(), at.y(), 1, 1, AllPlanes, ZPixmap)) {
        const unsigned long p = XGetPixel(image, 0, 0);
        rgb = qRgb(int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff));
        XDestroyImage(image);
    }
    XCloseDisplay(dpy);
    return rgb;
}

bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isBlack(QRgb c) { return qRed(c) < 24 && qGreen(c) < 24 && qBlue(c) < 24; }

bool waitUntil(const std::function<bool()> &done)
{
    return test::pollUntil(done);
}

QString describe(const QRgb c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The wall keeps its designed size in the middle of the screen.
struct Wall {
    QPoint origin;  // of the design, in screen pixels

    explicit Wall(QSize screen)
        : origin(std::max(0, (screen.width() - int(cl::Window.width() / TwipsPerPixel + 0.5)) / 2),
                 std::max(0, (screen.height() - int(cl::Window.height() / TwipsPerPixel + 0.5)) / 2))
    {
    }
    // A point of the design in twips, in twips from the window's corner (the window is the screen).
    QPointF twips(QPointF design) const { return design + QPointF(origin) * TwipsPerPixel; }
    QPoint pixel(QPointF design) const { return origin + (design / TwipsPerPixel).toPoint(); }
    // Inside the grabbed picture of cell n (its top-left quarter), in design twips.
    static QPointF inCell(int n)
    {
        const QRect cell = cg::cellRect(cg::Screens::Sixteen, n).translated(cl::WallArea.topLeft());
        return QPointF(cell.left() + cell.width() / 4.0, cell.top() + cell.height() / 4.0);
    }
    static QPointF button(const char *label)
    {
        for (const auto &b : cl::Buttons)
            if (qstrcmp(b.label, label) == 0)
                return QRectF(b.place).center();
        return {};
    }
};

}  // namespace

TEST(OrlenaCaptureWall, CellsFillWithTheLivePictureAndASavedCellIsA24BitBitmap)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Silent);
    const QString clip = orlena.file(QStringLiteral("red.mpg"));
    ASSERT_TRUE(makeRedClip(clip));
    ASSERT_TRUE(orlena.start({clip}));
    ASSERT_NE(orlena.waitForPanel().id, 0u);

    const ZoneTable &zones = firstSkinZones();
    constexpr int tools = 9;
    ASSERT_EQ(zones.command(tools), QLatin1String("tools"));
    orlena.clickZone(zones.zone(tools));
    const PanelWindow settings = orlena.waitForWindow(QStringLiteral("设置窗口"));
    ASSERT_NE(settings.id, 0u) << "no settings window";
    orlena.clickInWindow(settings, QRectF(sl::SixteenScreens).center());

    const QSize screen = screenSize();
    const PanelWindow wallWindow = orlena.waitForWindow(QStringLiteral("截取图形"));
    ASSERT_NE(wallWindow.id, 0u) << "no wall";
    ASSERT_EQ(wallWindow.geometry, QRect(QPoint(0, 0), screen)) << "the wall does not cover the screen";
    const Wall wall(screen);

    // The live picture first, then the cells in turn at 600 ms each: the last after about 9 s.
    for (const int n : {1, 8, 15}) {
        const QPoint at = wall.pixel(Wall::inCell(n));
        EXPECT_TRUE(waitUntil([&] { return isRed(screenPixel(at)); }))
            << "cell " << n << " shows " << describe(screenPixel(at)).toStdString();
    }
    const QPoint live = wall.pixel(QRectF(cg::liveHolder(cg::Screens::Sixteen).translated(cl::WallArea.topLeft())).center());
    EXPECT_TRUE(isRed(screenPixel(live))) << describe(screenPixel(live)).toStdString();

    // Save mode: the wall area between the cells turns black.
    orlena.clickInWindow(wallWindow, wall.twips(Wall::button("Label6")));
    const QPoint gap = wall.pixel(QPointF(120, cl::WallArea.top() + 120));
    ASSERT_TRUE(waitUntil([&] { return isBlack(screenPixel(gap)); })) << describe(screenPixel(gap)).toStdString();

    // A click on cell 1 asks where; the proposed "picture.bmp" in the program's folder is taken.
    orlena.clickInWindow(wallWindow, wall.twips(Wall::inCell(1)));
    const PanelWindow dialog = orlena.waitForWindow(QStringLiteral("保存图形"));
    ASSERT_NE(dialog.id, 0u) << "no save dialog";
    // The key goes where the focus is: the dialog, once it has it.
    ASSERT_TRUE(waitUntil([&] { return test::hasKeyboardFocus(dialog.id); })) << "the dialog never took the keys";
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    const QString saved = orlena.file(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(saved); })) << "nothing saved";
    QFile file(saved);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(saved).size() > 54; }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(quint8(header[28]) | quint8(header[29]) << 8, 24) << "bits per pixel";
    const QImage image(saved);
    const QSize buffer = cg::bufferSize(cg::Screens::Sixteen);
    ASSERT_EQ(image.size(), QSize(qRound(buffer.width() / TwipsPerPixel), qRound(buffer.height() / TwipsPerPixel)));
    // The frame at the top-left (the block is the live player's size), black beyond it.
    EXPECT_TRUE(isRed(image.pixel(image.width() / 3, image.height() / 3))) << describe(image.pixel(image.width() / 3, image.height() / 3)).toStdString();
    EXPECT_TRUE(isBlack(image.pixel(image.width() - 1, image.height() - 1)));
    orlena.terminate();
}
