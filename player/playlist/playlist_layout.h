#pragma once
// The play-list window (fileslist), in twips of its client area. The window and the skin generator
// both read this, so each place is written once. Rectangles are left, top, width, height.
#include <QPoint>
#include <QRect>

namespace korvel::playlist_layout {

inline constexpr QRect Window{3075, 1275, 8295, 6240};  // designed place and size
inline constexpr QRect TitlePicture{50, 50, 7545, 585};  // Picture1, moves the window

inline constexpr QRect DriveBox{240, 840, 2415, 300};    // Drive1
inline constexpr QRect FolderBox{240, 1200, 2415, 4290};  // Dir1
inline constexpr QRect FileBox{2880, 840, 5175, 1830};   // File1
inline constexpr QRect PlayList{2880, 2760, 5175, 2370};  // List1
inline constexpr QRect SearchType{2880, 5160, 4215, 300};  // Combo1
inline constexpr QRect StatusLine{360, 5520, 7575, 200};   // Label10, white text

// The close and minimize buttons with their outlines (Shape1, Shape2).
inline constexpr QRect CloseButton{8040, 40, 210, 210};     // Label8
inline constexpr QRect MinimizeButton{7770, 40, 210, 210};  // Label2

// A text button: white caption (light green &H0080FF80 under the pointer) on a plate of the
// background picture. `plate` is the plate drawn under it, a little larger than the caption.
struct TextButton {
    const char *label;
    const char *caption;  // UTF-8
    QPoint place;         // the label's top-left corner
    QRect plate;
};

inline constexpr TextButton TextButtons[] = {
    {"Label9", "网上邻居", {480, 5880}, {390, 5835, 1020, 300}},
    {"Label6", "保存列表", {1560, 5880}, {1470, 5835, 1020, 300}},
    {"Label7", "打开列表", {2640, 5880}, {2550, 5835, 1020, 300}},
    {"Label1", "删除文件", {3840, 5880}, {3750, 5835, 1020, 300}},
    {"Label3", "全部删除", {4920, 5880}, {4830, 5835, 1020, 300}},
    {"Label4", "确   定", {6120, 5880}, {6030, 5835, 1020, 300}},
    {"Label5", "取  消", {7200, 5880}, {7110, 5835, 900, 300}},
    {"mnuFindFiles", "开始搜索", {7320, 5250}, {7230, 5175, 840, 300}},
};

inline constexpr unsigned CaptionRgb = 0xffffffff;
inline constexpr unsigned CaptionHoverRgb = 0xff80ff80;  // &H0080FF80

}  // namespace korvel::playlist_layout
