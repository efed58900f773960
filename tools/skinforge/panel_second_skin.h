#pragma once
// The second layout of orlena's panel (Form80): the "经典之作" pictures under panel2/, and the
// same zones and outline in other finishes ("典雅之选", panel4/).
#include <QString>

#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/palette.h"

namespace korvel::forge {

// Every picture of the second layout under `folder`, drawn in `palette`'s finish.
void forgeSecondSkin(ForgeOutput &out, const QString &folder, const Palette &palette);

// The face of the second skin cut to its outline, in any palette (for the skin chooser's previews).
void paintSecondSkinCut(QPainter &painter, const Palette &palette);

}  // namespace korvel::forge
