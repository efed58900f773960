/*
 * Finds the level by converting each strip's twip row to pixels: at 96 dpi, 645 twips is row 43.
 */
#include "framework/skin/knob_levels.h"

#include "framework/skin/twips.h"

namespace korvel {

std::optional<int> knobLevelAt(int pointerRowPx, double dpi)
{
    for (int k = 0; k < KnobStripCount; ++k)
        if (twipsToPixels(KnobLowestLevelRow - KnobLevelStep * k, dpi) == pointerRowPx)
            return k;
    return std::nullopt;
}

}  // namespace korvel
