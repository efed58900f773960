#pragma once
// The velmo-dvd main window skin: dvd/… panel pictures, mask, idle picture, overlays, marks.
#include "tools/skinforge/forge_output.h"

namespace korvel::forge {

void forgeDvdPanel(ForgeOutput &out);

}  // namespace korvel::forge
