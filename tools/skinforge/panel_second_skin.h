#pragma once
// The second skin of orlena (Form80, "经典之作"): panel2/… pictures, mask and parts.
#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/palette.h"

namespace korvel::forge {

void forgeSecondSkin(ForgeOutput &out);

// The face of the second skin cut to its outline, in any palette (for the skin chooser's previews).
void paintSecondSkinCut(QPainter &painter, const Palette &palette);

}  // namespace korvel::forge
