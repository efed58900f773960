#pragma once
#include <QString>

#include "tools/skinforge/forge_output.h"

namespace korvel::forge {

// Contact sheets of everything drawn, for a person to look at: each skin and window, the
// panels cut by their masks over a checkerboard, and the zones laid over the panels.
bool writePreview(const ForgeOutput &out, const QString &folder);

}  // namespace korvel::forge
