#pragma once
// Runs slow work (a disc lookup, a drive that spins up) off the UI thread and hands the result
// to the UI thread, where `done` runs unless `context` is gone by then. The worker is never
// waited for: one stuck on a dead drive is left to finish alone.
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <thread>
#include <utility>

namespace korvel {

template <class Result>
void runInBackground(QObject *context, std::function<Result()> work, std::function<void(Result)> done)
{
    QPointer<QObject> guard(context);
    std::thread([guard, work = std::move(work), done = std::move(done)]() mutable {
        Result result = work();
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        // Posted to the application object, which outlives every window; the guard is read
        // on the UI thread only.
        QMetaObject::invokeMethod(
            app,
            [guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard)
                    done(std::move(result));
            },
            Qt::QueuedConnection);
    }).detach();
}

}  // namespace korvel
