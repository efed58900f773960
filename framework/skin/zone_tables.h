#pragma once
// The hot-zone tables of the skins: skin data, read by the hit test, the pressed look and the
// skin generator alike, so each rectangle is written once.
#include "framework/skin/hot_zone.h"

namespace korvel {

const ZoneTable &firstSkinZones();   // orlena Form1, skin surface 8595 x 1410 twips
const ZoneTable &secondSkinZones();  // orlena Form80, skin surface 9750 x 1170 twips
const ZoneTable &dvdPanelZones();    // velmo-dvd Form1, skin surface 6405 x 6465 twips

inline constexpr int FirstSkinVolumeStripFirst = 24;  // zones 24..36 lie under the volume knob
inline constexpr int FirstSkinVolumeStripLast = 36;
inline constexpr int DvdVolumeStripFirst = 33;        // rows 33..45 lie under the volume meter
inline constexpr int DvdVolumeStripLast = 45;

}  // namespace korvel
