// links: korvel_desktop dvd_app orlena_app korvel_fakes Qt6::DBus
// The desktop's media controls (MPRIS) on a private session bus: the service answers for a
// model, keeps MPRIS's rules, announces what changed (and a position moved by the program
// itself) and needs no bus to exist; and each program's actions run the registry command its
// buttons run.
#include "dvd/app/dvd_mpris.h"
#include "platform/desktop/mpris_service.h"
#include "player/app/orlena_mpris.h"
#include "tests/support/session_bus.h"
#include "tests/support/temp_dir.h"
#include "tests/widget/dvd_harness.h"
#include "tests/widget/orlena_harness.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>

using namespace korvel;
using namespace korvel::test;

namespace {

const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString Root = QStringLiteral("org.mpris.MediaPlayer2");
const QString Player = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString TrackOne = QStringLiteral("/test/track/one");

// Stands in for a program: the tests change st and position directly, and each call the service
// makes is logged as text in actions, in order. The transport calls log and nothing more, so
// status stays what the test set; seekTo and setVolume also store the new value.
class FakeModel : public MprisPlayerModel {
public:
    MprisState st;
    qint64 position = 0;
    QStringList actions;

    FakeModel()
    {
        st.status = MprisState::Status::Playing;
        // Times are in microseconds: a track of 10 s, started below at 1 s. The seek rows further
        // down are worked out from these two numbers.
        st.track = {TrackOne, QStringLiteral("Song"), QStringLiteral("file:///music/song.mp3"), 10'000'000, 0};
        st.canGoNext = st.canGoPrevious = st.canPlay = st.canPause = st.canSeek = true;
        position = 1'000'000;
    }
    MprisState state() const override { return st; }
    qint64 positionUs() const override { return position; }
    void raise() override { actions << QStringLiteral("raise"); }
    void quit() override { actions << QStringLiteral("quit"); }
    void play() override { actions << QStringLiteral("play"); }
    void pause() override { actions << QStringLiteral("pause"); }
    void stop() override { actions << QStringLiteral("stop"); }
    void next() override { actions << QStringLiteral("next"); }
    void previous() override { actions << QStringLiteral("previous"); }
    bool seekTo(qint64 us) override
    {
        // The exact wording matters, since the tests compare these strings: a seek to 3 s is
        // logged as "seekTo 3000000".
        actions << QStringLiteral("seekTo %1").arg(us);
        position = us;
        return true;
    }
    bool openUri(const QString &uri) override
    {
        actions << QStringLiteral("open ") + uri;
        return true;
    }
    void setVolume(double volume) override
    {
        // QString::arg writes a double in its short form, so 0.25 gives "volume 0.25" and 1.0
        // gives "volume 1".
        actions << QStringLiteral("volume %1").arg(volume);
        st.volume = volume;
    }
};

// The first field becomes the tail of the bus name (org.mpris.MediaPlayer2.test_player), while the
// second and third come back as Identity and DesktopEntry.
MprisIdentity testIdentity()
{
    return {QStringLiteral("test_player"), QStringLiteral("Test Player"), QStringLiteral("test-player"),
            {QStringLiteral("file")}, {QStringLiteral("audio/mpeg")}};
}

// The signals a listener of the player object hears. QtDBus hands bus signals only to slots
// named in text.
class SignalLog : public QObject {
    Q_OBJECT
public:
    // One map per signal received. Tests take entries out as they check them, so an empty list
    // means nothing new has been heard since.
    QList<QVariantMap> changes;  // PropertiesChanged of the player interface
    QList<qlonglong> seeks;

public Q_SLOTS:
    // The signature must match the SLOT text in SetUp, which is resolved at run time: a mismatch
    // compiles but leaves the slot unconnected. PropertiesChanged names the interface it speaks
    // for in its first argument, and changes of other interfaces are dropped here.
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == Player)
            changes << changed;
    }
    void seeked(qlonglong position) { seeks << position; }
};

// An a{sv} inside a variant arrives as a QDBusArgument.
QVariantMap asMap(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    // An invalid variant, as from a failed Get, becomes an empty map, so the caller's comparison
    // fails rather than the cast.
    return value.toMap();
}

// A method called on a program, the registry commands it ran and the status after it.
struct ProgramRow {
    QString interface;
    const char *method;
    QStringList commands;
    const char *status;  // PlaybackStatus after it; nullptr: not read
};

