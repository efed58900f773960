// links: korvel_desktop
#include "platform/desktop/single_instance.h"
#include "tests/support/child_process.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstdio>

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
    const QString program = QStringLiteral("test-%1").arg(QRandomGenerator::global()->generate());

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
    const QString program = QStringLiteral("test-%1").arg(QRandomGenerator::global()->generate());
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
