#pragma once
// The lock writers of the settings file hold while they read, change and replace it: the
// "<file>.lock" QLockFile, the same one QSettings takes, so its writers and ours take turns.
#include <QLockFile>
#include <QString>

namespace korvel {

class SettingsFileLock {
public:
    explicit SettingsFileLock(const QString &settingsPath);

    // Waits a short while for the lock; false when it stays taken (a live writer that hangs).
    // Locks of dead writers are taken over.
    bool acquire();

private:
    bool isUnfinished() const;
    bool takeOverUnfinishedLock();

    QString path_;
    QLockFile lock_;
};

}  // namespace korvel
