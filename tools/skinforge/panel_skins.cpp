/*
 * Chooses the painter and finish for each PanelSkins entry by its firstLayout flag, so that
 * forging, sizing and previewing a panel agree on the layout.
 */
#include "tools/skinforge/panel_skins.h"

#include "player/panel/panel_layout.h"
#include "tools/skinforge/panel_first_skin.h"
#include "tools/skinforge/panel_second_skin.h"

namespace korvel::forge {

void forgePanels(ForgeOutput &out)
{
    for (const PanelSkin &skin : PanelSkins) {
        const QString folder = QString::fromLatin1(skin.folder);
        // finish() makes a temporary palette that lives until the call returns, so nothing may
        // keep a reference to it.
        if (skin.firstLayout)
            forgeFirstSkin(out, folder, skin.finish());
        else
            forgeSecondSkin(out, folder, skin.finish());
    }
}

QSize panelSize(const PanelSkin &skin)
{
    const panel_layout::SkinLayout &layout = skin.firstLayout ? panel_layout::FirstSkin : panel_layout::SecondSkin;
    return QSize(layout.maskWidthPx, layout.maskHeightPx);
}

void paintPanelCut(QPainter &painter, const PanelSkin &skin)
{
    if (skin.firstLayout)
        paintFirstSkinCut(painter, skin.finish());
    else
        paintSecondSkinCut(painter, skin.finish());
}

}  // namespace korvel::forge
