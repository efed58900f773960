#pragma once
// The hot-zone table of the DVD program's window: skin data, read by the hit test, the pressed
// look and the skin generator alike.
#include "framework/skin/hot_zone.h"

namespace korvel {

const ZoneTable &dvdPanelZones();  // Form1, skin surface 6405 x 6465 twips

inline constexpr int DvdVolumeStripFirst = 33;  // rows 33..45 lie under the volume meter
inline constexpr int DvdVolumeStripLast = 45;

}  // namespace korvel
