#include "framework/settings/bookmark_slot.h"

#include "framework/settings/settings_store.h"

namespace korvel {

int nextBookmarkSlot(const QString &lastSlot)
{
    bool ok = false;
    int n = lastSlot.trimmed().toInt(&ok, 10);
    if (!ok || n < 0 || n >= 10)
        n = 0;
    return n + 1;
}

int nextBookmarkSlot(const SettingsStore &store, const QString &application)
{
    return nextBookmarkSlot(
        store.read(application, QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("0")));
}

QString bookmarkSlotKey(int slot)
{
    return QStringLiteral("qz") + QString::number(slot);
}

}  // namespace korvel
