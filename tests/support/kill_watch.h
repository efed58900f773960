#pragma once
// What kill trials need beside the programs: a watch on a folder (inotify) that tells when a
// writer creates or removes a file there, so a kill can be aimed into a write; and a look at the
// files a killed writer left in a folder.
#include <QString>
#include <QStringList>

namespace korvel::test {

class FolderWatch {
public:
    explicit FolderWatch(const QString &folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    bool isValid() const { return fd_ >= 0; }
    // Forgets what happened so far.
    void drain();
    // Waits until a file `name` is created in the folder (or renamed into it); false after the time.
    bool waitForCreated(const QString &name, int timeoutMs);
    // Waits until `name` is removed from the folder (or renamed away); false after the time.
    bool waitForRemoved(const QString &name, int timeoutMs);

private:
    bool waitFor(const QString &name, unsigned mask, int timeoutMs);
    int fd_ = -1;
};

// The names in `folder` other than `expected`, sorted.
QStringList unexpectedFiles(const QString &folder, const QStringList &expected);

// The process id written in a QLockFile; 0 when the file is missing, empty or unreadable.
qint64 lockHolder(const QString &lockPath);

// Waits up to `micros` microseconds (the random part of a kill's moment).
void pauseMicros(int micros);

}  // namespace korvel::test
