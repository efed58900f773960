#pragma once
// The splash picture, the program icons and the pointers.
#include "tools/skinforge/forge_output.h"

namespace korvel::forge {

void forgeSplash(ForgeOutput &out);
void forgeIcons(ForgeOutput &out);
void forgeCursors(ForgeOutput &out);

}  // namespace korvel::forge
