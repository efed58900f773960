#pragma once
// One running copy per program and user: a lock file in the user's runtime folder, locked with
// flock. The kernel lets the lock go with its holder however that ends (crash, kill -9), so a
// dead holder's lock is simply taken; a live holder keeps it however long it runs.
#include <QString>

namespace korvel {

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();  // releases the lock and removes its file
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process now holds the program's lock (or held it already), and when no
    // lock of this user's can be had at all (the lock cannot be opened, or another user owns
    // it); false when another live process of this user holds it.
    bool acquire(const QString &programName);

    // Where the lock of `programName` lives.
    static QString lockPath(const QString &programName);

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace korvel
