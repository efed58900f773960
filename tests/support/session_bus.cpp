/*
 * Runs dbus-daemon as a child process for the object's lifetime and keeps the first line it prints
 * as the address. The constructor blocks until that line comes, the daemon exits or the deadline
 * passes.
 */
#include "tests/support/session_bus.h"

#include <QDeadlineTimer>

namespace korvel::test {

SessionBus::SessionBus()
{
    // Without --nofork the daemon could detach, and terminate() and kill() would miss it.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(10000))
        return;
    const QDeadlineTimer deadline(10000);
    while (!daemon_.canReadLine() && !deadline.hasExpired() && daemon_.state() == QProcess::Running)
        daemon_.waitForReadyRead(100);
    address_ = QString::fromUtf8(daemon_.readLine().trimmed());
}

SessionBus::~SessionBus()
{
    if (daemon_.state() == QProcess::NotRunning)
        return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

}  // namespace korvel::test
