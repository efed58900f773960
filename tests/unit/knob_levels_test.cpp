// The knob's level rows light at every dpi, not only where a twip value lands on a pixel.
#include "framework/skin/knob_levels.h"
#include "framework/skin/twips.h"

#include <gtest/gtest.h>

using namespace korvel;

TEST(KnobLevels, EachLevelRowLightsItsStripsAtEveryDpi)
{
    for (const double dpi : {96.0, 120.0, 144.0, 192.0}) {
        int levelsSeen = 0;
        for (int row = 0; row < twipsToPixels(750, dpi); ++row) {
            const auto k = knobLevelAt(row, dpi);
            if (!k)
                continue;
            ++levelsSeen;
            // The row is the pixel row of 645 - 45 k twips.
            EXPECT_EQ(row, twipsToPixels(645 - 45 * *k, dpi)) << "dpi " << dpi;
        }
        EXPECT_EQ(levelsSeen, KnobStripCount) << "dpi " << dpi;
    }
}

TEST(KnobLevels, RowsBetweenLevelsAndOutsideTheKnobLightNothing)
{
    const struct { int row; std::optional<int> level; } cases[] = {
        {43, 0}, {42, std::nullopt}, {40, 1}, {7, 12}, {6, std::nullopt}, {50, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(knobLevelAt(c.row, 96.0), c.level) << c.row;
}
