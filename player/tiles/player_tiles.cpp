/*
 * Picks the tile class for a player id. The two special tiles call the application through a
 * reference they keep, so it must still exist when they tick or unload.
 */
#include "player/tiles/player_tiles.h"

#include "framework/tiles/tile_look.h"
#include "player/app/orlena_app.h"

namespace korvel {

NotificationTile *makePlayerTile(OrlenaApp &app, PlayerTileId id)
{
    switch (id) {
    case PlayerTileId::Play:
        return new Form3(app);
    case PlayerTileId::Eject:
        return new Form15(app);
    // The remaining ids differ only in their look, which the base class takes.
    default:
        return new NotificationTile(playerTileLook(static_cast<int>(id)));
    }
}

Form3::Form3(OrlenaApp &app) : NotificationTile(playerTileLook(static_cast<int>(PlayerTileId::Play))), app_(app)
{
    setObjectName(QStringLiteral("Form3"));
}

void Form3::unload()
{
    // Read only at unload, so the caller can set the flag after construction.
    if (Label1 == QLatin1String("1"))
        app_.finishFileStart();
}

Form15::Form15(OrlenaApp &app) : NotificationTile(playerTileLook(static_cast<int>(PlayerTileId::Eject))), app_(app)
{
    setObjectName(QStringLiteral("Form15"));
}

void Form15::timerTick()
{
    app_.closeSecondaryWindows();
    NotificationTile::timerTick();
}

}  // namespace korvel
