// links: X11::X11 korvel_desktop
// orlena as a person meets it on a real X server: one copy only, a panel cut to its skin, and a
// close button that tells the launcher and ends the program.
#include "framework/skin/skin_picture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11_test_window.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// Xlib last: its macros (None, Bool, Status) clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace korvel;

KORVEL_TEST_CHILD_MAIN("x11-test-window", test::runX11TestWindow);

namespace {

constexpr unsigned long RootColour = 0x3a6ea5;

struct PanelWindow {
    Window id = 0;
    QRect geometry;
};

class Orlena : public ::testing::Test {
protected:
    void SetUp() override
    {
        dpy_ = XOpenDisplay(nullptr);
        ASSERT_NE(dpy_, nullptr);
        // A known desktop colour, so what shows through the panel's cut-outs can be told apart.
        const Window root = DefaultRootWindow(dpy_);
        XSetWindowBackground(dpy_, root, RootColour);
        XClearWindow(dpy_, root);
        XSync(dpy_, False);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.file(QStringLiteral("config")));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.file(QStringLiteral("run")));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QDir().mkpath(home_.file(QStringLiteral("run")));
        QFile::setPermissions(home_.file(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        for (QProcess *p : {&first_, &second_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
        if (dpy_)
            XCloseDisplay(dpy_);
    }

    void start(QProcess &p)
    {
        p.setProcessEnvironment(env_);
        p.start(qEnvironmentVariable("KORVEL_BUILD_DIR") + QStringLiteral("/player/orlena"), {});
        ASSERT_TRUE(p.waitForStarted());
    }

    QList<PanelWindow> panels()
    {
        QList<PanelWindow> found;
        Window rootRet, parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(dpy_, DefaultRootWindow(dpy_), &rootRet, &parent, &children, &n);
        for (unsigned int i = 0; i < n; ++i) {
            char *name = nullptr;
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable)
                continue;
            if (XFetchName(dpy_, children[i], &name) && name) {
                if (QString::fromUtf8(name) == QLatin1String("Korvel Velmo"))
                    found.append({children[i], QRect(a.x, a.y, a.width, a.height)});
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    PanelWindow waitForPanel()
    {
        PanelWindow found;
        test::pollUntil([&] {
            const QList<PanelWindow> p = panels();
            found = p.isEmpty() ? PanelWindow{} : p.first();
            return found.id != 0;
        });
        return found;
    }

    // How the panel on screen matches its outline: pixels outside it that show the desktop, and
    // inside it that show the skin, of how many.
    struct Cut {
        int keyPixels = 0, showsDesktop = 0, skinPixels = 0, showsSkin = 0;
        bool exact() const { return keyPixels > 0 && showsDesktop == keyPixels && showsSkin == skinPixels; }
    };
    Cut cutOf(const PanelWindow &panel, const QImage &mask)
    {
        const QImage shot = screenshot(panel.geometry);
        const QRgb key = mask.pixel(0, 0);
        Cut cut;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const bool desktop = (shot.pixel(x, y) & 0xFFFFFF) == RootColour;
                if (mask.pixel(x, y) == key) {
                    ++cut.keyPixels;
                    cut.showsDesktop += desktop;
                } else {
                    ++cut.skinPixels;
                    cut.showsSkin += !desktop;
                }
            }
        return cut;
    }

    // The panel once it shows its whole skin, cut to its outline: painted by the program's
    // event loop, so start-up is through.
    PanelWindow waitForPaintedPanel()
    {
        const PanelWindow panel = waitForPanel();
        const QImage mask = skinMask(QStringLiteral("panel1/mask.bmp"));
        if (panel.id == 0 || mask.isNull() || panel.geometry.size() != mask.size())
            return panel;
        test::pollUntil([&] { return cutOf(panel, mask).exact(); });
        return panel;
    }

    static void xdotool(const QStringList &args) { QProcess::execute(QStringLiteral("xdotool"), args); }
    // The pointer moved to `at`, once the X server has it there.
    static void moveTo(const QPoint &at)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                 QString::number(at.y())});
    }

    QImage screenshot(const QRect &r)
    {
        XImage *img = XGetImage(dpy_, DefaultRootWindow(dpy_), r.x(), r.y(), r.width(), r.height(), AllPlanes, ZPixmap);
        QImage out(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                out.setPixel(x, y, static_cast<QRgb>(XGetPixel(img, x, y) & 0xFFFFFF));
        XDestroyImage(img);
        return out;
    }

    void click(const QPoint &at)
    {
        // A pointer move first, as a person's hand makes one, then the click. The X server hands
        // the program the moves before the press, in that order.
        moveTo(at);
        moveTo(at + QPoint(1, 0));
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

    Display *dpy_ = nullptr;
    test::TempDir home_;
    QProcessEnvironment env_;
    QProcess first_;
    QProcess second_;
};

}  // namespace

TEST_F(Orlena, PanelIsCutToItsSkinAndAboveTheScreenBottom)
{
    start(first_);
    const PanelWindow panel = waitForPanel();
    ASSERT_NE(panel.id, 0u);
    const QImage mask = skinMask(QStringLiteral("panel1/mask.bmp"));
    ASSERT_FALSE(mask.isNull());
    EXPECT_EQ(panel.geometry.size(), mask.size());
    // Bottom edge 1400 twips (93 px) above the screen bottom, centred across.
    const int screenHeight = DisplayHeight(dpy_, DefaultScreen(dpy_));
    const int screenWidth = DisplayWidth(dpy_, DefaultScreen(dpy_));
    EXPECT_NEAR(panel.geometry.bottom() + 1, screenHeight - 93, 2);
    EXPECT_NEAR(panel.geometry.center().x(), screenWidth / 2, 2);

    ASSERT_EQ(panel.geometry.size(), mask.size());
    // Painting takes a moment: the cut must come, however long that moment is.
    Cut cut;
    test::pollUntil([&] { return (cut = cutOf(panel, mask)).exact(); });
    ASSERT_GT(cut.keyPixels, 0) << "the outline is not a plain rectangle";
    EXPECT_EQ(cut.showsDesktop, cut.keyPixels) << "every pixel outside the outline shows the desktop";
    EXPECT_EQ(cut.showsSkin, cut.skinPixels) << "every pixel inside it shows the skin";
}

TEST_F(Orlena, SecondStartEndsAtOnceAndLeavesOnePanel)
{
    start(first_);
    ASSERT_NE(waitForPanel().id, 0u);
    start(second_);
    ASSERT_TRUE(second_.waitForFinished(test::kPatientMs));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(panels().size(), 1);
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(Orlena, CloseButtonNotifiesTheLauncherAndEnds)
{
    QProcess launcher;
    ASSERT_NE(test::startX11TestWindow(launcher, test::TitleStyle::Both, QStringLiteral("Autorun"), 20000), 0u);
    start(first_);
    const PanelWindow panel = waitForPaintedPanel();
    ASSERT_NE(panel.id, 0u);
    // The close zone of the first skin: twips 8340..8475 x 15..105.
    click(panel.geometry.topLeft() + QPoint(560, 4));

    ASSERT_TRUE(launcher.waitForFinished(test::kPatientMs));
    const QByteArray out = launcher.readAllStandardOutput();
    EXPECT_TRUE(out.contains("message KORVEL_LAUNCHER_NOTICE 32 2025 0 0 0 0")) << out.toStdString();
    EXPECT_TRUE(out.contains("clipboard 1\n")) << out.toStdString();
    ASSERT_TRUE(first_.waitForFinished(test::kPatientMs));
    EXPECT_EQ(first_.exitCode(), 0);
    EXPECT_TRUE(panels().isEmpty());
}

TEST_F(Orlena, CloseWithoutLauncherStillEnds)
{
    start(first_);
    const PanelWindow panel = waitForPaintedPanel();
    ASSERT_NE(panel.id, 0u);
    click(panel.geometry.topLeft() + QPoint(560, 4));
    ASSERT_TRUE(first_.waitForFinished(test::kPatientMs));
    EXPECT_EQ(first_.exitCode(), 0);
}

TEST_F(Orlena, DisplayStripAndBareSkinMoveThePanel)
{
    start(first_);
    const PanelWindow panel = waitForPaintedPanel();
    ASSERT_NE(panel.id, 0u);
    // The display strip (3960, 570 twips) and a bare spot of the skin between the zones.
    const QPoint grips[] = {QPoint(280, 45), QPoint(30, 40)};
    QPoint expected = panel.geometry.topLeft();
    for (const QPoint &grip : grips) {
        const QPoint from = expected + grip;
        moveTo(from);
        moveTo(from + QPoint(1, 0));
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        for (int step = 1; step <= 4; ++step)
            moveTo(from + QPoint(1 + step * 10, -step * 8));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        expected += QPoint(40, -32);
        // The program moves the window as it takes the moves: wait for it to get there.
        QList<PanelWindow> now;
        test::pollUntil([&] {
            now = panels();
            return now.size() == 1 && now.first().geometry.topLeft() == expected;
        });
        ASSERT_EQ(now.size(), 1);
        EXPECT_EQ(now.first().geometry.topLeft(), expected) << "grip " << grip.x() << "," << grip.y();
    }
    EXPECT_EQ(first_.state(), QProcess::Running) << "a press outside the zones ran no command";
}

TEST_F(Orlena, StartsNoMediaEngineWhileNothingPlays)
{
    // The panel must come up fast: the engines start on first use, not at start-up.
    start(first_);
    // Once the whole skin is painted, start-up is through: what it loads is loaded.
    ASSERT_NE(waitForPaintedPanel().id, 0u);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(first_.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/vlc/plugins/")) << "libvlc loaded its plugins at start-up";
}
