/*
 * Polls conditions with a short sleep between checks, and reads thread and process states from
 * Linux's /proc. stopProcess joins the two: it sends the signal, then polls the state, because
 * kill() can return before the target has stopped.
 */
#include "tests/support/wait_until.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace korvel::test {

namespace {

// A file that cannot be opened reads as empty, so a thread or process that has ended simply fails
// its caller's comparison.
QByteArray readProcFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

bool pollUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Tested before the deadline, so the condition runs at least once, even with a timeout of
        // 0.
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);  // paces the poll only
    }
}

QList<int> threadIds()
{
    QList<int> ids;
    for (const QString &name : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.append(name.toInt());
    return ids;
}

QList<int> threadsOpeningFifo()
{
    // fifo_open() sleeps in wait_for_partner() until a writer comes.
    QList<int> ids;
    for (const int id : threadIds()) {
        if (readProcFile(QStringLiteral("/proc/self/task/%1/wchan").arg(id)) == "wait_for_partner")
            ids.append(id);
    }
    return ids;
}

bool isStopped(qint64 pid)
{
    // "pid (name) S …": the state follows the last ')'.
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    // In "42 (a) b) T 1" the last ')' is at index 8 and the state at 10.
    return close > 0 && close + 2 < stat.size() && stat.at(close + 2) == 'T';
}

bool stopProcess(qint64 pid)
{
    return ::kill(pid_t(pid), SIGSTOP) == 0 && pollUntil([pid] { return isStopped(pid); });
}

QStringList openFiles(qint64 pid)
{
    QStringList targets;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        // readlink() adds no terminator, so n sets the length; a descriptor closed since the
        // listing is skipped.
        if (n > 0)
            targets.append(QFile::decodeName(QByteArray(target, n)));
    }
    return targets;
}

}  // namespace korvel::test
