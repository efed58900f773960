/*
 * Turns player volumes and line levels into amplitude factors, which vlcVolumeForAmplitude maps to
 * libvlc's scale; tone levels become decibels instead.
 */
#include "platform/vlc/audio_levels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvel::audio {

namespace {
constexpr double kLineRangeDb = 40.0;
constexpr double kToneLevelsPerDb = 25.0;
}  // namespace

double decibelsToAmplitude(double db) { return std::pow(10.0, db / 20.0); }

int vlcVolumeForAmplitude(double amplitude)
{
    // Negated so that NaN also ends up silent.
    if (!(amplitude > 0.0))
        return 0;
    // The cube root undoes libvlc's cubic gain: amplitude 0.5 gives 100 * 0.794, so 79.
    return static_cast<int>(std::lround(100.0 * std::cbrt(std::min(amplitude, 1.0))));
}

double playerVolumeToAmplitude(int hundredthsDb)
{
    return decibelsToAmplitude(std::min(hundredthsDb, 0) / 100.0);
}

double lineLevelToAmplitude(int level)
{
    if (level <= 0)
        return 0.0;
    if (level >= kFullLineLevel)
        return 1.0;
    // Level 300 gives 40 * (0.5 - 1) = -20 dB, an amplitude of 0.1.
    return decibelsToAmplitude(kLineRangeDb * (static_cast<double>(level) / kFullLineLevel - 1.0));
}

double toneLevelToDecibels(int level)
{
    return std::clamp((level - kFlatToneLevel) / kToneLevelsPerDb, -kMaxToneDb, kMaxToneDb);
}

int roundLevel(double level)
{
    if (std::isnan(level))
        return 0;
    // Converting a double outside int's range is undefined, so it is limited before the cast.
    const double clamped = std::clamp(level, static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(clamped));
}

}  // namespace korvel::audio
