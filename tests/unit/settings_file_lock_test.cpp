// Who may take the settings lock: never while a live writer holds it, always once its writer died,
// even when the writer died before it could put its process id into the lock file. The lock's
// waits are shortened; the ages that matter are made by dating the lock file back.
#include "framework/settings/settings_file_lock.h"
#include "tests/support/temp_dir.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace korvel;
using namespace std::chrono_literals;

TEST(SettingsFileLock, LiveHoldersKeepItDeadOnesLoseIt)
{
    enum class Holder { LiveQLockFile, EmptyFileWithLiveFlock, EmptyFileNobodyHolds };
    const SettingsLockTimes times{.wait = 100ms, .unfinishedAfter = 1000ms, .staleAfter = 10000ms};
    const struct { Holder holder; bool oldFile; bool taken; const char *what; } cases[] = {
        {Holder::LiveQLockFile, false, false, "a live writer's lock"},
        {Holder::EmptyFileWithLiveFlock, true, false, "an empty lock a live process holds"},
        {Holder::EmptyFileNobodyHolds, true, true, "an empty lock its dead writer left long ago"},
        {Holder::EmptyFileNobodyHolds, false, false, "an empty lock a writer may be filling in"},
    };
    for (const auto &c : cases) {
        test::TempDir dir;
        const QString settings = dir.file(QStringLiteral("settings.ini"));
        const QString lockPath = settings + QStringLiteral(".lock");

        QLockFile live(lockPath);
        int fd = -1;
        if (c.holder == Holder::LiveQLockFile) {
            ASSERT_TRUE(live.tryLock(0));
        } else {
            // What a writer killed right after creating its lock file leaves behind.
            QFile empty(lockPath);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            if (c.oldFile) {
                ASSERT_TRUE(empty.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                              QFileDevice::FileModificationTime));
            }
            empty.close();
            if (c.holder == Holder::EmptyFileWithLiveFlock) {
                fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR);
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            }
        }

        SettingsFileLock lock(settings, times);
        EXPECT_EQ(lock.acquire(), c.taken) << c.what;
        if (!c.taken) {
            EXPECT_TRUE(QFileInfo::exists(lockPath)) << c.what << ": the lock stays";
        }
        if (fd >= 0)
            ::close(fd);
    }
}
