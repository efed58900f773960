#pragma once
// What tells the two skin panels apart: pictures, zones, layout and caption values.
#include "player/tables/panel_zone_tables.h"
#include "player/panel/panel_layout.h"

#include <QString>

namespace korvel {

struct SkinDefinition {
    const char *formName;         // "Form1" / "Form80"
    const char *skinValue;        // the "qzs" value that selects it
    const char *pictureFolder;    // under ":/skins/"
    const ZoneTable &(*zones)();
    const panel_layout::SkinLayout &layout;
};

const SkinDefinition &firstSkin();
const SkinDefinition &secondSkin();
// The first panel's layout in a gold finish, the second's in a silver finish.
const SkinDefinition &thirdSkin();
const SkinDefinition &fourthSkin();

// The skins in the order the skin chooser lists them (entries 1 to 4).
inline constexpr int SkinCount = 4;
const SkinDefinition &skinEntry(int entry);

// The panel a stored "qzs" value selects. An unknown value (only an outside edit of the store
// makes one) shows the first skin, so the program is never left running without a window.
const SkinDefinition &skinForSetting(const QString &qzs);

inline const char *const SkinApplication = "morvan";
inline const char *const SkinSection = "s";
inline const char *const SkinKey = "qzs";
inline const char *const FirstSkinValue = "morvany";
inline const char *const SecondSkinValue = "morvanj";
inline const char *const ThirdSkinValue = "korvelgold";
inline const char *const FourthSkinValue = "korvelsilver";

}  // namespace korvel
