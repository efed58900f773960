#pragma once
// A second process for tests that need one (rival writers, a process killed mid-write, another
// X11 client): the test program starts itself again with KORVEL_TEST_CHILD naming a function
// registered with KORVEL_TEST_CHILD_MAIN. That function runs before main(), so before GoogleTest
// and the QApplication, and its result ends the process.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace korvel::test {

using ChildMain = int (*)(const QStringList &args);

// Called from a static initializer; runs `main` and exits when this process is that child.
bool registerChildMain(const char *name, ChildMain main);

// Starts this program as the child `name`; its stdout is read through `process`.
void startChild(QProcess &process, const QString &name, const QStringList &args = {});

// Reads lines from the child until one equals `line` or `timeoutMs` passes.
bool waitForLine(QProcess &process, const QByteArray &line, int timeoutMs = 10000);

}  // namespace korvel::test

#define KORVEL_TEST_CHILD_JOIN2(a, b) a##b
#define KORVEL_TEST_CHILD_JOIN(a, b) KORVEL_TEST_CHILD_JOIN2(a, b)
#define KORVEL_TEST_CHILD_MAIN(name, function) \
    static const bool KORVEL_TEST_CHILD_JOIN(korvelChildRegistered_, __LINE__) = \
        ::korvel::test::registerChildMain(name, function)
