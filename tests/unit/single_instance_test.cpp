// links: korvel_desktop
#include "platform/desktop/single_instance.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

using namespace korvel;

namespace {

// args: program name. Reports whether it got the lock; holding it, waits until stdin closes.
// Like the programs, it asks before any application object exists.
int runInstance(const QStringList &args)
{
    SingleInstance instance;
    if (!instance.acquire(args.at(0))) {
        std::printf("refused\n");
        return 0;
    }
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
KORVEL_TEST_CHILD_MAIN("single-instance", runInstance);

// args: program name. Prints where its lock lives.
int printLockPath(const QStringList &args)
{
    std::printf("%s\n", qPrintable(SingleInstance::lockPath(args.at(0))));
    return 0;
}
KORVEL_TEST_CHILD_MAIN("lock-path", printLockPath);

QString someProgram()
{
    return QStringLiteral("test-%1").arg(QRandomGenerator::global()->generate());
}

// Starts an instance and returns its first line ("held" or "refused").
QByteArray startInstance(QProcess &process, const QString &program)
{
    test::startChild(process, QStringLiteral("single-instance"), {program});
    if (!process.waitForStarted() || !process.waitForReadyRead(10000))
        return {};
    return process.readLine().trimmed();
}

}  // namespace

TEST(SingleInstance, OneLiveHolderPerProgramAndDeadHoldersAreTakenOver)
{
    const QString program = someProgram();

    QProcess first;
    ASSERT_EQ(startInstance(first, program), "held");

    SingleInstance here;
    EXPECT_FALSE(here.acquire(program));
    QProcess second;
    EXPECT_EQ(startInstance(second, program), "refused");
    SingleInstance otherProgram;
    EXPECT_TRUE(otherProgram.acquire(program + QStringLiteral("-other")));

    // Killed outright, the first holder leaves its lock file behind.
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockPath(program)));
    EXPECT_TRUE(here.acquire(program));
    EXPECT_TRUE(here.acquire(program)) << "asking again while holding it";
    QProcess third;
    EXPECT_EQ(startInstance(third, program), "refused");
}

TEST(SingleInstance, ReleasedWhenTheHolderGoes)
{
    const QString program = someProgram();
    {
        SingleInstance here;
        ASSERT_TRUE(here.acquire(program));
    }
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockPath(program)));
    QProcess next;
    EXPECT_EQ(startInstance(next, program), "held");
    next.closeWriteChannel();
    EXPECT_TRUE(next.waitForFinished());
}

TEST(SingleInstance, WithoutARuntimeFolderTheLockNamesTheUser)
{
    // No runtime folder to be had: none is set, and the one Qt falls back to in the temporary
    // folder is taken by a plain file (as another user could leave one).
    test::TempDir tmp;
    const struct passwd *user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    QFile taken(tmp.file(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    QProcess child;
    test::startChild(child, QStringLiteral("lock-path"), {QStringLiteral("orlena")});
    for (const auto &[name, saved] : {std::pair{"XDG_RUNTIME_DIR", savedRuntime}, {"TMPDIR", savedTmp}}) {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }
    ASSERT_TRUE(child.waitForFinished());
    const QString path = QString::fromLocal8Bit(child.readAllStandardOutput().trimmed());
    EXPECT_EQ(path, tmp.path() + QStringLiteral("/korvel-orlena-%1.lock").arg(::geteuid()));
}

// A lock this user cannot hold keeps nobody out: the program runs unguarded rather than not at
// all, whoever put something in the lock's place.
TEST(SingleInstance, SomethingInTheLocksPlaceKeepsNobodyOut)
{
    const QString program = someProgram();
    const QString path = SingleInstance::lockPath(program);
    ASSERT_TRUE(QDir().mkpath(path));
    SingleInstance here;
    EXPECT_TRUE(here.acquire(program)) << "a folder where the lock file goes";
    QDir().rmdir(path);
}

TEST(SingleInstance, AnotherUsersLockKeepsNobodyOut)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a file owned by another user here";
    const QString program = someProgram();
    const QByteArray path = QFile::encodeName(SingleInstance::lockPath(program));
    // What another user who got there first leaves: their file, locked by their live process.
    const int planted = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(planted, 0);
    ASSERT_EQ(::fchown(planted, 65534, 65534), 0);
    ASSERT_EQ(::flock(planted, LOCK_EX | LOCK_NB), 0);

    QProcess starter;
    EXPECT_EQ(startInstance(starter, program), "held");
    starter.closeWriteChannel();
    EXPECT_TRUE(starter.waitForFinished());
    ::close(planted);
    ::unlink(path.constData());
}
