/*
 * Lets a test program run a second copy of itself as a named helper. The parent passes the name
 * and arguments through the environment; in the copy, the matching registration runs the helper
 * during static initialization and exits before main(). The parent then follows progress by
 * reading lines from the child's stdout.
 */
#include "tests/support/child_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

namespace korvel::test {

namespace {

const char kChildVar[] = "KORVEL_TEST_CHILD";
const char kArgsVar[] = "KORVEL_TEST_CHILD_ARGS";
const QChar kArgSeparator(0x1f);

}  // namespace

bool registerChildMain(const char *name, ChildMain main)
{
    if (qgetenv(kChildVar) != name)
        return false;
    const QString joined = qEnvironmentVariable(kArgsVar);
    // Splitting an empty string would yield one empty argument, so no arguments is handled apart.
    const QStringList args = joined.isEmpty() ? QStringList() : joined.split(kArgSeparator);
    const int code = main(args);
    // _Exit does not flush stdio buffers, so output the parent waits for would be lost without
    // this.
    std::fflush(stdout);
    std::fflush(stderr);
    // Static objects of the test program are only half built at this point: leave at once.
    std::_Exit(code);
}

void startChild(QProcess &process, const QString &name, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVar), name);
    env.insert(QString::fromLatin1(kArgsVar), args.join(kArgSeparator));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {});
}

bool waitForLine(QProcess &process, const QByteArray &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Buffered lines are drained before the state check, so the last words of a child that has
        // exited still count. Lines that do not match are discarded.
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line)
                return true;
        }
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return false;
}

}  // namespace korvel::test
