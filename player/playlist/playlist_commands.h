#pragma once
// The play-list window's commands, by the names they carry in the program's command registry,
// and which label of the window runs which. The registry's owner gives them their handlers.
namespace korvel::playlist_commands {

inline constexpr char AddFile[] = "playlistAddFile";
inline constexpr char Save[] = "playlistSave";
inline constexpr char Open[] = "playlistOpen";
inline constexpr char Delete[] = "playlistDelete";
inline constexpr char DeleteAll[] = "playlistDeleteAll";
inline constexpr char Ok[] = "playlistOk";
inline constexpr char Cancel[] = "playlistCancel";
inline constexpr char Close[] = "playlistClose";
inline constexpr char Minimize[] = "playlistMinimize";
inline constexpr char Search[] = "playlistSearch";

struct LabelCommand {
    const char *label;
    const char *command;
};

// Every label button of the window.
inline constexpr LabelCommand Labels[] = {
    {"Label9", AddFile}, {"Label6", Save},   {"Label7", Open},       {"Label1", Delete},
    {"Label3", DeleteAll}, {"Label4", Ok},   {"Label5", Cancel},     {"mnuFindFiles", Search},
    {"Label8", Close},   {"Label2", Minimize},
};

}  // namespace korvel::playlist_commands
