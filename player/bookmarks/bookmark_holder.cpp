/*
 * Holds the bookmark menu inside a notification tile and copies saved bookmarks into it, with
 * showBookmark() serving both the start-up fill and single additions.
 */
#include "player/bookmarks/bookmark_holder.h"

#include "framework/settings/bookmark_record.h"
#include "framework/settings/settings_store.h"
#include "player/session/player_tile_id.h"
#include "player/tables/player_tile_looks.h"

namespace korvel {

BookmarkHolder::BookmarkHolder() : NotificationTile(playerTileLook(static_cast<int>(PlayerTileId::Rewind)))
{
    setObjectName(QStringLiteral("Form9"));
    // Never destroyed by its timer; the menu lives as long as the program.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void BookmarkHolder::timerTick()
{
    // Stopped first, so a hidden tile gets no further ticks.
    timer().stop();
    hide();
}

void BookmarkHolder::fillBookmarkMenu(const SettingsStore &store)
{
    for (int i = 1; i <= 10; ++i) {
        const BookmarkRecord slot = readBookmark(store, i);
        // A time of "0" marks an unused slot; its file name is not read and its item is not
        // touched.
        if (slot.timeText != QLatin1String("0"))
            showBookmark(i, readBookmarkFileNamePart(store, i), slot.timeText);
    }
}

void BookmarkHolder::showBookmark(int slot, const QString &fileNamePart, const QString &timeText)
{
    menu_.showBookmark(slot, bookmarkMenuCaption(fileNamePart, timeText));
}

}  // namespace korvel
