/*
 * Puts a text on the clipboard, looks up the launcher window by title and messages it, in that
 * order, so the text is in place before the launcher hears of the end. LauncherNotice::send() can
 * then hold in a nested event loop. LauncherFarewell passes a zero hold instead and turns the
 * result of notify() into the delay of the exitLater() timer, so notify() has to run first for the
 * longer delay.
 */
#include "platform/desktop/launcher_notice.h"

#include "platform/desktop/launcher_message.h"
#include "platform/desktop/x11_window_lookup.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace korvel {

namespace {

bool putOnClipboard(const QString &text)
{
    // A null or console-only application fails this cast; it has no clipboard to offer.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return true;
}

// Serves clipboard requests (and other non-input events) for `duration`; clicks and keys wait,
// so no command of the closing window runs in between.
void keepServing(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

bool LauncherNotice::send(std::chrono::milliseconds clipboardHold)
{
    const bool onClipboard = putOnClipboard(QStringLiteral("1"));
    const X11Window launcher = findTopLevelWindowByTitle(launcherTitle());
    if (launcher == 0)
        return false;
    if (sendLauncherMessage(launcher) && onClipboard && clipboardHold.count() > 0)
        keepServing(clipboardHold);
    // True tells that the window was found, even if the message could not be sent.
    return true;
}

bool LauncherFarewell::notify()
{
    launcherFound_ = LauncherNotice::send(std::chrono::milliseconds(0));
    return launcherFound_;
}

void LauncherFarewell::exitLater(int status)
{
    const int hold = launcherFound_ ? int(LauncherNotice::kClipboardHold.count()) : 0;
    QTimer::singleShot(hold, qApp, [status] { QCoreApplication::exit(status); });
}

}  // namespace korvel
