#include "player/bookmarks/bookmark_holder.h"

#include "framework/settings/bookmark_slot.h"
#include "framework/settings/settings_store.h"
#include "player/session/player_tile_id.h"
#include "player/tables/player_tile_looks.h"

namespace korvel {

BookmarkHolder::BookmarkHolder() : NotificationTile(playerTileLook(static_cast<int>(PlayerTileId::Rewind)))
{
    setObjectName(QStringLiteral("Form9"));
    // Never destroyed by its timer; the menu lives as long as the program.
    setAttribute(Qt::WA_DeleteOnClose, false);
    menu_.setObjectName(QStringLiteral("shuqian"));
    for (int i = 0; i < 10; ++i) {
        items_[i] = menu_.addAction(QString());
        items_[i]->setObjectName(QStringLiteral("shu%1").arg(i + 1));
        items_[i]->setVisible(false);
    }
}

void BookmarkHolder::timerTick()
{
    timer().stop();
    hide();
}

void BookmarkHolder::fillBookmarkMenu(const SettingsStore &store)
{
    for (int i = 1; i <= 10; ++i) {
        const QString key = bookmarkSlotKey(i);
        const QString t = store.read(QStringLiteral("sqs"), QStringLiteral("tim"), key, QStringLiteral("0"));
        const QString f = store.read(QStringLiteral("sqs"), QStringLiteral("file"), key, QStringLiteral("0"));
        if (t == QLatin1String("0"))
            continue;
        // A '&' in a file name is shown, not taken as the item's shortcut letter.
        QString caption = f + QStringLiteral("  ") + t;
        items_[i - 1]->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        items_[i - 1]->setVisible(true);
    }
}

}  // namespace korvel