// Service and listener have separate connections to one private daemon, so calls and signals
// really cross the bus although both ends live on the test's thread. That is why the waits here
// have to run the event loop instead of blocking it.
class MprisBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a bus
        // that is missing.
        ASSERT_FALSE(daemon.address().isEmpty()) << "dbus-daemon did not start";
        serviceBus = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("mpris-service"));
        clientBus = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("mpris-client"));
        ASSERT_TRUE(serviceBus.isConnected() && clientBus.isConnected());
        for (const char *signal : {"PropertiesChanged", "Seeked"}) {
            const bool seeked = qstrcmp(signal, "Seeked") == 0;
            // The empty service name accepts signals from any sender, so listening can begin
            // before the service owns its name. PropertiesChanged is sent by the standard
            // Properties interface, whichever interface's values changed, while Seeked belongs to
            // the player interface.
            clientBus.connect(QString(), ObjectPath, seeked ? Player : Properties, QString::fromLatin1(signal), &log,
                              seeked ? SLOT(seeked(qlonglong)) : SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        }
    }
    void TearDown() override
    {
        // QtDBus keeps connections by name for the whole process, and connectToBus hands back an
        // existing one of that name. Without this the next test would get a connection to this
        // test's daemon.
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-client"));
    }

    // Started, and its name seen on the bus by another connection.
    bool startOnBus(MprisService &service)
    {
        if (!service.start())
            return false;
        // call(), get() and set() address this name, so it has to be set before any of them; a
        // test that does not come through here sets it itself.
        name = service.busName();
        return nameOwned(true);
    }
    bool nameOwned(bool owned)
    {
        // Asks the daemon again and again until the answer matches, so it can wait for a name to
        // appear and equally for one to go away.
        return waitFor([&] { return clientBus.interface()->isServiceRegistered(name).value() == owned; }, 10000);
    }

    // Sends to the service under `name` and returns the reply. An error or a wait over 10 s comes
    // back as a message of type ErrorMessage, so a caller that cares must look at the type. Timers
    // and other events can run during the wait.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(name, ObjectPath, interface, method);
        m.setArguments(args);
        // The service lives on this thread: the wait must let it answer.
        return clientBus.call(m, QDBus::BlockWithGui, 10000);
    }
    QVariant get(const QString &interface, const QString &property)
    {
        const QDBusMessage reply = call(Properties, QStringLiteral("Get"), {interface, property});
        // Get answers with a value wrapped in a D-Bus variant, which is unwrapped here. An error
        // reply carries no such wrapper and yields an invalid QVariant.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    bool set(const QString &interface, const QString &property, const QVariant &value)
    {
        // Set takes a D-Bus variant as its third argument. Without the QDBusVariant wrapper the
        // value would be sent as its bare type and the call would not fit the signature. An error
        // reply, as for a read-only property, gives false.
        return call(Properties, QStringLiteral("Set"), {interface, property, QVariant::fromValue(QDBusVariant(value))})
                   .type() == QDBusMessage::ReplyMessage;
    }
    // Runs the rows in order against one living program, so each row starts from the state the row
    // before left: PlayPause after Pause is expected to run play. `ran` must be the list given to
    // recordCommands; it is cleared before each call so a row sees its own commands.
    template <std::size_t N>
    void runRows(const ProgramRow (&rows)[N], QStringList &ran)
    {
        for (const ProgramRow &row : rows) {
            ran.clear();
            call(row.interface, QString::fromLatin1(row.method));
            EXPECT_EQ(ran, row.commands) << row.method;
            if (row.status) {
                EXPECT_EQ(get(Player, QStringLiteral("PlaybackStatus")).toString(), QString::fromLatin1(row.status))
                    << row.method;
            }
        }
    }
    // A round trip after which every signal sent before it has reached the log.
    void settle()
    {
        get(Player, QStringLiteral("PlaybackStatus"));
        // The bus keeps one sender's messages in order, so the reply above cannot overtake earlier
        // signals, but their slot calls may still be queued on this thread. This delivers them.
        QCoreApplication::processEvents();
    }

    // Declared before the connections so that it is destroyed after them.
    SessionBus daemon;
    // An unconnected placeholder, since QDBusConnection has no default constructor; SetUp assigns
    // the real one.
    QDBusConnection serviceBus{QString()};
    QDBusConnection clientBus{QString()};
    SignalLog log;
    QString name;
};

