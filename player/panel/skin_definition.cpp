/*
 * Holds the four skin definitions and finds one by chooser entry or stored value. Each is built at
 * its first call and lives until the program ends, so references to it may be kept.
 */
#include "player/panel/skin_definition.h"

namespace korvel {

const SkinDefinition &firstSkin()
{
    static const SkinDefinition def{"Form1", FirstSkinValue, "panel1", &firstSkinZones, panel_layout::FirstSkin};
    return def;
}

const SkinDefinition &secondSkin()
{
    static const SkinDefinition def{"Form80", SecondSkinValue, "panel2", &secondSkinZones, panel_layout::SecondSkin};
    return def;
}

const SkinDefinition &thirdSkin()
{
    static const SkinDefinition def{"Form1Gold", ThirdSkinValue, "panel3", &firstSkinZones, panel_layout::FirstSkin};
    return def;
}

const SkinDefinition &fourthSkin()
{
    static const SkinDefinition def{"Form80Silver", FourthSkinValue, "panel4", &secondSkinZones,
                                    panel_layout::SecondSkin};
    return def;
}

const SkinDefinition &skinEntry(int entry)
{
    switch (entry) {
    case 2:
        return secondSkin();
    case 3:
        return thirdSkin();
    case 4:
        return fourthSkin();
    // Takes entry 1 and also any number outside 1 to 4.
    default:
        return firstSkin();
    }
}

const SkinDefinition &skinForSetting(const QString &qzs)
{
    // Compares exactly, case included: "korvelsilver" matches at entry 4, "KorvelSilver" falls
    // through to the first skin.
    for (int entry = 1; entry <= SkinCount; ++entry)
        if (qzs == QLatin1String(skinEntry(entry).skinValue))
            return skinEntry(entry);
    return firstSkin();
}

}  // namespace korvel
