// links: korvel_instance korvel_desktop Qt6::Network
#include "platform/instance/instance_channel.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

using namespace korvel;

namespace {

// Listener and sender must use the same name, because socketPath() takes it to find the socket:
// the "-closing" name used further down leads to a different one.
const QString kProgram = QStringLiteral("channel-test");
// An upper limit, not a delay: qWaitFor() returns as soon as its condition holds. Keep it at 1000
// or more, because runRawSender divides it by 1000, and a receive timeout of zero seconds means
// waiting without end.
constexpr int kDeadlineMs = 30000;

// args: program name, then the paths. A second start: sends from its own current folder, before
// any application object exists.
int runSender(const QStringList &args)
{
    // Relative paths go in as they are, so the working folder that sendFromChild gave this process
    // decides what they mean.
    const bool delivered = InstanceChannel::send(args.at(0), args.mid(1), kDeadlineMs);
    // The verdict travels on standard output, which finish() reads; the exit code is 0 either way.
    std::printf(delivered ? "delivered\n" : "refused\n");
    return 0;
}
KORVEL_TEST_CHILD_MAIN("channel-sender", runSender);

// Returns an open descriptor that the caller closes, or -1 when there is no connection.
int connectTo(const QString &socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // The address was zeroed above, so a path copied without its terminator still ends in a zero
    // byte, provided it is shorter than sun_path (108 bytes on Linux).
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return -1;
    return fd;
}

// args: "nobody" or "self", socket path, then the paths. Connects as that user, sends a
// well-formed message and reports whether the listener answered or hung up.
int runRawSender(const QStringList &args)
{
    // The group has to change first: once setuid() has given up root, setgid() is no longer
    // permitted. A failure gets its own word, so a message sent as root can't pass for the
    // stranger's.
    if (args.at(0) == u"nobody" && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::printf("still root\n");
        return 0;
    }
    const int fd = connectTo(args.at(1));
    if (fd < 0) {
        // Kept apart from "dropped": a socket that could not be reached says nothing about whether
        // the listener turns strangers away.
        std::printf("unreachable\n");
        return 0;
    }
    // 30000 / 1000 gives 30 s. Without the limit, recv() would block for as long as a listener
    // kept the connection open and silent.
    const timeval patience{kDeadlineMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // mid(2) skips the user word and the socket path. MSG_NOSIGNAL below matters when the listener
    // has already hung up: send() then returns an error, where SIGPIPE would end the child before
    // it printed a verdict.
    const QByteArray message = InstanceChannel::encode(args.mid(2));
    ::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
    char answer[16];
    // Any byte counts as an answer, whatever it says. A closed connection gives 0, an error or a
    // timeout gives -1, and all of these print "dropped".
    std::printf(::recv(fd, answer, sizeof answer, 0) > 0 ? "answered\n" : "dropped\n");
    ::close(fd);
    return 0;
}
KORVEL_TEST_CHILD_MAIN("channel-raw-sender", runRawSender);

// What a crashed listener leaves: a socket file nobody serves.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // bind() creates the file and fails if the path already exists. With no listen() after it,
    // connections are refused, and closing the descriptor does not delete the file.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Waits by running this process's event loop, because the channel under test lives here too: a
// blocking wait for the child would hold up the channel's own events.
QByteArray finish(QProcess &child)
{
    if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, kDeadlineMs)) {
        // The child is reaped before its QProcess goes out of scope. The text returned matches
        // none of the verdicts, so the caller's comparison fails and shows why.
        child.kill();
        child.waitForFinished();
        return "still running";
    }
    // A child that could not be started counts as NotRunning too and gives an empty verdict, which
    // also matches nothing expected.
    return child.readAllStandardOutput().trimmed();
}

