#pragma once
// The settings window (Form5), in twips. The window and the skin generator both read this, so each
// place is written once. Rectangles are left, top, width, height; places are in the window body
// (Picture1) unless a container is named.
#include <QPoint>
#include <QRect>

#include "framework/skin/hot_zone.h"

namespace korvel::settings_layout {

inline constexpr QRect Window{0, 0, 5835, 5385};
inline constexpr QRect TitleStrip{0, 0, 5130, 660};          // Picture3, moves the window
inline constexpr QRect MinimizeButton{5210, 80, 210, 210};   // Label33, outline Shape1
inline constexpr QRect CloseButton{5480, 80, 210, 210};      // Label43, outline Shape2

// The tab captions (black, blue under the pointer) and their tab plates drawn on the body.
struct Tab {
    const char *label;
    const char *caption;  // UTF-8
    QPoint place;
    QRect plate;
};
inline constexpr Tab Tabs[] = {
    {"Label1", "设置", {120, 840}, {60, 780, 540, 300}},
    {"Label2", "界面", {720, 840}, {660, 780, 540, 300}},
    {"Label4", "信息反馈", {2520, 840}, {2460, 780, 960, 300}},
    {"Label7", "技术支持", {3600, 840}, {3540, 780, 960, 300}},
};

inline constexpr QRect Page{120, 1080, 5535, 2535};  // Picture2, Picture9, Picture10, Picture11

// Settings page frames, in the page.
inline constexpr QRect RateSoundFrame{0, 0, 5535, 975};   // Frame1
inline constexpr QRect ChannelFrame{0, 960, 5535, 615};   // Frame2
inline constexpr QRect TitleToneFrame{0, 1560, 5535, 975};  // Frame3

// The tone meter, in Frame3, and its segments (ToneLevelSegments) in the meter.
inline constexpr QRect ToneMeter{5040, 180, 285, 690};  // Pictures, Pictures2 (lit), Pictures3 (dim)
inline constexpr int ToneSegmentCount = 15;
inline constexpr HotZone toneSegment(int i)
{
    return HotZone{0.0f, 270.0f, float(645 - 45 * i), float(675 - 45 * i)};
}

// The source level meter and its segments (LineLevelSegments) in the meter.
inline constexpr QRect SourceMeter{180, 4380, 1185, 780};  // Picture4, Picture5 (dark), Picture6 (lit)
inline constexpr QRect SourceList{120, 3840, 1335, 300};   // cmbCustom
inline constexpr int SourceSegmentCount = 12;
inline constexpr HotZone SourceSegments[SourceSegmentCount] = {
    {0, 1140, 690, 750}, {0, 1140, 630, 705}, {0, 1140, 570, 630}, {0, 1140, 510, 585},
    {0, 1140, 450, 510}, {0, 1140, 390, 465}, {0, 1140, 330, 390}, {0, 1140, 270, 345},
    {0, 1140, 210, 270}, {0, 1140, 150, 225}, {0, 1140, 90, 150},  {0, 1140, 30, 105},
};

// A-B repeat captions and marks, in the body.
inline constexpr QPoint RepeatStart{1680, 3885};  // Label8 "起点"
inline constexpr QPoint RepeatEnd{2280, 3885};    // Label9 "终点"
inline constexpr QPoint RepeatLoop{2880, 3885};   // Label10 "循环" / "停止"
inline constexpr QPoint StartMarkText{4680, 4480};  // Label17
inline constexpr QPoint EndMarkText{4680, 4700};    // Label16

// Multi-screen buttons (outlines Shape3, Shape4) and the bookmark button (outline Shape5).
inline constexpr QRect FourScreens{3660, 3720, 750, 435};      // Label44
inline constexpr QRect SixteenScreens{4680, 3720, 750, 435};   // Label45
inline constexpr QRect BookmarkButton{5230, 5100, 255, 220};   // Label46

// Information texts filled by the opener.
inline constexpr QPoint TitleText{1440, 4920};     // Label19
inline constexpr QPoint DurationCaption{1560, 4440};  // Label20 "Duration:"
inline constexpr QPoint TrackTimeText{2640, 4455};   // Label21
inline constexpr QPoint ElapsedText{3360, 4460};     // Label22

// Skin page (Frame7 fills the page): the preview pictures, all at the same place.
inline constexpr QRect Preview{120, 1560, 4290, 720};  // Picture7, Picture12, Picture13, Picture14

inline constexpr unsigned CaptionRgb = 0xff000000;
inline constexpr unsigned CaptionHoverRgb = 0xff5480c9;  // 13205588: RGB 84, 128, 201

}  // namespace korvel::settings_layout
