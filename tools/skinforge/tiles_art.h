#pragma once
// The notification tiles of both programs: rounded status badges with an icon and a caption.
#include "tools/skinforge/forge_output.h"

namespace korvel::forge {

void forgeTiles(ForgeOutput &out);

}  // namespace korvel::forge
