/*
 * Maps command names to the keys that trigger them, as one fixed list. The names are plain
 * strings, so each has to match a registered command's name exactly.
 */
#include "dvd/app/dvd_keys.h"

namespace korvel {

const QList<CommandKeys> &dvdKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<CommandKeys> keys = {
        {"playPause", {Qt::Key_Space, Qt::Key_MediaTogglePlayPause}},
        {"play", {Qt::Key_MediaPlay}},
        {"pause", {Qt::Key_MediaPause}},
        {"stop", {Qt::Key_S, Qt::Key_MediaStop}},
        {"seekBack", {Qt::SHIFT | Qt::Key_Left}},
        {"seekForward", {Qt::SHIFT | Qt::Key_Right}},
        {"previousChapter", {Qt::Key_PageUp, Qt::Key_P, Qt::Key_MediaPrevious}},
        {"nextChapter", {Qt::Key_PageDown, Qt::Key_N, Qt::Key_MediaNext}},
        {"volumeUp", {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_VolumeUp}},
        {"volumeDown", {Qt::Key_Minus, Qt::Key_VolumeDown}},
        {"toggleFullScreen", {Qt::Key_F, Qt::Key_F11}},
        {"leaveFullScreen", {Qt::Key_Escape}},
        {"menu", {Qt::Key_M}},
        {"menuLeft", {Qt::Key_Left}},
        {"menuRight", {Qt::Key_Right}},
        {"menuUp", {Qt::Key_Up}},
        {"menuDown", {Qt::Key_Down}},
        {"menuActivate", {Qt::Key_Return, Qt::Key_Enter}},
    };
    return keys;
}

}  // namespace korvel
