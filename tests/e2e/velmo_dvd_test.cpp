// links: dvd_tables X11::X11
// velmo-dvd as a person meets it, on the generated DVD folder: the window comes up shaped on the
// test's X server, the disc's menu answers the zones, a title plays and its time runs on the
// display; the close zone ends the program.
#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "tests/support/dvd_fixture.h"
#include "tests/support/orlena_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// The window's pixels in a rectangle of window pixels, read from the screen.
QImage grab(const PanelWindow &window, const QRect &r)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return {};
    const QRect at = r.translated(window.geometry.topLeft());
    QImage out;
    if (XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), at.x(), at.y(), at.width(), at.height(), AllPlanes, ZPixmap)) {
        out = QImage(at.size(), QImage::Format_RGB32);
        for (int y = 0; y < at.height(); ++y)
            for (int x = 0; x < at.width(); ++x)
                out.setPixel(x, y, static_cast<QRgb>(XGetPixel(img, x, y) & 0xFFFFFF));
        XDestroyImage(img);
    }
    XCloseDisplay(dpy);
    return out;
}

QPointF zoneCentre(int zone)
{
    const HotZone &z = dvdPanelZones().zone(zone);
    return {(z.left + z.right) / 2.0, (z.top + z.bottom) / 2.0};
}

// The elapsed time (Label2) on the display strip, in window pixels at 96 dpi.
QRect elapsedTextRect()
{
    const QPoint at = dvd_layout::ElapsedText / 15;
    return {at.x(), at.y(), 60, 15};
}

// velmo-dvd started on the test's X server with settings, runtime and home folders of its own
// (the orlena helper makes them and finds windows by title) and silent sound.
struct VelmoDvd {
    OrlenaProcess helper{OrlenaProcess::Sound::Silent};
    QProcess process;

    bool start(const QString &disc)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), helper.file(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), helper.file(QStringLiteral("run")));
        env.insert(QStringLiteral("HOME"), helper.file(QStringLiteral("home")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("KORVEL_VLC_AOUT"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(qEnvironmentVariable("KORVEL_BUILD_DIR") + QStringLiteral("/dvd/velmo-dvd"), {disc});
        return process.waitForStarted();
    }
    PanelWindow waitForWindow() const { return helper.waitForWindow(QStringLiteral("Korvel Velmo-DVD")); }
    bool ended(int status)
    {
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == status;
    }
    ~VelmoDvd()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

QString generatedDisc()
{
    QString error;
    const QString disc = DvdFixture::folder(&error);
    EXPECT_FALSE(disc.isEmpty()) << error.toStdString();
    return disc;
}

TEST(VelmoDvd, MenuButtonActivatedWithTheZonesPlaysATitle)
{
    const QString disc = generatedDisc();
    ASSERT_FALSE(disc.isEmpty());
    VelmoDvd dvd;
    ASSERT_TRUE(dvd.start(disc));
    OrlenaProcess &helper = dvd.helper;

    const PanelWindow window = dvd.waitForWindow();
    ASSERT_NE(window.id, 0UL) << "no window titled Korvel Velmo-DVD";
    EXPECT_EQ(window.geometry.size(), QSize(dvd_layout::MaskWidthPx, dvd_layout::MaskHeightPx));

    // The disc starts in its menu: until a title plays, the elapsed time stands at 00:00:00.
    QThread::msleep(1500);
    const QImage idleTime = grab(window, elapsedTextRect());
    ASSERT_FALSE(idleTime.isNull());

    // The menu's upper button is selected; activate it with the zone (a press made before the
    // menu has read its buttons is lost, so press again while nothing plays).
    QElapsedTimer t;
    t.start();
    bool playing = false;
    while (!playing && t.elapsed() < 40000) {
        helper.clickInWindow(window, zoneCentre(24));  // 下按钮 then 上按钮: back on the upper button
        helper.clickInWindow(window, zoneCentre(23));
        helper.clickInWindow(window, zoneCentre(26));  // 激活
        QElapsedTimer wait;
        wait.start();
        while (!playing && wait.elapsed() < 3000) {
            QThread::msleep(200);
            playing = grab(window, elapsedTextRect()) != idleTime;
        }
    }
    ASSERT_TRUE(playing) << "no title started from the menu";

    // The time goes on running.
    const QImage first = grab(window, elapsedTextRect());
    t.restart();
    bool advanced = false;
    while (!advanced && t.elapsed() < 15000) {
        QThread::msleep(200);
        advanced = grab(window, elapsedTextRect()) != first;
    }
    EXPECT_TRUE(advanced) << "the elapsed time did not move";

    helper.clickInWindow(window, zoneCentre(4));  // 关闭
    EXPECT_TRUE(dvd.ended(0)) << "the close zone did not end the program";
}

TEST(VelmoDvd, EmptyFolderShowsTheNoDiscMessageThenEnds)
{
    VelmoDvd dvd;
    const QString empty = dvd.helper.file(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(dvd.start(empty));
    const PanelWindow window = dvd.waitForWindow();
    ASSERT_NE(window.id, 0UL);
    const PanelWindow message = dvd.helper.waitForWindow(QStringLiteral("提示"));
    ASSERT_NE(message.id, 0UL) << "no message";
    // Nothing ends while the message is up.
    EXPECT_FALSE(dvd.process.waitForFinished(1000));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"),
                                                  QString::number(message.id), QStringLiteral("Return")});
    EXPECT_TRUE(dvd.ended(1)) << "the program did not end after the message";
}

TEST(VelmoDvd, TerminationSignalPutsTheScreenSaverBack)
{
    const QString disc = generatedDisc();
    ASSERT_FALSE(disc.isEmpty());
    ASSERT_TRUE(runXset({QStringLiteral("s"), QStringLiteral("600")}));
    VelmoDvd dvd;
    ASSERT_TRUE(dvd.start(disc));
    ASSERT_NE(dvd.waitForWindow().id, 0UL);
    EXPECT_EQ(screenSaverTimeout(), 0) << "the screen saver stays on while the program runs";
    dvd.process.terminate();
    EXPECT_TRUE(dvd.ended(0));
    EXPECT_EQ(screenSaverTimeout(), 600);
}

}  // namespace
}  // namespace korvel::test
