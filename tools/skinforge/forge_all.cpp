#include "tools/skinforge/forge_all.h"

#include "tools/skinforge/brand_art.h"
#include "tools/skinforge/dvd_panel.h"
#include "tools/skinforge/panel_first_skin.h"
#include "tools/skinforge/panel_second_skin.h"
#include "tools/skinforge/tiles_art.h"
#include "tools/skinforge/toolbars_art.h"
#include "tools/skinforge/windows_art.h"

namespace korvel::forge {

void forgeAll(ForgeOutput &out)
{
    forgeFirstSkin(out);
    forgeSecondSkin(out);
    forgeDvdPanel(out);
    forgeTiles(out);
    forgeVideoToolbar(out);
    forgeCaptureToolbar(out);
    forgeDvdToolbars(out);
    forgePlaylistWindow(out);
    forgeSettingsWindow(out);
    forgeSplash(out);
    forgeIcons(out);
    forgeCursors(out);
}

}  // namespace korvel::forge