// Runs a second start in `folder` that sends `paths`; returns its verdict once it ended.
QByteArray sendFromChild(const QStringList &paths, const QString &folder = QDir::currentPath())
{
    QProcess sender;
    sender.setWorkingDirectory(folder);
    // kProgram becomes args.at(0) in runSender and the paths follow it. The working folder must be
    // set before this call, since it applies at the start of the process.
    test::startChild(sender, QStringLiteral("channel-sender"), QStringList{kProgram} + paths);
    return finish(sender);
}

// Each test gets a runtime folder of its own, so its socket and lock are its own too.
class InstanceChannelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.isValid());
        useRuntimeFolder(runtime_.path());
    }
    void TearDown() override
    {
        // qgetenv() gives an empty value both for an unset variable and for one set to nothing;
        // the flag tells them apart, so the environment goes back exactly as it was.
        if (hadRuntime_)
            qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    // Changes the environment of the whole process. A test that moves to another folder must call
    // this before it asks for a socket path or listens.
    void useRuntimeFolder(const QString &folder)
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }

    // These two are initialised when the fixture is constructed, before SetUp() overwrites the
    // variable.
    const bool hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    test::TempDir runtime_;
};

TEST_F(InstanceChannelTest, PathsArriveAsTheSecondStartMeantThem)
{
    // The second start runs in a folder of its own, as a file manager's "open with" would.
    const QString theirs = runtime_.file(QStringLiteral("music/new"));
    ASSERT_TRUE(QDir().mkpath(theirs));
    const QString parent = runtime_.file(QStringLiteral("music"));
    struct Case {
        const char *name;
        QStringList sent;
        QStringList expected;
    };
    const Case cases[] = {
        {"one path", {"/music/a.mp3"}, {"/music/a.mp3"}},
        {"several, in order",
         {"/music/b.mp3", "/music/a b.ogg", "/video/c.mkv"},
         {"/music/b.mp3", "/music/a b.ogg", "/video/c.mkv"}},
        {"a newline inside a path",
         {"/music/two\nlines.mp3", "/music/after.mp3\n"},
         {"/music/two\nlines.mp3", "/music/after.mp3\n"}},
        {"Chinese names", {"/音乐/月亮代表我的心.mp3"}, {"/音乐/月亮代表我的心.mp3"}},
        {"relative to the sender's folder",
         {"clips/a.mp3", "../b.mp3", "./c.mp3", "d:e.mp3"},
         {theirs + "/clips/a.mp3", parent + "/b.mp3", theirs + "/c.mp3", theirs + "/d:e.mp3"}},
        {"addresses as they are",
         {"http://radio.example/live.mp3", "mms://x.example/a?b=1", "local.mp3"},
         {"http://radio.example/live.mp3", "mms://x.example/a?b=1", theirs + "/local.mp3"}},
    };

    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(kProgram));
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        ASSERT_EQ(sendFromChild(c.sent, theirs), "delivered");
        // Delivered means taken; the signal follows from the event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kDeadlineMs));
        // All paths of a message come in one signal as one list, not as a signal per path.
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.at(0).at(0).toStringList(), c.expected);
    }
}

TEST_F(InstanceChannelTest, AMessageArrivingByteByByteArrivesOnceAndWhole)
{
    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(kProgram));
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);
    // Cuts fall inside length lines, inside a newline-bearing path and inside Chinese characters.
    const QStringList paths{QStringLiteral("/音乐/一\n二.mp3"), QStringLiteral("/b.ogg")};
    // The first path has 11 characters but 19 bytes in UTF-8, so a reader that counted characters,
    // or decoded each piece as it came, would get it wrong.
    const QByteArray message = InstanceChannel::encode(paths);

    QLocalSocket client;
    client.connectToServer(InstanceChannel::socketPath(kProgram));
    ASSERT_TRUE(client.waitForConnected(kDeadlineMs));
    for (qsizetype i = 0; i < message.size(); ++i) {
        client.write(message.mid(i, 1));
        // write() only buffers; without the flush several bytes could leave together and the cuts
        // would be lost.
        client.flush();
        // Lets the listener read this byte on its own before the next one is written.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The last byte is exempt, since the message is complete with it and the signal may
        // already be there.
        if (i + 1 < message.size()) {
            ASSERT_TRUE(received.isEmpty()) << "a message after byte " << i << " of " << message.size();
        }
    }
    // The listener hangs up after a message; by then any second signal would be queued too.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return client.state() == QLocalSocket::UnconnectedState && !received.isEmpty(); },
        kDeadlineMs));
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), paths);
}

