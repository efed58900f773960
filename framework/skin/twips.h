#pragma once
// Geometry in the logic is in twips; widgets are in pixels. 1440 twips to an inch.
#include <cmath>

namespace korvel {

inline constexpr double TwipsPerInch = 1440.0;

// 15 twips per pixel at 96 dpi; the screen's logical dpi otherwise.
inline int twipsToPixels(double twips, double dpi = 96.0)
{
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

inline double pixelsToTwips(double pixels, double dpi = 96.0)
{
    return pixels * TwipsPerInch / dpi;
}

}  // namespace korvel
