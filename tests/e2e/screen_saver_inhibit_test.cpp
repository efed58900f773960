// links: korvel_desktop Qt6::DBus
// The inhibit held at the desktop's screen-saver service, on a private session bus with a
// stand-in for org.freedesktop.ScreenSaver in a child process.
#include "platform/desktop/screen_saver.h"
#include "tests/support/child_process.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <cstdio>

using namespace korvel;

namespace {

// Answers Inhibit with increasing cookies and prints every call.
class FakeScreenSaverService : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    // Returning true tells Qt the call is handled, and false leaves Qt to answer it with an error.
    // Calls are matched on member name and argument count alone, so path and interface play no
    // part.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() == QLatin1String("Inhibit") && message.arguments().size() == 2) {
            ++cookie_;
            std::printf("inhibit %s|%s -> %u\n", qPrintable(message.arguments().at(0).toString()),
                        qPrintable(message.arguments().at(1).toString()), cookie_);
            // The reply carries the cookie as an unsigned 32-bit value, and the printed line lets
            // the test compare it with the one released later.
            connection.send(message.createReply(QVariant::fromValue(cookie_)));
        } else if (message.member() == QLatin1String("UnInhibit") && message.arguments().size() == 1) {
            std::printf("uninhibit %u\n", message.arguments().at(0).toUInt());
            connection.send(message.createReply());
        } else {
            return false;
        }
        // Stdout is a pipe here and so fully buffered: without the flush the line would stay in
        // this process and the test's read would time out.
        std::fflush(stdout);
        return true;
    }

private:
    // Incremented before use, so the first Inhibit gets 42 and a second would get 43.
    unsigned int cookie_ = 41;
};

// args: bus address.
int runFakeService(const QStringList &args)
{
    int argc = 1;
    char name[] = "fake-screensaver";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::connectToBus(args.at(0), QStringLiteral("fake"));
    FakeScreenSaverService service;
    // The object goes up before the name, so whoever sees the name on the bus already finds
    // something answering at the path.
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service)
        || !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::printf("not registered\n");
        return 1;
    }
    // The ready signal: the test waits for this line before it makes a ScreenSaver.
    std::printf("registered\n");
    std::fflush(stdout);
    return app.exec();
}
KORVEL_TEST_CHILD_MAIN("fake-screensaver-service", runFakeService);

// Waits in slices of 100 ms, about 5 s in all, for a complete line and returns it without its
// newline. With no output by then the result is empty, which fails the caller's check.
QByteArray nextLine(QProcess &process)
{
    const QDeadlineTimer deadline(5000);
    while (!process.canReadLine() && !deadline.hasExpired())
        process.waitForReadyRead(100);
    return process.readLine().trimmed();
}

}  // namespace

TEST(ScreenSaverInhibit, HeldAtTheDesktopServiceWhileSwitchedOff)
{
    QProcess bus;
    // --nofork keeps the daemon as this QProcess's own child, so the kill at the end reaches it.
    // The address comes on stdout as the first line.
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                              QStringLiteral("--print-address=1")});
    const QByteArray address = nextLine(bus);
    ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start";
    // Before anything in this process touches the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    QProcess service;
    test::startChild(service, QStringLiteral("fake-screensaver-service"), {QString::fromUtf8(address)});
    ASSERT_TRUE(test::waitForLine(service, "registered"));

    ScreenSaver saver;
    ASSERT_TRUE(saver.suppress());
    const QByteArray inhibit = nextLine(service);
    EXPECT_TRUE(inhibit.startsWith("inhibit ") && inhibit.endsWith(" -> 42")) << inhibit.toStdString();
    // A repeated suppress succeeds without another Inhibit: had it sent one, the next line read
    // would be "inhibit ... -> 43" instead of the release.
    EXPECT_TRUE(saver.suppress());
    EXPECT_TRUE(saver.restore());
    EXPECT_EQ(nextLine(service), "uninhibit 42") << "one inhibit, released with its own cookie";

    // With the service gone the X11 part still works and nothing hangs or complains.
    service.kill();
    // Waits until the process is really gone, so `alone` meets a running bus with no screen-saver
    // service on it.
    service.waitForFinished();
    ScreenSaver alone;
    EXPECT_TRUE(alone.suppress());
    EXPECT_TRUE(alone.restore());

    bus.kill();
    bus.waitForFinished();
}