TEST_F(InstanceChannelTest, MalformedInputIsDroppedAndTheNextMessageServed)
{
    const QByteArray good = InstanceChannel::encode({QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3")});
    // The first line with its break. Taken from encode(), it gets the cases below past the header,
    // so they fail at the field they are about.
    const QByteArray magic = good.left(good.indexOf('\n') + 1);
    // Each field is valid by itself, so only the total can be refused. A turn adds 204 bytes:
    // "200", a break, a slash and 199 letters. This needs kMaxPaths times 204 to exceed the byte
    // limit, or the count would be used up first.
    QByteArray tooMuch = magic + QByteArray::number(InstanceChannel::kMaxPaths) + '\n';
    while (tooMuch.size() <= InstanceChannel::kMaxMessageBytes)
        tooMuch += "200\n/" + QByteArray(199, 'x');
    struct Case {
        const char *name;
        QByteArray bytes;
        bool senderHangsUp;
    };
    // After the header comes the number of paths, then for each its length in bytes, a break and
    // the bytes. The last case stops at "/b." where six bytes were announced; the listener can't
    // know that no more will come until the sender hangs up.
    const Case cases[] = {
        {"not a message at all", "GET / HTTP/1.0\r\n\r\n", false},
        {"a line that never ends", QByteArray(4096, 'k'), false},
        {"no paths", magic + "0\n", false},
        {"more paths than a message may hold",
         magic + QByteArray::number(InstanceChannel::kMaxPaths + 1) + '\n', false},
        {"a count that is no number", magic + "-1\n", false},
        {"an empty path", magic + "1\n0\n", false},
        {"a path longer than a message may be",
         magic + "1\n" + QByteArray::number(InstanceChannel::kMaxMessageBytes) + "\n/", false},
        {"not UTF-8", magic + "1\n3\n/\xff\xfe", false},
        {"more bytes than a message may hold", tooMuch, false},
        {"cut short by the sender", good.chopped(3), true},
    };

    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(kProgram));
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        QLocalSocket bad;
        bad.connectToServer(InstanceChannel::socketPath(kProgram));
        ASSERT_TRUE(bad.waitForConnected(kDeadlineMs));
        bad.write(c.bytes);
        if (c.senderHangsUp) {
            // Makes sure the shortened message itself has left before the connection closes.
            ASSERT_TRUE(QTest::qWaitFor([&] { return bad.bytesToWrite() == 0; }, kDeadlineMs));
            bad.disconnectFromServer();
        }
        // Otherwise it is the listener that hangs up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bad.state() == QLocalSocket::UnconnectedState; }, kDeadlineMs));
        EXPECT_TRUE(bad.readAll().isEmpty()) << "answered";

        QLocalSocket next;
        next.connectToServer(InstanceChannel::socketPath(kProgram));
        ASSERT_TRUE(next.waitForConnected(kDeadlineMs));
        next.write(good);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kDeadlineMs));
        QCoreApplication::processEvents();
        // Counts both connections of this case: had the bad message been signalled as well, there
        // would be two.
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.at(0).at(0).toStringList(),
                  QStringList({QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3")}));
    }
}

