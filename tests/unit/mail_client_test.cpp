// links: korvel_desktop orlena_app
// The mail client on stand-ins for sendmail and xdg-email (small scripts that record what they
// were given): the message arrives exactly, no shell sees the command, a hanging transport is
// killed (only it), and with neither program the send fails quietly. The player's own transport
// reads the command from its settings file at each send.
#include "framework/settings/settings_store.h"
#include "platform/desktop/mail_client.h"
#include "player/session/orlena_services.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

using namespace korvel;
using namespace std::chrono_literals;

namespace {

const MailMessage kMail = {QStringLiteral("fb@example.org"), QStringLiteral("信息反馈"),
                           QStringLiteral("您的姓名: $(touch pwned); `id` | & \"'\n.\nFrom x\n留言: 多行")};

// The stand-in records its arguments (NUL after each) and its input next to itself, then runs
// `tail` (a line of shell). Its own PATH: the test changes the client's.
QString writeStandIn(const QString &path, const QString &tail = QStringLiteral("exit 0"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const QByteArray base = QFile::encodeName(path);
    f.write("#!/bin/sh\nPATH=/usr/bin:/bin\n"
            "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + base + ".argv'\n"
            "cat > '" + base + ".stdin'\n"
            "echo $$ > '" + base + ".pid'\n" + tail.toUtf8() + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray recorded(const QString &standIn, const char *what)
{
    QFile f(standIn + QLatin1Char('.') + QLatin1String(what));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> recordedArgs(const QString &standIn)
{
    QList<QByteArray> args = recorded(standIn, "argv").split('\0');
    args.removeLast();  // after the last NUL
    return args;
}

// PATH for the client while the test runs: only `dir`, so no real xdg-email is found.
class PathOverride {
public:
    explicit PathOverride(const QString &dir) : saved_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(dir)); }
    ~PathOverride() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

// Waits for the one result with a generous deadline.
bool waitForResult(QSignalSpy &spy)
{
    return spy.count() > 0 || spy.wait(20000);
}

struct MailClientTest : ::testing::Test {
    test::TempDir dir;
    test::TempDir emptyBin;
    MailClient client;
    QSignalSpy results{&client, &MailClient::finished};
};

}  // namespace

TEST_F(MailClientTest, SendmailGetsTheMessageOnItsInputAndItsArgumentsUnsplitByAShell)
{
    const struct {
        const char *standIn;   // under the temp folder
        const char *command;   // %1: the stand-in's path
        const char *tail;
        bool ok;
        QList<QByteArray> args;
    } cases[] = {
        {"bin/sendmail", "%1 -t -oi", "exit 0", true, {"-t", "-oi"}},
        {"mail tools/send mail", "\"%1\" -t -oi", "exit 0", true, {"-t", "-oi"}},
        {"bin/quoted", "%1 -t \"a b;c\" $(id)", "exit 0", true, {"-t", "a b;c", "$(id)"}},
        {"bin/refusing", "%1 -t -oi", "exit 75", false, {"-t", "-oi"}},
    };
    PathOverride path(emptyBin.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.standIn);
        const QString standIn = writeStandIn(dir.file(QString::fromUtf8(c.standIn)), QString::fromUtf8(c.tail));
        client.setCommand(QString::fromUtf8(c.command).arg(standIn));
        results.clear();
        ASSERT_TRUE(client.send(kMail));
        ASSERT_TRUE(waitForResult(results));
        EXPECT_EQ(results.count(), 1);
        EXPECT_EQ(results.at(0).at(0).toBool(), c.ok);
        EXPECT_EQ(recordedArgs(standIn), c.args);
        EXPECT_EQ(recorded(standIn, "stdin"), toSendmailInput(kMail));
        EXPECT_EQ(client.pending(), 0);
    }
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

TEST_F(MailClientTest, AHangingTransportIsKilledAfterTheLimitAndNothingElse)
{
    const QString standIn = writeStandIn(dir.file(QStringLiteral("bin/sendmail")), QStringLiteral("exec sleep 600"));
    QProcess bystander;  // a process of ours the client must leave alone
    bystander.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(bystander.waitForStarted());

    // The limit is the client's own timer; it is run here once the transport has taken the
    // message and hangs, however long that took.
    client.setCommand(standIn + QStringLiteral(" -t -oi"));
    client.setTimeLimit(1h);
    ASSERT_TRUE(client.send(kMail));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded(standIn, "pid").endsWith('\n'); }, 20000));
    const QList<QTimer *> limits = client.findChildren<QTimer *>();
    ASSERT_EQ(limits.size(), 1);
    EXPECT_TRUE(limits.front()->isActive());
    EXPECT_EQ(limits.front()->intervalAsDuration(), 1h);
    EXPECT_TRUE(results.isEmpty()) << "the transport still runs";
    limits.front()->start(0);  // the limit is up
    ASSERT_TRUE(waitForResult(results));
    EXPECT_FALSE(results.at(0).at(0).toBool());
    EXPECT_EQ(client.pending(), 0);

