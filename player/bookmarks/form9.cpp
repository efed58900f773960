/*
 * Builds a menu of ten hidden bookmark items inside a notification tile, then captions and reveals
 * the ones that have a saved time.
 */
#include "player/bookmarks/form9.h"

#include "framework/settings/settings_store.h"
#include "framework/tiles/tile_look.h"
#include "player/tiles/player_tile_id.h"

namespace korvel {

Form9::Form9() : NotificationTile(playerTileLook(static_cast<int>(PlayerTileId::Rewind)))
{
    setObjectName(QStringLiteral("Form9"));
    // Never destroyed by its timer; the menu lives as long as the program.
    setAttribute(Qt::WA_DeleteOnClose, false);
    shuqian_.setObjectName(QStringLiteral("shuqian"));
    for (int i = 0; i < 10; ++i) {
        shu_[i] = shuqian_.addAction(QString());
        shu_[i]->setObjectName(QStringLiteral("shu%1").arg(i + 1));
        // Hidden until fillBookmarkMenu() finds a bookmark for it, so empty slots leave no blank
        // lines.
        shu_[i]->setVisible(false);
    }
}

void Form9::timerTick()
{
    timer().stop();
    hide();
}

void Form9::fillBookmarkMenu()
{
    for (int i = 1; i <= 10; ++i) {
        const QString key = QStringLiteral("qz%1").arg(i);
        // The default "0" makes a missing entry look like an unused slot. Keys count from 1 and
        // the array from 0: "qz3" fills shu_[2], named "shu3".
        const QString t = ReadSetting(QStringLiteral("sqs"), QStringLiteral("tim"), key, QStringLiteral("0"));
        const QString f = ReadSetting(QStringLiteral("sqs"), QStringLiteral("file"), key, QStringLiteral("0"));
        if (t == QLatin1String("0"))
            continue;
        shu_[i - 1]->setText(f + QStringLiteral("  ") + t);
        shu_[i - 1]->setVisible(true);
    }
}

}  // namespace korvel
