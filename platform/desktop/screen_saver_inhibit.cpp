#include "platform/desktop/screen_saver_inhibit.h"

#include "platform/desktop/session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace korvel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
// Called from the UI thread: a service that hangs must not freeze the window for long.
constexpr int kCallTimeoutMs = 1500;


QDBusMessage call(const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kService, method);
    message.setArguments(args);
    message.setAutoStartService(false);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
}

}  // namespace

ScreenSaverInhibit::~ScreenSaverInhibit()
{
    release();
}

bool ScreenSaverInhibit::hold(const QString &application, const QString &reason)
{
    if (cookie_)
        return true;
    if (!sessionBusRuns() || !QDBusConnection::sessionBus().isConnected())
        return false;
    const QDBusMessage reply = call(QStringLiteral("Inhibit"), {application, reason});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    bool ok = false;
    const unsigned int cookie = reply.arguments().constFirst().toUInt(&ok);
    if (!ok)
        return false;
    cookie_ = cookie;
    return true;
}

void ScreenSaverInhibit::release()
{
    if (!cookie_)
        return;
    // The service also drops the inhibit when our connection closes, so a failure here is safe.
    call(QStringLiteral("UnInhibit"), {QVariant::fromValue(*cookie_)});
    cookie_.reset();
}

}  // namespace korvel
