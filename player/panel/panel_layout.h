#pragma once
// Where the parts of the two skin panels lie, in twips of the skin surface. The panels and the
// skin generator both read this, so every place is written once.
#include <QRect>
#include <QRgb>

namespace korvel::panel_layout {

// A rectangle in twips: left, top, width, height.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

// The top-left corner of a label, in twips; a label sizes itself to its text.
struct TwipPoint {
    int left;
    int top;
};

// The first skin's expansion panel (Picture5): a drawer over the selection buttons showing the
// total time and the bookmark and loop buttons. Places inside it are relative to the panel.
struct ExpansionLayout {
    TwipRect panel;        // in the skin surface
    TwipPoint totalText;   // Label9 (TotalText), white
    TwipRect bookmark;     // Label6 "书签" with its outline Shape3
    TwipRect loop;         // Label4 "循环" with its outline Shape1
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

    // Texts of the display window (they lie on the dark glass of the skin).
    TwipPoint trackCount;    // Label13 (first skin only)
    TwipPoint trackNumber;   // Label20
    TwipPoint trackTime;     // Label2
    TwipPoint elapsed;       // Label8
    TwipPoint trackCaption;  // "Track:" (second skin only)
    TwipPoint timeCaption;   // "Time:" (second skin only)
    bool trackCountShown;
    bool captionsShown;

    // Status marks: PlayMark (Image1), PauseMark (Image2), LoopMark (Image4), RepeatMark (Image6).
    TwipRect playMark;
    TwipRect pauseMark;
    TwipRect loopMark;
    TwipRect repeatMark;

    TwipRect volumeThumb;   // second skin: Image5, relative to the slider (zero size: none)
    bool hasExpansion;
    ExpansionLayout expansion;

    QRgb displayText;       // colour of the texts on the display glass and of the title
    QRgb displayBackground; // the display strip and animation box
};

inline constexpr SkinLayout FirstSkin{
    8595, 1410, 573, 96,
    {3960, 570, 2055, 225},
    {2880, 420, 855, 375},
    {1700, 1200, 4515, 195},
    {0, 60, 315, 105},
    {840, 120, 885, 750},
    {2280, 220},
    {3480, 210},
    {4800, 225},
    {5520, 225},
    {0, 0},
    {0, 0},
    true,
    false,
    {1815, 450, 495, 165},
    {2325, 450, 495, 165},
    {1815, 645, 495, 165},
    {2325, 645, 495, 165},
    {0, 0, 0, 0},
    true,
    {{7080, 390, 1200, 555}, {120, 360}, {120, 45, 480, 240}, {660, 45, 480, 240}},
    qRgb(0x7c, 0xf5, 0xc4),
    qRgb(0x00, 0x00, 0x00),
};

inline constexpr SkinLayout SecondSkin{
    9750, 1170, 650, 78,
    {5160, 860, 1950, 270},
    {2040, 420, 855, 375},
    {1850, 840, 3195, 270},
    {0, 50, 120, 60},
    {440, 840, 1005, 285},
    {0, 0},
    {3600, 360},
    {4440, 360},
    {4440, 600},
    {3000, 360},
    {3840, 360},
    false,
    true,
    {2970, 615, 300, 150},
    {3300, 615, 300, 150},
    {3630, 615, 300, 150},
    {3960, 615, 300, 150},
    {0, 60, 120, 60},
    false,
    {{0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    qRgb(0x6c, 0xd8, 0xff),
    qRgb(0x00, 0x00, 0x00),
};

// How far the seek thumb travels: the bar's width less the thumb's.
constexpr int seekTravel(const SkinLayout &layout)
{
    return layout.seekBar.width - layout.seekThumb.width;
}

// The animation strip: six cells of 57 x 24 pixels in one row.
inline constexpr int AnimationCells = 6;
inline constexpr int AnimationCellWidthPx = 57;
inline constexpr int AnimationCellHeightPx = 24;

// The custom pointer over a hot zone: 32 x 32 pixels, this pixel is the hot spot (the finger tip).
inline constexpr int ZoneCursorHotX = 10;
inline constexpr int ZoneCursorHotY = 1;
// The drag pointer of the knob, slider and seek thumb: its hot spot.
inline constexpr int DragCursorHotX = 16;
inline constexpr int DragCursorHotY = 16;

}  // namespace korvel::panel_layout
