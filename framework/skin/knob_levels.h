#pragma once
// The volume knob of both programs: thirteen level strips, 45 twips apart, lit from the bottom.
// The pointer's row is compared in pixels, so the strips light at any dpi, not only where a
// twip value falls exactly on a pixel.
#include <optional>

namespace korvel {

inline constexpr int KnobStripCount = 13;
inline constexpr int KnobLowestLevelRow = 645;  // twips inside the knob picture
inline constexpr int KnobLevelStep = 45;

// k (0 = only the lowest strip lit, 12 = all thirteen) when the pointer's pixel row is one of
// the level rows 645 - 45 k twips; none for any other row.
std::optional<int> knobLevelAt(int pointerRowPx, double dpi);

}  // namespace korvel