    // The message had arrived; the child is gone (and reaped), the bystander runs on.
    EXPECT_EQ(recorded(standIn, "stdin"), toSendmailInput(kMail));
    const pid_t child = recorded(standIn, "pid").trimmed().toInt();
    ASSERT_GT(child, 0);
    errno = 0;
    EXPECT_EQ(::kill(child, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(bystander.state(), QProcess::Running);
    bystander.kill();
    bystander.waitForFinished();
}

TEST_F(MailClientTest, WithoutSendmailXdgEmailGetsTheMessageAsArguments)
{
    test::TempDir bin;
    const QString xdgEmail = writeStandIn(bin.file(QStringLiteral("xdg-email")));
    PathOverride path(bin.path());
    client.setCommand(dir.file(QStringLiteral("missing/sendmail")) + QStringLiteral(" -t -oi"));
    ASSERT_TRUE(client.send(kMail));
    ASSERT_TRUE(waitForResult(results));
    EXPECT_TRUE(results.at(0).at(0).toBool());
    EXPECT_EQ(recordedArgs(xdgEmail), (QList<QByteArray>{"--utf8", "--subject", kMail.subject.toUtf8(), "--body",
                                                         kMail.body.toUtf8(), kMail.to.toUtf8()}));
    EXPECT_TRUE(recorded(xdgEmail, "stdin").isEmpty());
}

TEST_F(MailClientTest, NeitherProgramOrABadAddressFailsWithoutRunningAnything)
{
    const QString standIn = writeStandIn(dir.file(QStringLiteral("bin/sendmail")));
    const struct {
        const char *what;
        QString command;
        MailMessage mail;
    } cases[] = {
        {"no sendmail, no xdg-email", dir.file(QStringLiteral("missing/sendmail")) + QStringLiteral(" -t -oi"), kMail},
        {"a bare name not on PATH", QStringLiteral("sendmail -t -oi"), kMail},
        {"an empty command", QString(), kMail},
        {"a folder", dir.path(), kMail},
        {"an address with a line break", standIn,
         {QStringLiteral("fb@example.org\nBcc: x@example.org"), kMail.subject, kMail.body}},
    };
    PathOverride path(emptyBin.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        client.setCommand(c.command);
        results.clear();
        EXPECT_FALSE(client.send(c.mail));
        EXPECT_EQ(results.count(), 0);  // heard after send() returned, as any result
        ASSERT_TRUE(waitForResult(results));
        EXPECT_FALSE(results.at(0).at(0).toBool());
        EXPECT_EQ(client.pending(), 0);
    }
    EXPECT_FALSE(QFile::exists(standIn + QStringLiteral(".argv")));
}

TEST_F(MailClientTest, ThePlayersTransportReadsTheCommandAtEachSend)
{
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file(QStringLiteral("config"))));
    SettingsStore store;  // the file the player reads
    OrlenaServices services = OrlenaServices::real(store);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    // The stand-in leaves its pid last: once it is there, the rest was written.
    const auto delivered = [](const QString &standIn) {
        QDeadlineTimer deadline(20000);
        while (!QFile::exists(standIn + QStringLiteral(".pid")) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return recorded(standIn, "stdin");
    };
    for (const char *name : {"first/sendmail", "second/sendmail"}) {
        SCOPED_TRACE(name);
        const QString standIn = writeStandIn(dir.file(QString::fromLatin1(name)));
        ASSERT_TRUE(store.write(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("command"),
                                standIn + QStringLiteral(" -t -oi")));
        services.sendMail(kMail);
        EXPECT_EQ(delivered(standIn), toSendmailInput(kMail));
        EXPECT_EQ(recordedArgs(standIn), (QList<QByteArray>{"-t", "-oi"}));
    }
}
