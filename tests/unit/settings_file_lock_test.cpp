// Who may take the settings lock: never while a live writer holds it, always once its writer died,
// even when the writer died before it could put its process id into the lock file.
#include "framework/settings/settings_file_lock.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace korvel;

TEST(SettingsFileLock, LiveHoldersKeepItDeadOnesLoseIt)
{
    enum class Holder { LiveQLockFile, EmptyFileWithLiveFlock, EmptyFileNobodyHolds };
    const struct { Holder holder; bool taken; } cases[] = {
        {Holder::LiveQLockFile, false},
        {Holder::EmptyFileWithLiveFlock, false},
        {Holder::EmptyFileNobodyHolds, true},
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
            empty.close();
            if (c.holder == Holder::EmptyFileWithLiveFlock) {
                fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR);
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            }
        }

        SettingsFileLock lock(settings);
        EXPECT_EQ(lock.acquire(), c.taken) << int(c.holder);
        if (!c.taken) {
            EXPECT_TRUE(QFileInfo::exists(lockPath)) << "a live holder's lock stays";
        }
        if (fd >= 0)
            ::close(fd);
    }
}
