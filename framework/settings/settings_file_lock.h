#pragma once
// The lock writers of the settings file hold while they read, change and replace it: the
// "<file>.lock" QLockFile, the same one QSettings takes, so its writers and ours take turns.
#include <QLockFile>
#include <QString>

#include <chrono>

namespace korvel {

// How long the lock waits and judges; the defaults are the programs' own, tests shorten them.
struct SettingsLockTimes {
    // Both programs write from their UI thread: give up rather than hang the window.
    std::chrono::milliseconds wait{3000};
    // A live writer fills in its lock file within microseconds of creating it.
    std::chrono::milliseconds unfinishedAfter{1000};
    // A write holds the lock for milliseconds; a lock this old belongs to a writer that died on
    // another host (a dead local writer is noticed at once by its process id).
    std::chrono::milliseconds staleAfter{10000};
};

class SettingsFileLock {
public:
    explicit SettingsFileLock(const QString &settingsPath, SettingsLockTimes times = {});

    // Waits a short while for the lock; false when it stays taken (a live writer that hangs).
    // Locks of dead writers are taken over.
    bool acquire();

private:
    bool isUnfinished() const;
    bool takeOverUnfinishedLock();

    QString path_;
    SettingsLockTimes times_;
    QLockFile lock_;
};

}  // namespace korvel
