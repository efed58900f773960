#pragma once
// The four panels of orlena, in the skin chooser's order: two layouts, each in its finishes. The
// panel pictures and the chooser's preview of a skin are drawn from the same entry, so a preview
// always shows the panel it selects.
#include <QPainter>
#include <QSize>
#include <QString>

#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/palette.h"

namespace korvel::forge {

struct PanelSkin {
    const char *folder;   // under resources/skins, e.g. "panel3"
    const char *preview;  // the skin chooser's picture of it
    bool firstLayout;     // Form1's zones and outline, else Form80's
    Palette (*finish)();
};

inline constexpr PanelSkin PanelSkins[] = {
    {"panel1", "settings/preview1.png", true, &darkSteel},
    {"panel2", "settings/preview2.png", false, &blueSteel},
    {"panel3", "settings/preview3.png", true, &goldSteel},
    {"panel4", "settings/preview4.png", false, &lightSilver},
};

// Every picture of every panel, in the order above.
void forgePanels(ForgeOutput &out);

// The size of the panel's window, in 1x pixels.
QSize panelSize(const PanelSkin &skin);

// The panel's normal face cut to its outline (for the skin chooser's previews).
void paintPanelCut(QPainter &painter, const PanelSkin &skin);

}  // namespace korvel::forge
