#pragma once
// The hot-zone tables of the player's two skin panels: skin data, read by the hit test, the
// pressed look and the skin generator alike, so each rectangle is written once.
#include "framework/skin/hot_zone.h"

namespace korvel {

const ZoneTable &firstSkinZones();   // Form1, skin surface 8595 x 1410 twips
const ZoneTable &secondSkinZones();  // Form80, skin surface 9750 x 1170 twips

inline constexpr int FirstSkinVolumeStripFirst = 24;  // zones 24..36 lie under the volume knob
inline constexpr int FirstSkinVolumeStripLast = 36;

}  // namespace korvel
