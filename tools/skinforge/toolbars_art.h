#pragma once
// The tool bars: the video window's, the capture wall's and the two of velmo-dvd.
#include "tools/skinforge/forge_output.h"

namespace korvel::forge {

void forgeVideoToolbar(ForgeOutput &out);
void forgeCaptureToolbar(ForgeOutput &out);
void forgeDvdToolbars(ForgeOutput &out);

}  // namespace korvel::forge
