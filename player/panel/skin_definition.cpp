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

const SkinDefinition &skinForSetting(const QString &qzs)
{
    return qzs == QLatin1String(SecondSkinValue) ? secondSkin() : firstSkin();
}

}  // namespace korvel
