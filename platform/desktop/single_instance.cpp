#include "platform/desktop/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace korvel {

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
    auto lock = std::make_unique<QLockFile>(lockPath(programName));
    // No age limit: a program may run for days. Staleness is decided by the holder's process id
    // (and name, against a reused id) alone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

}  // namespace korvel