TEST_F(MprisBusTest, PropertiesAnswerFromTheModel)
{
    FakeModel model;
    MprisService service(model, testIdentity(), serviceBus);
    ASSERT_TRUE(startOnBus(service));
    EXPECT_EQ(name, QStringLiteral("org.mpris.MediaPlayer2.test_player"));

    EXPECT_EQ(get(Root, QStringLiteral("Identity")).toString(), QStringLiteral("Test Player"));
    EXPECT_EQ(get(Root, QStringLiteral("DesktopEntry")).toString(), QStringLiteral("test-player"));
    EXPECT_EQ(get(Root, QStringLiteral("SupportedUriSchemes")).toStringList(), QStringList{QStringLiteral("file")});
    // Compared as a variant and not through toBool(), which would also turn a missing property's
    // invalid variant into false.
    EXPECT_EQ(get(Root, QStringLiteral("HasTrackList")), QVariant(false));
    EXPECT_EQ(get(Root, QStringLiteral("CanQuit")), QVariant(true));

    EXPECT_EQ(get(Player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    for (const char *rate : {"Rate", "MinimumRate", "MaximumRate"})
        EXPECT_EQ(get(Player, QString::fromLatin1(rate)), QVariant(1.0)) << rate;
    EXPECT_EQ(get(Player, QStringLiteral("Position")), QVariant::fromValue<qlonglong>(1'000'000));
    EXPECT_EQ(get(Player, QStringLiteral("CanControl")), QVariant(true));

    QVariantMap meta = asMap(get(Player, QStringLiteral("Metadata")));
    EXPECT_EQ(meta.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(), TrackOne);
    EXPECT_EQ(meta.value(QStringLiteral("mpris:length")), QVariant::fromValue<qlonglong>(10'000'000));
    EXPECT_EQ(meta.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Song"));
    EXPECT_EQ(meta.value(QStringLiteral("xesam:url")).toString(), QStringLiteral("file:///music/song.mp3"));

    // No track: only the id MPRIS reserves for that.
    model.st.track = {};
    // There is no refresh() between clearing the track and this read: Get is expected to answer
    // from the model as it stands.
    meta = asMap(get(Player, QStringLiteral("Metadata")));
    // Comparing the whole key list shows that length, title and url are left out, not sent empty.
    EXPECT_EQ(meta.keys(), QStringList{QStringLiteral("mpris:trackid")});
    EXPECT_EQ(meta.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
              QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));

    // Read-only stays read-only.
    EXPECT_FALSE(set(Player, QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")));
}

TEST_F(MprisBusTest, MethodsKeepTheMprisRules)
{
    using S = MprisState::Status;
    // One method call on a model put into a known state. An empty actions list means the call is
    // accepted but nothing reaches the model.
    struct Row {
        const char *what;
        S status;
        bool canSeek;
        QString interface;
        const char *method;
        QVariantList args;
        QStringList actions;
        qlonglong seeked;  // -1: no Seeked signal
    };
    const QVariant other = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/test/track/two")));
    const QVariant one = QVariant::fromValue(QDBusObjectPath(TrackOne));
    // Offsets and positions are 64-bit in MPRIS; a plain int literal would travel as a 32-bit
    // value and not match the method's signature.
    const auto us = [](qlonglong v) { return QVariant::fromValue(v); };
    // Each row starts at 1'000'000 in a track of 10'000'000. Seek by 2'000'000 lands on 3'000'000;
    // by -5'000'000 gives -4'000'000, held to 0; by 20'000'000 gives 21'000'000, past the end, so
    // next runs and no Seeked follows. The largest offset added to the position would overflow
    // qint64 and must still count as past the end. SetPosition is stricter than Seek: 11'000'000
    // and -1 are ignored, not held to the range.
    const Row rows[] = {
        {"Play", S::Stopped, true, Player, "Play", {}, {QStringLiteral("play")}, -1},
        {"Pause", S::Playing, true, Player, "Pause", {}, {QStringLiteral("pause")}, -1},
        {"Stop", S::Playing, true, Player, "Stop", {}, {QStringLiteral("stop")}, -1},
        {"Next", S::Playing, true, Player, "Next", {}, {QStringLiteral("next")}, -1},
        {"Previous", S::Playing, true, Player, "Previous", {}, {QStringLiteral("previous")}, -1},
        {"PlayPause while playing pauses", S::Playing, true, Player, "PlayPause", {}, {QStringLiteral("pause")}, -1},
        {"PlayPause while paused plays", S::Paused, true, Player, "PlayPause", {}, {QStringLiteral("play")}, -1},
        {"PlayPause while stopped plays", S::Stopped, true, Player, "PlayPause", {}, {QStringLiteral("play")}, -1},
        {"Seek forward", S::Playing, true, Player, "Seek", {us(2'000'000)}, {QStringLiteral("seekTo 3000000")}, 3'000'000},
        {"Seek before the start lands on it", S::Playing, true, Player, "Seek", {us(-5'000'000)}, {QStringLiteral("seekTo 0")}, 0},
        {"Seek past the end is the next track", S::Playing, true, Player, "Seek", {us(20'000'000)}, {QStringLiteral("next")}, -1},
        {"Seek where nothing seeks", S::Playing, false, Player, "Seek", {us(2'000'000)}, {}, -1},
        {"Seek by the largest offset is the next track", S::Playing, true, Player, "Seek",
         {us(std::numeric_limits<qint64>::max())}, {QStringLiteral("next")}, -1},
        {"Seek by the smallest offset lands on the start", S::Playing, true, Player, "Seek",
         {us(std::numeric_limits<qint64>::min())}, {QStringLiteral("seekTo 0")}, 0},
        {"SetPosition in the current track", S::Playing, true, Player, "SetPosition", {one, us(4'000'000)},
         {QStringLiteral("seekTo 4000000")}, 4'000'000},
        {"SetPosition for another track", S::Playing, true, Player, "SetPosition", {other, us(4'000'000)}, {}, -1},
        {"SetPosition past the length", S::Playing, true, Player, "SetPosition", {one, us(11'000'000)}, {}, -1},
        {"SetPosition before the start", S::Playing, true, Player, "SetPosition", {one, us(-1)}, {}, -1},
        {"OpenUri", S::Stopped, true, Player, "OpenUri", {QStringLiteral("file:///music/other.mp3")},
         {QStringLiteral("open file:///music/other.mp3")}, -1},
        {"Raise", S::Playing, true, Root, "Raise", {}, {QStringLiteral("raise")}, -1},
        {"Quit", S::Playing, true, Root, "Quit", {}, {QStringLiteral("quit")}, -1},
    };
    FakeModel model;
    MprisService service(model, testIdentity(), serviceBus);
    ASSERT_TRUE(startOnBus(service));
    for (const Row &row : rows) {
        model.st.status = row.status;
        model.st.canSeek = row.canSeek;
        // A seekTo in an earlier row has moved the position, so it is put back before each call.
        model.position = 1'000'000;
        // The poll takes the row's state in first, so nothing left from the row before is news.
        service.refresh();
        // Signals caused by that refresh must arrive before the log is cleared, or a late one
        // would be counted against this row.
        settle();
        model.actions.clear();
        log.seeks.clear();
        const QDBusMessage reply = call(row.interface, QString::fromLatin1(row.method), row.args);
        // Ignored calls must succeed too: a seek in a track that cannot seek gets a normal reply,
        // not a D-Bus error.
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << row.what << ": " << reply.errorMessage().toStdString();
        EXPECT_EQ(model.actions, row.actions) << row.what;
        if (row.seeked >= 0) {
            // The signal is a separate message from the reply, so it is waited for.
            EXPECT_TRUE(waitFor([&] { return log.seeks.contains(row.seeked); })) << row.what << ": no Seeked";
        } else {
            // A Seeked telling the unchanged place would be harmless (a stalled machine can make
            // the poll think playback should have got further); one telling a new place is wrong.
            settle();
            for (const qlonglong at : std::as_const(log.seeks))
                EXPECT_EQ(at, model.position) << row.what << ": Seeked sent";
        }
    }

    // Without the capability the method is a no-op.
    model.actions.clear();
    // Paused makes PlayPause mean play, so canPlay is the flag that has to stop it; canPause is
    // still true.
    model.st.status = S::Paused;
    model.st.canPlay = model.st.canGoNext = false;
    for (const char *method : {"Play", "PlayPause", "Next"})
        call(Player, QString::fromLatin1(method));
    EXPECT_TRUE(model.actions.isEmpty()) << model.actions.join(QLatin1Char(',')).toStdString();
}

TEST_F(MprisBusTest, ChangesAreAnnouncedOnceAndVolumeWritesReachTheModel)
{
    FakeModel model;
    MprisService service(model, testIdentity(), serviceBus);
    ASSERT_TRUE(startOnBus(service));
    EXPECT_TRUE(service.pollTimer().isActive()) << "nothing would notice the program's own changes";

    // The program pauses by its own button; the poll notices. Position is never announced.
    model.st.status = MprisState::Status::Paused;
    // Two fields change before one refresh and are expected together in one signal.
    model.st.canSeek = false;
    model.position = 5'000'000;
    service.refresh();
    ASSERT_TRUE(waitFor([&] { return !log.changes.isEmpty(); })) << "no PropertiesChanged";
    QVariantMap changed = log.changes.takeFirst();
    // QMap returns its keys sorted, so the expected list is in alphabetical order. It also shows
    // that Position was not among the changes.
    EXPECT_EQ(changed.keys(), (QStringList{QStringLiteral("CanSeek"), QStringLiteral("PlaybackStatus")}));
    EXPECT_EQ(changed.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    EXPECT_EQ(changed.value(QStringLiteral("CanSeek")), QVariant(false));

    // Nothing changed: nothing sent.
    service.refresh();
    settle();
    EXPECT_TRUE(log.changes.isEmpty());
    // This covers the first refresh as well: the move from 1'000'000 to 5'000'000 came along with
    // the pause and is expected to send no Seeked.
    EXPECT_TRUE(log.seeks.isEmpty());

    // The program moved the position by itself: listeners hear Seeked, never of Position.
    model.position = 9'000'000;
    service.refresh();
    ASSERT_TRUE(waitFor([&] { return !log.seeks.isEmpty(); })) << "no Seeked";
    EXPECT_EQ(log.seeks, QList<qlonglong>{9'000'000});
    EXPECT_TRUE(log.changes.isEmpty());

    // A new id alone is enough: the whole Metadata map is announced, under its one key.
    model.st.track.id = QStringLiteral("/test/track/two");
    service.refresh();
    ASSERT_TRUE(waitFor([&] { return !log.changes.isEmpty(); }));
    changed = log.changes.takeFirst();
    EXPECT_EQ(changed.keys(), QStringList{QStringLiteral("Metadata")});
    EXPECT_EQ(asMap(changed.value(QStringLiteral("Metadata"))).value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
              QStringLiteral("/test/track/two"));

    // A panel's volume slider writes the property; out of range is held to 0..1.
    ASSERT_TRUE(set(Player, QStringLiteral("Volume"), 0.25));
    ASSERT_TRUE(waitFor([&] { return !log.changes.isEmpty(); }));
    // The whole map is compared, so the write must announce Volume and nothing else.
    EXPECT_EQ(log.changes.takeFirst(), (QVariantMap{{QStringLiteral("Volume"), 0.25}}));
    EXPECT_TRUE(set(Player, QStringLiteral("Volume"), 1.5));
    // The list has not been cleared since the test began, so it also shows that the refreshes
    // above ran no action on the model.
    EXPECT_EQ(model.actions, (QStringList{QStringLiteral("volume 0.25"), QStringLiteral("volume 1")}));
    EXPECT_EQ(get(Player, QStringLiteral("Volume")), QVariant(1.0));
}

TEST_F(MprisBusTest, OnTheSessionBusOnlyWhenOneRuns)
{
    FakeModel model;
    // Both variables belong to the whole process, so their values are kept and put back at the end
    // for the tests that follow.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    TempDir emptyRuntime;

    // No address and no bus socket: no bus is started for us, nothing registers.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // With no address given, the D-Bus library looks for a socket named bus in the runtime folder.
    // An empty folder keeps it from finding the desktop's real one.
    qputenv("XDG_RUNTIME_DIR", emptyRuntime.path().toLocal8Bit());
    EXPECT_EQ(MprisService::onSessionBus(model, testIdentity()), nullptr);

    // A connection that is not up: no crash, nothing registered, the poll does nothing.
    {
        const QDBusConnection down = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                   QStringLiteral("mpris-down"));
        // The checks below mean something only if this connection really failed.
        ASSERT_FALSE(down.isConnected());
        MprisService service(model, testIdentity(), down);
        EXPECT_FALSE(service.start());
        EXPECT_FALSE(service.isRegistered());
        service.refresh();
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-down"));
    }

    // With the bus named, the program's hook registers there, and its name goes with it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.address().toLocal8Bit());
    {
        auto service = MprisService::onSessionBus(model, testIdentity());
        ASSERT_NE(service, nullptr);
        // Kept in the fixture because the service is gone after this block, and the check that
        // follows still has to ask for its name.
        name = service->busName();
        EXPECT_TRUE(nameOwned(true));
    }
    EXPECT_TRUE(nameOwned(false));
    EXPECT_TRUE(model.actions.isEmpty());

    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime);
    // qgetenv gives a null array for an unset variable, but qputenv has just set it to an empty
    // string. Removing it restores the difference between unset and empty.
    if (address.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// ---- the programs' models ---------------------------------------------------------------------

// Every registry command that ran, by name, in order.
void recordCommands(CommandRegistry &registry, QStringList *ran)
{
    // Connects to the actions present at the time of the call, so it is called once the program is
    // set up, and whatever ran before is not recorded. The action is also the context object, so
    // the connection ends with it; `ran` must outlive any trigger.
    for (QAction *action : registry.actions())
        QObject::connect(action, &QAction::triggered, action, [ran, action] { ran->append(action->objectName()); });
}

TEST_F(MprisBusTest, VelmoDvdRunsTheWindowsCommands)
{
    DvdHarness h;
    DvdApp &app = h.start(QStringLiteral("/discs/film/VIDEO_TS"));
    h.playTitle(1);
    DvdMpris model(app, QStringLiteral("/discs/film/VIDEO_TS"));
    MprisService service(model, DvdMpris::identity(), serviceBus);
    ASSERT_TRUE(startOnBus(service));
    EXPECT_EQ(name, QStringLiteral("org.mpris.MediaPlayer2.velmo_dvd"));
    EXPECT_EQ(get(Root, QStringLiteral("DesktopEntry")).toString(), QStringLiteral("velmo-dvd"));
    EXPECT_EQ(get(Root, QStringLiteral("SupportedUriSchemes")).toStringList(),
              (QStringList{QStringLiteral("file"), QStringLiteral("dvd")}));
    EXPECT_EQ(get(Player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));

    const QVariantMap meta = asMap(get(Player, QStringLiteral("Metadata")));
    EXPECT_EQ(meta.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
              QStringLiteral("/org/korvel/velmo_dvd/title1"));
    EXPECT_EQ(meta.value(QStringLiteral("mpris:length")), QVariant::fromValue<qlonglong>(90'000'000));
    // The expected title is the name of the folder that holds VIDEO_TS.
    EXPECT_EQ(meta.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("film"));

    // A place in the title goes through the navigator's time jump.
    call(Player, QStringLiteral("SetPosition"),
         {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/korvel/velmo_dvd/title1"))), QVariant::fromValue<qlonglong>(30'000'000)});
    // 30'000'000 microseconds are 30 s, which the navigator is given as clock text.
    EXPECT_TRUE(h.nav->calls().contains(QStringLiteral("jumpToTimeText 00:00:30"))) << h.nav->calls().join(QLatin1Char(',')).toStdString();

    // Volume in the cube law of a VLC slider: half way is 18.06 dB down.
    EXPECT_TRUE(set(Player, QStringLiteral("Volume"), 0.5));
    // The level is in hundredths of a decibel: 60 * log10(0.5) = -18.06 dB, stored as -1806.
    EXPECT_EQ(h.nav->volumeLevel(), -1806);
    // Reading back inverts a level rounded to whole hundredths, 10^(-18.06 / 60) = 0.50003, hence
    // the tolerance.
    EXPECT_NEAR(get(Player, QStringLiteral("Volume")).toDouble(), 0.5, 1e-3);
    EXPECT_TRUE(set(Player, QStringLiteral("Volume"), 0.0));
    // Zero has no logarithm, so silence is expected at a fixed floor of -10000.
    EXPECT_EQ(h.nav->volumeLevel(), -10000);

    QStringList ran;
    recordCommands(app.commands(), &ran);
    // Order counts: PlayPause needs the pause before it, and Play is then called while already
    // playing and must still run its command. Next and Previous move by chapter here, not by
    // title. Quit comes last because it ends the program.
    const ProgramRow rows[] = {
        {Player, "Pause", {QStringLiteral("pause")}, "Paused"},
        {Player, "PlayPause", {QStringLiteral("play")}, "Playing"},
        {Player, "Play", {QStringLiteral("play")}, "Playing"},
        {Player, "Next", {QStringLiteral("nextChapter")}, nullptr},
        {Player, "Previous", {QStringLiteral("previousChapter")}, nullptr},
        {Player, "Stop", {QStringLiteral("stop")}, "Stopped"},
        {Root, "Quit", {QStringLiteral("close")}, nullptr},
    };
    runRows(rows, ran);
    EXPECT_TRUE(h.events.contains(QStringLiteral("end 0"))) << h.events.join(QLatin1Char(',')).toStdString();
}

TEST_F(MprisBusTest, OrlenaRunsThePanelsCommands)
{
    const QString song = QStringLiteral("/music/song.mp3");
    OrlenaHarness h;
    // Must be filled before the app makes its player: the harness copies these paths into each
    // fake player as it is created. The length is in seconds, so 60.0 is read back below as
    // 60'000'000 microseconds.
    h.media[song] = 60.0;
    OrlenaApp app(h.services(), h.store);
    app.start({song});
    app.finishFileStart();  // the play tile's end: the panel now shows the file playing
    OrlenaMpris model(app);
    MprisService service(model, OrlenaMpris::identity(), serviceBus);
    ASSERT_TRUE(startOnBus(service));
    EXPECT_EQ(name, QStringLiteral("org.mpris.MediaPlayer2.orlena"));
    EXPECT_EQ(get(Player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    const QVariantMap meta = asMap(get(Player, QStringLiteral("Metadata")));
    EXPECT_EQ(meta.value(QStringLiteral("xesam:url")).toString(), QStringLiteral("file:///music/song.mp3"));
    EXPECT_EQ(meta.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("song"));
    EXPECT_EQ(meta.value(QStringLiteral("mpris:length")), QVariant::fromValue<qlonglong>(60'000'000));

    EXPECT_TRUE(set(Player, QStringLiteral("Volume"), 0.5));
    // The harness fills this pointer when the app makes its first player, so it is checked before
    // it is used.
    ASSERT_TRUE(h.player);
    EXPECT_EQ(h.player->volume(), -1806);

    // Only a plain file opens: a folder or a FIFO that exists leaves what plays as it was.
    test::TempDir dir;
    // The .mp3 ending means the name alone cannot give the FIFO away; the kind of file has to be
    // looked at. Opening a FIFO to read normally blocks until something writes to it, which would
    // hang the player.
    const QString fifo = dir.file(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {dir.path(), fifo}) {
        call(Player, QStringLiteral("OpenUri"), {QUrl::fromLocalFile(path).toString()});
        EXPECT_EQ(app.session().playerFileName(), song) << qPrintable(path);
        EXPECT_EQ(get(Player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    }

    QStringList ran;
    // Connected after the OpenUri calls, so the rows below start with nothing recorded.
    recordCommands(app.commands(), &ran);
    // Play follows Stop here, so it is tested from a stopped player, and Quit again comes last.
    const ProgramRow rows[] = {
        {Player, "Pause", {QStringLiteral("pause")}, "Paused"},
        {Player, "PlayPause", {QStringLiteral("play")}, "Playing"},
        {Player, "Next", {QStringLiteral("next")}, nullptr},
        {Player, "Previous", {QStringLiteral("previous")}, nullptr},
        {Player, "Stop", {QStringLiteral("stop")}, "Stopped"},
        {Player, "Play", {QStringLiteral("play")}, "Playing"},
        {Root, "Raise", {QStringLiteral("mainPanel")}, nullptr},
        {Root, "Quit", {QStringLiteral("close")}, nullptr},
    };
    runRows(rows, ran);
    // The harness adds "end" when the app calls its endProcess service, so Quit got as far as
    // ending the program.
    EXPECT_TRUE(h.events.contains(QStringLiteral("end"))) << h.events.join(QLatin1Char(',')).toStdString();
}

}  // namespace

#include "mpris_service_test.moc"
