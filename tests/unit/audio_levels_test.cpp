// links: korvel_vlc
// The sound scales: the anchor points the callers rely on (knob, tone meters, capture wall).
#include "platform/vlc/audio_levels.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace korvel::audio {
namespace {

TEST(AudioLevels, PlayerVolumeInHundredthsOfADecibelBecomesLibvlcVolume)
{
    const struct {
        int hundredthsDb;
        int vlcVolume;
    } cases[] = {
        {0, 100},        // loudest
        {300, 100},      // nothing above full
        {-885, 71},      // second skin's left end: -8.85 dB, (0.71)^3 = -8.9 dB
        {-750, 75},      // first skin's knob bottom
        {-6000, 10},     // -60 dB
        {-100000, 0},    // far below hearing
    };
    for (const auto &c : cases)
        EXPECT_EQ(vlcVolumeForAmplitude(playerVolumeToAmplitude(c.hundredthsDb)), c.vlcVolume) << c.hundredthsDb;
}

TEST(AudioLevels, LineLevelsReachFullVolumeAt600AndSilenceAtZero)
{
    const struct {
        int level;
        double db;  // -inf for silence
    } cases[] = {
        {600, 0.0}, {885, 0.0}, {615, 0.0},   // capture wall top, second skin, first skin top
        {450, -10.0}, {300, -20.0}, {75, -35.0}, // first skin knob bottom
        {0, -INFINITY}, {-50, -INFINITY},      // capture wall below its bottom
    };
    for (const auto &c : cases) {
        const double amplitude = lineLevelToAmplitude(c.level);
        if (std::isinf(c.db))
            EXPECT_EQ(amplitude, 0.0) << c.level;
        else
            EXPECT_NEAR(20 * std::log10(amplitude), c.db, 1e-9) << c.level;
    }
}

TEST(AudioLevels, ToneLevelsAreFlatAt300AndLimitedToTwelveDecibels)
{
    const struct {
        int level;
        double db;
    } cases[] = {{300, 0}, {325, 1}, {250, -2}, {605, 12}, {-70, -12}, {0, -12}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(toneLevelToDecibels(c.level), c.db) << c.level;
}

TEST(AudioLevels, RealLevelsRoundToTheNearestIntegerHalvesToEven)
{
    const struct {
        double level;
        int rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-25.5, -26}, {614.6, 615}, {1e12, std::numeric_limits<int>::max()},
                 {std::nan(""), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(roundLevel(c.level), c.rounded) << c.level;
}

}  // namespace
}  // namespace korvel::audio
