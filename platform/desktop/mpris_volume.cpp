/*
 * Converts between hundredths of a decibel and a 0..1 volume, clamping at both ends; a volume of
 * 0.5 becomes -1806.
 */
#include "platform/desktop/mpris_player_model.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {
constexpr int kQuietest = -10000;
}  // namespace

double mprisVolumeFromHundredthsDb(int hundredthsDb)
{
    if (hundredthsDb <= kQuietest)
        return 0.0;
    if (hundredthsDb >= 0)
        return 1.0;
    return std::pow(10.0, hundredthsDb / 6000.0);
}

int hundredthsDbFromMprisVolume(double volume)
{
    // Negated so that NaN, too, reads as quietest and never reaches the logarithm.
    if (!(volume > 0.0))
        return kQuietest;
    if (volume >= 1.0)
        return 0;
    return std::max(kQuietest, static_cast<int>(std::lround(6000.0 * std::log10(volume))));
}

}  // namespace korvel
