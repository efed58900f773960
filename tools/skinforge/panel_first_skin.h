#pragma once
// The first skin of orlena (Form1, "Korvel之星"): panel1/… pictures, mask and parts.
#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/palette.h"

namespace korvel::forge {

void forgeFirstSkin(ForgeOutput &out);

// The face of the first skin cut to its outline, in any palette (for the skin chooser's previews).
void paintFirstSkinCut(QPainter &painter, const Palette &palette);

}  // namespace korvel::forge
