#pragma once
// The feedback page (Frame6 in Picture9) and the support page (Frame5 in Picture11) of the
// settings window, in twips of their frames. Rectangles are left, top, width, height.
#include <QPoint>
#include <QRect>

namespace korvel::mail_layout {

// A text field and the caption beside it, right-aligned against the field.
struct Field {
    const char *name;
    const char *caption;  // UTF-8
    QRect place;
    QRect captionPlace;
    bool multiLine;
};

inline constexpr Field FeedbackFields[] = {
    {"Text7", "您的姓名:", {1200, 240, 2175, 280}, {120, 240, 1020, 280}, false},
    {"Text8", "电子邮件:", {1200, 600, 2175, 280}, {120, 600, 1020, 280}, false},
    {"Text9", "城    市:", {1200, 960, 975, 280}, {120, 960, 1020, 280}, false},
    {"Text10", "省份:", {2760, 960, 975, 280}, {2235, 960, 465, 280}, false},
    {"Text11", "国家:", {4320, 960, 975, 270}, {3795, 960, 465, 280}, false},
    {"Text12", "您的留言:", {1200, 1320, 4095, 1065}, {120, 1320, 1020, 280}, true},
};

inline constexpr Field SupportFields[] = {
    {"Text13", "用 户 名:", {960, 300, 2055, 270}, {60, 300, 840, 270}, false},
    {"Text14", "提交内容:", {960, 720, 4335, 1575}, {60, 720, 840, 280}, true},
};

// The send buttons: a caption sized to its text, top-left corner here.
inline constexpr QPoint FeedbackSend{4440, 360};  // Label30 "发送信息"
inline constexpr QPoint SupportSend{4560, 360};   // Label42 "提交支持"

inline constexpr double CaptionTwips = 180;  // caption text height

}  // namespace korvel::mail_layout
