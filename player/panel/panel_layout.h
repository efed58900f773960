#pragma once
// Where the parts of the two skin panels lie, in twips of the skin surface. The panels and the
// skin generator both read this, so every place is written once.
#include <QRect>

namespace korvel::panel_layout {

// A rectangle in twips: left, top, width, height.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

struct SkinLayout {
    int surfaceWidth;       // skin surface, twips
    int surfaceHeight;
    int maskWidthPx;        // mask picture, pixels (the window's size)
    int maskHeightPx;
    TwipRect displayStrip;  // Picture6: scrolling title
    TwipRect animationBox;  // Picture4: 57 x 25 pixels
    TwipRect seekBar;       // Picture3
    TwipRect seekThumb;     // Image3, relative to the seek bar
    TwipRect volume;        // Picture8: knob (first skin) or slider (second)
};

inline constexpr SkinLayout FirstSkin{
    8595, 1410, 573, 96,
    {3960, 570, 2055, 225},
    {2880, 420, 855, 375},
    {1700, 1200, 4515, 195},
    {0, 60, 315, 105},
    {840, 120, 885, 750},
};

inline constexpr SkinLayout SecondSkin{
    9750, 1170, 650, 78,
    {5160, 860, 1950, 270},
    {2040, 420, 855, 375},
    {1850, 840, 3195, 270},
    {0, 50, 120, 60},
    {440, 840, 1005, 285},
};

// The animation strip: six cells of 57 x 24 pixels in one row.
inline constexpr int AnimationCells = 6;
inline constexpr int AnimationCellWidthPx = 57;
inline constexpr int AnimationCellHeightPx = 24;

}  // namespace korvel::panel_layout