TEST_F(InstanceChannelTest, SendingWithoutAListenerFails)
{
    const QString path = InstanceChannel::socketPath(kProgram);
    struct Case {
        const char *name;
        // A plain function pointer holds both leaveDeadSocket and the lambdas, as long as these
        // capture nothing.
        bool (*leave)(const QString &path);
    };
    const Case cases[] = {
        {"nothing there", [](const QString &) { return true; }},
        {"a crashed copy's socket", leaveDeadSocket},
        {"a plain file", [](const QString &p) {
             QFile file(p);
             return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left; bind() in leaveDeadSocket would fail on an existing
        // file.
        QFile::remove(path);
        ASSERT_TRUE(c.leave(path));
        EXPECT_FALSE(InstanceChannel::send(kProgram, {QStringLiteral("/a.mp3")}, kDeadlineMs));
    }
}

TEST_F(InstanceChannelTest, ListeningReplacesTheSocketOfACrashedCopy)
{
    const QString path = InstanceChannel::socketPath(kProgram);
    ASSERT_TRUE(leaveDeadSocket(path));
    ASSERT_TRUE(QFileInfo::exists(path));

    InstanceChannel channel;
    // A path that exists can't be bound again, so listen() has to get the leftover out of the way
    // first.
    ASSERT_TRUE(channel.listen(kProgram));
    // The new socket is the user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask strips the file type bits, leaving read and write for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);
    EXPECT_EQ(sendFromChild({QStringLiteral("/a.mp3")}), "delivered");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kDeadlineMs));
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/a.mp3")});

    // A channel that ends takes its socket with it.
    {
        InstanceChannel closing;
        // A name of its own, because the first channel is still listening under kProgram.
        ASSERT_TRUE(closing.listen(kProgram + QStringLiteral("-closing")));
        ASSERT_TRUE(QFileInfo::exists(InstanceChannel::socketPath(kProgram + QStringLiteral("-closing"))));
    }
    EXPECT_FALSE(QFileInfo::exists(InstanceChannel::socketPath(kProgram + QStringLiteral("-closing"))));
}

TEST_F(InstanceChannelTest, WorksUnderARuntimeFolderTooDeepForASocketAddress)
{
    // 60 + 1 + 60 makes 121 bytes even before the runtime folder's own path, more than the 108
    // that a Linux socket address holds.
    const QString deep = runtime_.file(QString(60, u'd') + u'/' + QString(60, u'e'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QFile::setPermissions(deep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    useRuntimeFolder(deep);

    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(kProgram));
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);
    // Sender and listener work out the address in separate processes, so delivery shows that both
    // arrive at the same one.
    EXPECT_EQ(sendFromChild({QStringLiteral("/a.mp3")}), "delivered");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kDeadlineMs));
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/a.mp3")});
}

TEST_F(InstanceChannelTest, ConnectionsFromOtherUsersAreDropped)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    // Under the shared temporary folder, which "nobody" can walk through; the build tree may not be.
    QTemporaryDir open(QDir::tempPath() + QStringLiteral("/korvel-channel-XXXXXX"));
    // Declared before the channel and so destroyed after it: the socket goes first, then its
    // folder.
    ASSERT_TRUE(open.isValid());
    useRuntimeFolder(open.path());
    const QString path = InstanceChannel::socketPath(kProgram);
    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(kProgram));
    QSignalSpy received(&channel, &InstanceChannel::filesReceived);
    // Folder and socket opened up, so only the user id check is left to turn the stranger away.
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0711), 0);
    // Connecting needs write permission on the socket and passage through its folder; otherwise
    // the child would report "unreachable" and the user check would not be tested. Both changes
    // come after listen(), which sets the socket to 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);

    QProcess stranger;
    test::startChild(stranger, QStringLiteral("channel-raw-sender"), {QStringLiteral("nobody"), path, QStringLiteral("/a.mp3")});
    EXPECT_EQ(finish(stranger), "dropped");
    // Gives a wrongly accepted message the chance to be signalled before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());

    // The very same message from this user is taken.
    QProcess self;
    test::startChild(self, QStringLiteral("channel-raw-sender"), {QStringLiteral("self"), path, QStringLiteral("/a.mp3")});
    EXPECT_EQ(finish(self), "answered");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kDeadlineMs));
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/a.mp3")});
}

}  // namespace
