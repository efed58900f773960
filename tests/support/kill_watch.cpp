/*
 * Turns inotify events for one folder into waits for a named file, and offers small helpers to
 * inspect what a writer left there. Events queue in the kernel from construction on, so a wait
 * also sees what happened before it was called, unless drain emptied the queue first.
 */
#include "tests/support/kill_watch.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <ctime>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace korvel::test {

FolderWatch::FolderWatch(const QString &folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // On failure fd_ goes back to -1, which isValid reports and the other methods check.
    if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                        IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderWatch::~FolderWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FolderWatch::drain()
{
    alignas(inotify_event) char buffer[8192];
    while (fd_ >= 0 && ::read(fd_, buffer, sizeof buffer) > 0) {
    }
}

bool FolderWatch::waitForCreated(const QString &name, int timeoutMs)
{
    return waitFor(name, IN_CREATE | IN_MOVED_TO, timeoutMs);
}

bool FolderWatch::waitForRemoved(const QString &name, int timeoutMs)
{
    return waitFor(name, IN_DELETE | IN_MOVED_FROM, timeoutMs);
}

bool FolderWatch::waitFor(const QString &name, unsigned mask, int timeoutMs)
{
    if (fd_ < 0)
        return false;
    const QByteArray wanted = QFile::encodeName(name);
    const QDeadlineTimer deadline(timeoutMs);
    alignas(inotify_event) char buffer[8192];
    while (true) {
        // Reading comes before waiting, so an event already queued counts even with a timeout of
        // 0.
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if ((event->mask & mask) && event->len > 0 && wanted == event->name)
                return true;
            // Records vary in length: the name follows the fixed part, padded to len bytes.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (n > 0)
            continue;
        // EAGAIN only means that the queue is empty.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        // Events for other names also end the poll, so each round waits just for the time left.
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, int(left));
    }
}

QStringList unexpectedFiles(const QString &folder, const QStringList &expected)
{
    // Hidden is needed to list names that begin with a dot.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString &name : expected)
        names.removeAll(name);
    return names;
}

qint64 lockHolder(const QString &lockPath)
{
    QFile f(lockPath);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // QLockFile puts the process id on the first line; text that is no number gives 0.
    return f.readLine().trimmed().toLongLong();
}

void pauseMicros(int micros)
{
    // 1500000 becomes 1 s and 500000000 ns. An interrupted nanosleep stores the rest in t, and the
    // loop sleeps on from there.
    timespec t{micros / 1000000, long(micros % 1000000) * 1000};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

}  // namespace korvel::test
