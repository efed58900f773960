#pragma once
#include "tools/skinforge/forge_output.h"

namespace korvel::forge {

// Draws every picture of both programs, in a fixed order.
void forgeAll(ForgeOutput &out);

}  // namespace korvel::forge
