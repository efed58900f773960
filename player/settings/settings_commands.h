#pragma once
// The settings window's commands, by the names they carry in the program's command registry,
// and which label of the window runs which. The registry's owner gives them their handlers; the
// multi-screen and bookmark commands are the program's own, shared with its other windows.
namespace korvel::settings_commands {

inline constexpr char PageSettings[] = "settingsPageSettings";
inline constexpr char PageSkins[] = "settingsPageSkins";
inline constexpr char PageFeedback[] = "settingsPageFeedback";
inline constexpr char PageSupport[] = "settingsPageSupport";
inline constexpr char Minimize[] = "settingsMinimize";
inline constexpr char Close[] = "settingsClose";
inline constexpr char AbStart[] = "abStart";
inline constexpr char AbEnd[] = "abEnd";
inline constexpr char AbLoop[] = "abLoop";
inline constexpr char Preview1[] = "settingsPreview1";
inline constexpr char Preview2[] = "settingsPreview2";
inline constexpr char Preview3[] = "settingsPreview3";
inline constexpr char Preview4[] = "settingsPreview4";
inline constexpr char ApplySkin[] = "settingsApplySkin";
inline constexpr char SendFeedback[] = "sendFeedback";
inline constexpr char SendSupport[] = "sendSupport";
inline constexpr char FourScreens[] = "fourScreens";
inline constexpr char SixteenScreens[] = "sixteenScreens";
inline constexpr char Bookmarks[] = "bookmarks";

struct LabelCommand {
    const char *label;
    const char *command;
};

// Every label button the window builds itself (the send labels belong to the mail pages).
inline constexpr LabelCommand Labels[] = {
    {"Label1", PageSettings}, {"Label2", PageSkins},   {"Label4", PageFeedback}, {"Label7", PageSupport},
    {"Label33", Minimize},    {"Label43", Close},      {"Label8", AbStart},      {"Label9", AbEnd},
    {"Label10", AbLoop},      {"Label49", Preview1},   {"Label50", Preview2},    {"Label51", Preview3},
    {"Label52", Preview4},    {"Label48", ApplySkin},  {"Label44", FourScreens}, {"Label45", SixteenScreens},
    {"Label46", Bookmarks},
};

}  // namespace korvel::settings_commands
