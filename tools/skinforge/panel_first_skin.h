#pragma once
// The first layout of orlena's panel (Form1): the "Korvel之星" pictures under panel1/, and the
// same zones and outline in other finishes ("光辉岁月", panel3/).
#include <QString>

#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/palette.h"

namespace korvel::forge {

// Every picture of the first layout under `folder`, drawn in `palette`'s finish.
void forgeFirstSkin(ForgeOutput &out, const QString &folder, const Palette &palette);

// The face of the first skin cut to its outline, in any palette (for the skin chooser's previews).
void paintFirstSkinCut(QPainter &painter, const Palette &palette);

}  // namespace korvel::forge
