// links: Qt6::DBus korvel_vlc
// Both programs as the desktop's media controls meet them, on a private session bus: orlena
// playing a clip says so, pauses and plays again (heard at its sound output) and goes to a place
// in the clip; velmo-dvd on the generated disc names itself, pauses and plays; Quit ends each.
#include "tests/support/dvd_fixture.h"
#include "tests/support/media_clock.h"
#include "tests/support/orlena_process.h"
#include "tests/support/session_bus.h"
#include "tests/support/wait_until.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <gtest/gtest.h>

#include <functional>

using namespace korvel;
using test::OrlenaProcess;

KORVEL_ORLENA_SOUND_TAP();

namespace {

const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString Root = QStringLiteral("org.mpris.MediaPlayer2");
const QString Player = QStringLiteral("org.mpris.MediaPlayer2.Player");

bool waitUntil(const std::function<bool()> &done)
{
    return test::pollUntil(done);
}

// A remote control on the private bus, talking to one program by its MPRIS name.
class Remote {
public:
    Remote(const QString &address, QString service)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("e2e-remote"))), service_(std::move(service))
    {
    }
    ~Remote() { QDBusConnection::disconnectFromBus(QStringLiteral("e2e-remote")); }

    bool connected() const { return bus_.isConnected(); }
    bool nameOwned() { return bus_.interface()->isServiceRegistered(service_).value(); }
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(service_, ObjectPath, interface, method);
        m.setArguments(args);
        return bus_.call(m, QDBus::Block, 10000);
    }
    QVariant get(const QString &interface, const QString &property)
    {
        const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {interface, property});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QString status() { return get(Player, QStringLiteral("PlaybackStatus")).toString(); }
    bool statusBecomes(const QString &status) { return waitUntil([&] { return this->status() == status; }); }
    QString trackId()
    {
        const QVariant meta = get(Player, QStringLiteral("Metadata"));
        const QVariantMap map = qdbus_cast<QVariantMap>(meta.value<QDBusArgument>());
        return map.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    }

private:
    QDBusConnection bus_;
    QString service_;
};

TEST(MprisPrograms, OrlenaPausesPlaysAndSeeksFromTheBus)
{
    test::SessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, test::secondsToneHz());
    orlena.setEnv(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    ASSERT_TRUE(test::playSecondsClip(orlena));
    Remote remote(bus.address(), QStringLiteral("org.mpris.MediaPlayer2.orlena"));
    ASSERT_TRUE(remote.connected());
    ASSERT_TRUE(waitUntil([&] { return remote.nameOwned(); })) << "org.mpris.MediaPlayer2.orlena never appeared";
    EXPECT_EQ(remote.get(Root, QStringLiteral("Identity")).toString(), QStringLiteral("Orlena"));
    EXPECT_TRUE(remote.statusBecomes(QStringLiteral("Playing"))) << remote.status().toStdString();

    remote.call(Player, QStringLiteral("Pause"));
    EXPECT_TRUE(remote.statusBecomes(QStringLiteral("Paused"))) << remote.status().toStdString();

    // Paused is heard: once what was on its way has come out, the sound stops for good. Time
    // is read on a clip playing in this process, which a loaded machine slows as it slows orlena.
    test::HeardSound &heard = orlena.heard();
    test::MediaClock clock;
    ASSERT_TRUE(clock.start());
    ASSERT_TRUE(clock.pass(2.0));  // what the output buffered comes out meanwhile
    heard.update();
    const qint64 last = heard.frames();
    ASSERT_TRUE(clock.pass(1.5));
    heard.update();
    EXPECT_EQ(heard.frames(), last) << "the sound went on after Pause";

    // Playing again is heard: sound goes on past where it stopped.
    const qint64 before = heard.frames();
    remote.call(Player, QStringLiteral("Play"));
    EXPECT_TRUE(remote.statusBecomes(QStringLiteral("Playing"))) << remote.status().toStdString();
    EXPECT_TRUE(heard.waitUntil([&] { return heard.frames() > before + test::HeardSound::framesOf(1.0); }, 20000))
        << "no sound after Play";

    // A place in the clip: second 8 is heard next.
    heard.update();
    const qint64 jump = heard.frames();
    const QString track = remote.trackId();
    ASSERT_TRUE(track.startsWith(QStringLiteral("/org/korvel/orlena/"))) << track.toStdString();
    remote.call(Player, QStringLiteral("SetPosition"),
                {QVariant::fromValue(QDBusObjectPath(track)), QVariant::fromValue<qlonglong>(8'200'000)});
    EXPECT_TRUE(heard.waitUntil([&] { return heard.heardFrames(8, jump) > 0; }, 20000))
        << heard.describe(jump).toStdString();

    remote.call(Root, QStringLiteral("Quit"));
    EXPECT_TRUE(orlena.waitForExit(20000)) << "Quit did not end orlena";
}

TEST(MprisPrograms, VelmoDvdNamesItselfPausesAndPlays)
{
    QString error;
    const QString disc = test::DvdFixture::folder(&error);
    ASSERT_FALSE(disc.isEmpty()) << error.toStdString();
    test::SessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";

    // Folders of its own (the orlena helper makes them) and silent sound.
    OrlenaProcess helper(OrlenaProcess::Sound::Silent);
    QProcessEnvironment busAddress;
    busAddress.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    QProcess dvd;
    helper.startVelmoDvd(dvd, {disc}, busAddress);
    ASSERT_TRUE(dvd.waitForStarted());

    Remote remote(bus.address(), QStringLiteral("org.mpris.MediaPlayer2.velmo_dvd"));
    ASSERT_TRUE(remote.connected());
    ASSERT_TRUE(waitUntil([&] { return remote.nameOwned(); })) << "org.mpris.MediaPlayer2.velmo_dvd never appeared";
    EXPECT_EQ(remote.get(Root, QStringLiteral("Identity")).toString(), QStringLiteral("Velmo DVD"));
    EXPECT_EQ(remote.get(Root, QStringLiteral("DesktopEntry")).toString(), QStringLiteral("velmo-dvd"));
    EXPECT_TRUE(remote.statusBecomes(QStringLiteral("Playing"))) << remote.status().toStdString();

    remote.call(Player, QStringLiteral("Pause"));
    EXPECT_TRUE(remote.statusBecomes(QStringLiteral("Paused"))) << remote.status().toStdString();
    remote.call(Player, QStringLiteral("Play"));
    EXPECT_TRUE(remote.statusBecomes(QStringLiteral("Playing"))) << remote.status().toStdString();

    remote.call(Root, QStringLiteral("Quit"));
    EXPECT_TRUE(dvd.waitForFinished(20000) && dvd.exitStatus() == QProcess::NormalExit && dvd.exitCode() == 0)
        << "Quit did not end velmo-dvd";
    if (dvd.state() != QProcess::NotRunning) {
        dvd.kill();
        dvd.waitForFinished(10000);
    }
}

}  // namespace
