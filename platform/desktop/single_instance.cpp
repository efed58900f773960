#include "platform/desktop/single_instance.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace korvel {

namespace {

// A program killed between creating its lock and writing its process id into it leaves an empty
// lock, which QLockFile without an age limit would honour for ever: the program would never start
// again. A live starter fills its lock in within microseconds, so one still empty after a second
// is removed (QLockFile still refuses while a live process holds the file's flock).
bool isUnfinished(const QLockFile &lock, const QString &path)
{
    const QFileInfo info(path);
    return !lock.getLockInfo(nullptr, nullptr, nullptr) && info.exists()
        && info.lastModified().msecsTo(QDateTime::currentDateTime()) >= 1000;
}

bool removeUnfinishedLock(QLockFile &lock, const QString &path)
{
    if (lock.error() != QLockFile::LockFailedError || !isUnfinished(lock, path))
        return false;
    // Removers take turns, as QLockFile's own do, so none removes a lock another one just made.
    QLockFile removing(path + QStringLiteral(".rmlock"));
    return removing.tryLock(0) && isUnfinished(lock, path) && lock.removeStaleLockFile();
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath(const QString &programName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    QString name = programName;
    name.replace(u'/', u'_');
    return folder + QStringLiteral("/korvel-") + name + QStringLiteral(".lock");
}

bool SingleInstance::acquire(const QString &programName)
{
    if (lock_ && lock_->isLocked())
        return true;
    const QString path = lockPath(programName);
    auto lock = std::make_unique<QLockFile>(path);
    // No age limit: a program may run for days. Staleness is decided by the holder's process id
    // (and name, against a reused id) alone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && !(removeUnfinishedLock(*lock, path) && lock->tryLock(0)))
        return false;
    lock_ = std::move(lock);
    return true;
}

}  // namespace korvel
