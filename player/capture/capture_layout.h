#pragma once
// The capture wall (Form4), in twips. The window and the skin generator both read this, so each
// place is written once. Rectangles are left, top, width, height.
#include <QPoint>
#include <QRect>

namespace korvel::capture_layout {

inline constexpr QRect Window{0, 0, 15240, 11490};
inline constexpr QRect Toolbar{0, 0, 15255, 615};  // Picture27

// One tool bar button with its rounded white outline lying over it (same place and size).
struct ToolButton {
    const char *label;
    const char *role;
    const char *tooltip;  // UTF-8
    QRect place;
};

inline constexpr ToolButton Buttons[] = {
    {"Label1", "rewind", "快退", {1380, 0, 495, 375}},
    {"Label2", "play", "播放", {1920, 30, 495, 375}},
    {"Label3", "fastForward", "快进", {2480, 30, 495, 375}},
    {"Label4", "pause", "暂停", {3045, 0, 495, 375}},
    {"Label5", "stop", "停止", {3570, 30, 495, 375}},
    {"Label6", "save", "保存图形", {4200, 0, 495, 375}},
    {"Label7", "captureMenu", "剪切控制", {4800, 30, 495, 375}},
    {"Label9", "volumeUp", "增大音量", {5520, 30, 495, 375}},
    {"Label10", "volumeDown", "减小音量", {6080, 30, 495, 375}},
    {"Label8", "exit", "退出", {6720, 0, 495, 375}},
};

inline constexpr QPoint WaitText{8880, 240};  // Label12 "请稍等……"
inline constexpr QRect WallArea{0, 480, 15255, 10320};  // Frame1
inline constexpr QPoint StatusLine{360, 11040};         // Label13, white
inline constexpr QPoint MenuPlace{4830, 405};           // where the capture menu pops up

// The grid: holders of 3615 x 2415 at four columns and four rows of the wall area; the live
// player sits in the top-right holder. Cell outlines lie 60 twips outside a cell.
inline constexpr int Columns[4] = {240, 3960, 7680, 11400};
inline constexpr int Rows[4] = {240, 2760, 5280, 7800};
inline constexpr int HolderWidth = 3615;
inline constexpr int HolderHeight = 2415;
inline constexpr QRect LivePlayer{0, 0, 3495, 2295};  // in its holder
inline constexpr int OutlineMargin = 60;

inline constexpr unsigned CapturingRgb = 0xffc0c0c0;  // 12632256, the wall while grabbing
inline constexpr unsigned SavingRgb = 0xff000000;     // the wall in save mode

}  // namespace korvel::capture_layout
