#pragma once
// Waiting for a condition rather than for a time: a deadline only ends the wait when the
// condition never comes, so a slow machine makes a test slower, never wrong. For waits that
// must let the test's own events through, QTest::qWaitFor does the same.
//
// Also what a test can learn about a thread or process from Linux's /proc, to wait for a
// state (a worker blocked, a child stopped mid-write) instead of sleeping until it is likely.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace korvel::test {

// Generous: only a condition that never holds runs into it.
constexpr int kPatientMs = 30000;

// Checks `condition` until it holds or `timeoutMs` passes, without running this thread's event
// loop (for other processes, the X server, files); returns whether it held.
bool pollUntil(const std::function<bool()> &condition, int timeoutMs = kPatientMs);

// The ids of this process's threads.
QList<int> threadIds();
// Threads of this process blocked in open() on a FIFO nobody writes to.
QList<int> threadsOpeningFifo();
// Whether process `pid` is stopped (by SIGSTOP) right now.
bool isStopped(qint64 pid);
// Stops `pid` and waits until it is; false when it does not stop.
bool stopProcess(qint64 pid);
// What the open file descriptors of `pid` point at ("/dir/file", "/dir/#123 (deleted)" …).
QStringList openFiles(qint64 pid);

}  // namespace korvel::test
