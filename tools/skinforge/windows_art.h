#pragma once
// The play-list window and the settings window of orlena.
#include "tools/skinforge/forge_output.h"

namespace korvel::forge {

void forgePlaylistWindow(ForgeOutput &out);
void forgeSettingsWindow(ForgeOutput &out);

}  // namespace korvel::forge
