/*
 * Hands one ForgeOutput to each group of painters in turn; their order becomes the order of its
 * picture list, and a crop can only be cut from a picture stored earlier.
 */
#include "tools/skinforge/forge_all.h"

#include "tools/skinforge/brand_art.h"
#include "tools/skinforge/dvd_panel.h"
#include "tools/skinforge/panel_skins.h"
#include "tools/skinforge/tiles_art.h"
#include "tools/skinforge/toolbars_art.h"
#include "tools/skinforge/windows_art.h"

namespace korvel::forge {

void forgeAll(ForgeOutput &out)
{
    forgePanels(out);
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
