#pragma once
// One running copy per program and user: a lock file in the user's runtime folder. The lock of a
// process that died (crash, kill -9) is taken over; a live holder keeps it however long it runs.
#include <QString>

#include <memory>

class QLockFile;

namespace korvel {

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();  // releases the lock
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process now holds the program's lock (or held it already); false when
    // another live process holds it.
    bool acquire(const QString &programName);

    // Where the lock of `programName` lives.
    static QString lockPath(const QString &programName);

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace korvel
