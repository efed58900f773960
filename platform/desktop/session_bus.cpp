/*
 * Looks for a bus address in the environment, then for `bus` in the runtime folder, without
 * connecting to either.
 */
#include "platform/desktop/session_bus.h"

#include <QFileInfo>
#include <QString>

namespace korvel {

bool sessionBusRuns()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace korvel
