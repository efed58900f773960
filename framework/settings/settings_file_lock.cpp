#include "framework/settings/settings_file_lock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace korvel {

using namespace std::chrono_literals;

SettingsFileLock::SettingsFileLock(const QString &settingsPath, SettingsLockTimes times)
    : path_(settingsPath + QStringLiteral(".lock")), times_(times), lock_(path_)
{
    lock_.setStaleLockTime(times_.staleAfter);
}

bool SettingsFileLock::acquire()
{
    // QLockFile's own waiting sleeps 100 ms and more between tries; writers are quick, so poll
    // briefly with a little jitter instead.
    const QDeadlineTimer deadline(times_.wait);
    while (true) {
        if (lock_.tryLock(0ms))
            return true;
        if (lock_.error() != QLockFile::LockFailedError)
            return false;
        if (takeOverUnfinishedLock())
            continue;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(QRandomGenerator::global()->bounded(2, 12));
    }
}

// A writer killed between creating its lock file and writing its process id into it leaves a
// lock QLockFile cannot judge until it is staleAfter old. One that is clearly not being filled in
// any more is removed; QLockFile still refuses while a live process holds the file's flock.
bool SettingsFileLock::isUnfinished() const
{
    if (lock_.getLockInfo(nullptr, nullptr, nullptr))
        return false;
    const QFileInfo info(path_);
    return info.exists()
        && info.lastModified().msecsTo(QDateTime::currentDateTime()) >= times_.unfinishedAfter.count();
}

bool SettingsFileLock::takeOverUnfinishedLock()
{
    if (!isUnfinished())
        return false;
    // Removers take turns, as QLockFile's own do, so none removes a lock another one just made.
    QLockFile removing(path_ + QStringLiteral(".rmlock"));
    return removing.tryLock(0ms) && isUnfinished() && lock_.removeStaleLockFile();
}

}  // namespace korvel
