#pragma once
// The video window's tool bar, in twips of the tool bar strip (Picture4). The window and the skin
// generator both read this, so each place is written once. Rectangles are left, top, width, height.
#include <QRect>

namespace korvel::video_toolbar_layout {

inline constexpr QRect Strip{0, 0, 15360, 420};           // Picture4, the tool bar picture
inline constexpr QRect WindowButtons{240, 0, 1095, 420};  // Picture5, the window-button group
inline constexpr QRect MoveHandle{8230, 60, 330, 300};    // Picture6, moves the window
inline constexpr QRect MoveHandleOutline{8220, 45, 375, 330};  // Shape14

// One tool bar button: a transparent label over the strip with its rounded white outline.
// `role` names the picture drawn under it, `command` the command it runs (none: no action).
struct ToolButton {
    const char *label;
    const char *role;
    const char *command;
    const char *tooltip;  // UTF-8
    QRect place;          // the label
    QRect outline;        // its outline shape
    bool visible;
};

// Label3 to Label17, in the strip.
inline constexpr ToolButton Buttons[] = {
    {"Label3", "rewind", "videoRewind", "快退", {1440, 0, 375, 375}, {1440, 50, 375, 325}, true},
    {"Label4", "start", "videoStart", "开始处", {1960, 0, 375, 375}, {1960, 50, 375, 325}, true},
    {"Label5", "play", "videoPlay", "播放", {2520, 0, 375, 375}, {2510, 50, 375, 325}, true},
    {"Label6", "fastForward", "videoFastForward", "快进", {3030, 0, 375, 375}, {3030, 50, 375, 325}, true},
    {"Label7", "end", "videoEnd", "结束处", {3570, 0, 375, 375}, {3570, 50, 375, 325}, true},
    {"Label8", "pause", "videoPause", "暂停", {4125, 0, 375, 375}, {4130, 50, 375, 325}, true},
    {"Label9", "stop", "videoStop", "停止", {4650, 0, 375, 375}, {4650, 50, 375, 325}, true},
    {"Label10", "fullScreen", "fullScreen", "全屏", {5205, 0, 375, 375}, {5200, 50, 375, 325}, true},
    {"Label11", "loop", "videoLoop", "循环", {5760, 0, 375, 375}, {5740, 50, 375, 325}, true},
    {"Label12", "back", "videoBack", "返回", {6285, 0, 375, 375}, {6300, 50, 375, 325}, true},
    {"Label13", "bookmarks", "bookmarks", "书签", {6810, 0, 375, 375}, {6810, 50, 375, 325}, true},
    {"Label14", "playlist", "edit", "打开列表", {7245, 0, 375, 375}, {7260, 50, 375, 325}, true},
    {"Label15", "settings", "tools", "设置窗口", {7760, 0, 375, 375}, {7760, 50, 375, 325}, true},
    {"Label16", "capture", nullptr, "抓图", {9120, 0, 375, 375}, {9150, 50, 375, 330}, false},
    {"Label17", "mainPanel", "mainPanel", "主界面", {8670, 0, 375, 375}, {8670, 50, 375, 325}, true},
};

// Label18 and Label19, in the window-button group (Picture5), with their square outlines.
inline constexpr ToolButton WindowButtonList[] = {
    {"Label18", "minimize", "videoMinimize", "最小化", {180, 120, 240, 240}, {180, 120, 240, 240}, true},
    {"Label19", "maximize", "videoMaximize", "最大化", {540, 120, 240, 240}, {540, 120, 240, 240}, true},
};

// The rest of the window, in twips of its client area (the layout moves the lower row).
inline constexpr QRect VideoArea{0, 420, 8655, 6615};      // Picture2
inline constexpr QRect ProgressBar{15, 6720, 2850, 150};   // ProgressBar1
inline constexpr QRect SeekSlider{3000, 6720, 1335, 180};  // Slider1
inline constexpr QRect TimeBox{4440, 6650, 1335, 150};     // Picture3 with "Time:" and the time
inline constexpr QRect VolumeSlider{5880, 6600, 1335, 180};  // Slider2

// Press colour of an outline's border (&H0080C0FF); white otherwise.
inline constexpr unsigned OutlinePressedRgb = 0xffffc080;
inline constexpr unsigned OutlineRgb = 0xffffffff;

}  // namespace korvel::video_toolbar_layout
