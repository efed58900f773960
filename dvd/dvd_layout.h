#pragma once
// The DVD main window of velmo-dvd, in twips of the panel skin (Picture1) unless said otherwise.
// The window and the skin generator both read this, so each place is written once. Rectangles are
// left, top, width, height.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QRgb>

namespace korvel::dvd_layout {

inline constexpr QRect Surface{0, 0, 6405, 6465};  // panel skin, 427 x 431 pixels
inline constexpr int SkinWidthPx = 427;
inline constexpr int SkinHeightPx = 431;
inline constexpr int MaskWidthPx = 426;  // Pictures1: the window's size and shape
inline constexpr int MaskHeightPx = 431;
inline constexpr int ExpandedHeight = 6465;   // bottom icon strip shown
inline constexpr int CollapsedHeight = 6165;  // bottom icon strip cut off

inline constexpr QRect VideoArea{240, 360, 5955, 4620};        // DVD navigator at start
inline constexpr QRect VideoAreaReturned{240, 330, 5960, 4620};  // after a return to panel mode
inline constexpr QRect IdlePicture{200, 310, 6000, 4605};      // Picture12
inline constexpr QRect AnimationBox{2160, 5280, 855, 375};     // Picture4
inline constexpr QRect VolumeMeter{140, 5060, 885, 750};       // Picture8
// Volume strips (zone rows 33 to 45) are drawn on the meter where they lie on the skin. Strip k
// (row 33 + k) lights, with every strip below it, when the drag passes 645 - 45 k twips.
inline constexpr int MeterLowestTrigger = 645;
inline constexpr int MeterTriggerStep = 45;
// The window keeps at least this size in free-window mode (pixels): the bars' first buttons
// and the grip stay reachable.
inline constexpr QSize MinimumFreeWindow{240, 160};
// Room right of the main bar's last button when the free window opens (twips).
inline constexpr int FreeWindowMargin = 240;

inline constexpr QPoint ElapsedText{3960, 5180};  // Label2
inline constexpr QPoint LengthText{4560, 5520};   // Label41
inline constexpr QPoint TitleNumber{1560, 5175};  // Label4
inline constexpr QPoint ChapterNumber{1800, 5175};  // Label3
inline constexpr QRect PlayMark{1080, 5520, 270, 165};   // Image1
inline constexpr QRect PauseMark{1365, 5535, 270, 165};  // Image2
inline constexpr QRect ReturnOverlay{5405, 5160, 735, 150};  // Picture11, reads RETURN
inline constexpr QRect Grip{0, 0, 210, 210};                 // Picture9, placed at the corner
inline constexpr QRect StreamList{5010, 360, 1215, 3990};    // List6 to List9
inline constexpr QRect TitleStreamList{5010, 360, 1215, 4530};  // List5

// Colours of the display texts on the blue display strip.
inline constexpr QRgb DisplayText = 0xffd8f0ff;

// The animation strip: six cells of 57 x 27 pixels in one row.
inline constexpr int AnimationCells = 6;
inline constexpr int AnimationCellWidthPx = 57;
inline constexpr int AnimationCellHeightPx = 27;

// The two tool bars (Picture3, Picture5), 1024 x 28 pixels, placed at 0, 0 when shown.
inline constexpr QRect Toolbar{0, 0, 15360, 420};

// One tool bar button: a transparent label with its white outline. `role` names the picture
// drawn under it and the command it runs.
struct ToolButton {
    const char *label;
    const char *role;
    const char *tooltip;  // UTF-8
    QRect place;
    QRect outline;
};

inline constexpr ToolButton Toolbar1Buttons[] = {
    {"Label23", "rewind", "快退", {1080, 0, 375, 375}, {1080, 45, 375, 330}},
    {"Label22", "previousChapter", "上一章节", {1620, 0, 375, 375}, {1625, 45, 375, 330}},
    {"Label21", "play", "播放", {2160, 0, 375, 375}, {2145, 45, 375, 330}},
    {"Label6", "fastForward", "快进", {2640, 0, 375, 375}, {2670, 45, 375, 330}},
    {"Label7", "nextChapter", "下一章节", {3225, 0, 375, 375}, {3220, 45, 375, 330}},
    {"Label8", "pause", "暂停", {3780, 0, 375, 375}, {3785, 45, 375, 330}},
    {"Label9", "stop", "停止", {4305, 0, 375, 375}, {4310, 45, 375, 330}},
    {"Label10", "eject", "推出", {4875, 0, 375, 375}, {4875, 45, 375, 330}},
    {"Label11", "menu", "菜单", {5910, 0, 585, 375}, {5910, 45, 585, 330}},
    {"Label12", "chapterList", "章节", {6600, 0, 885, 375}, {6585, 45, 885, 330}},
    {"Label13", "titleList", "主题", {7530, 0, 585, 375}, {7530, 45, 585, 330}},
    {"Label14", "freeWindow", "自由窗口", {8235, 0, 540, 375}, {8235, 45, 540, 330}},
    {"Label15", "showToolbar2", "DVD设置", {8910, 0, 375, 375}, {8910, 45, 375, 330}},
    {"Label17", "panelMode", "返回主界面", {9375, 0, 375, 375}, {9370, 45, 375, 330}},
    {"Label36", "volumeUp", "增加音量", {9900, 45, 375, 345}, {9900, 45, 375, 330}},
    {"Label37", "volumeDown", "减低音量", {10425, 45, 375, 345}, {10420, 45, 375, 330}},
    {"Label38", "minimize", "最小窗口", {10950, 45, 375, 345}, {10950, 45, 375, 330}},
    {"Label39", "close", "关闭Velmo-DVD", {11430, 45, 375, 345}, {11430, 45, 375, 330}},
};

inline constexpr QRect Toolbar1MoveHandle{5385, 60, 330, 300};       // Picture6 "移动"
inline constexpr QRect Toolbar1MoveOutline{5365, 45, 375, 330};      // Shape14
inline constexpr QRect Toolbar1Return{5920, 60, 555, 300};           // Picture7, reads RETURN
inline constexpr QRect Toolbar1Full{8245, 60, 510, 300};             // Picture10, reads FULL
inline constexpr QPoint Toolbar1Elapsed{240, 120};                   // Label18

inline constexpr ToolButton Toolbar2Buttons[] = {
    {"Label19", "restart", "重新开始", {1200, 0, 375, 375}, {1170, 45, 375, 330}},
    {"Label20", "bookmarkMenu", "书签", {1575, 0, 375, 375}, {1575, 45, 375, 330}},
    {"Label24", "angleList", "视角", {2010, 0, 375, 375}, {2010, 50, 375, 325}},
    {"Label25", "audioList", "音频", {2445, 0, 375, 375}, {2445, 50, 375, 325}},
    {"Label26", "subtitleList", "字幕", {2850, 0, 375, 375}, {2850, 50, 375, 325}},
    {"Label27", "snapshot", "照相", {3270, 0, 375, 375}, {3275, 45, 375, 330}},
    {"Label28", "menuLeft", "左按钮", {3690, 0, 375, 375}, {3690, 45, 375, 330}},
    {"Label29", "menuUp", "上按钮", {4110, 0, 375, 375}, {4115, 45, 375, 330}},
    {"Label30", "menuDown", "下按钮", {4515, 0, 375, 375}, {4515, 45, 375, 330}},
    {"Label31", "menuRight", "右按钮", {4950, 0, 375, 375}, {4950, 45, 375, 330}},
    {"Label32", "menuActivate", "激活", {5370, 0, 375, 375}, {5370, 45, 375, 330}},
    {"Label33", "goBack", "章节返回", {5805, 0, 375, 375}, {5800, 45, 375, 330}},
    {"Label34", "zoomIn", "放大", {6210, 0, 375, 375}, {6210, 45, 375, 330}},
    {"Label35", "zoomOut", "缩小", {6645, 0, 375, 375}, {6640, 45, 375, 330}},
    {"Label16", "showToolbar1", "关闭DVD设置", {7065, 45, 375, 330}, {7060, 45, 375, 330}},
};

// The drag pointer of the volume meter is cursors/drag.png with its hot spot at the centre.

}  // namespace korvel::dvd_layout
