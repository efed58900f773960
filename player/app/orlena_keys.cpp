/*
 * Maps command names to the keys that trigger them; OrlenaApp binds the table in its constructor,
 * right after the commands are registered.
 */
#include "player/app/orlena_keys.h"

namespace korvel {

const QList<CommandKeys> &orlenaKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const QList<CommandKeys> keys = {
        {"playPause", {Qt::Key_Space, Qt::Key_MediaTogglePlayPause}},
        {"play", {Qt::Key_MediaPlay}},
        {"pause", {Qt::Key_MediaPause}},
        {"stop", {Qt::Key_S, Qt::Key_MediaStop}},
        {"rewind", {Qt::Key_Left}},
        {"fastForward", {Qt::Key_Right}},
        {"previous", {Qt::Key_PageUp, Qt::Key_P, Qt::Key_MediaPrevious}},
        {"next", {Qt::Key_PageDown, Qt::Key_N, Qt::Key_MediaNext}},
        {"volumeUp", {Qt::Key_Up, Qt::Key_Plus, Qt::Key_Equal, Qt::Key_VolumeUp}},
        {"volumeDown", {Qt::Key_Down, Qt::Key_Minus, Qt::Key_VolumeDown}},
        {"toggleFullScreen", {Qt::Key_F, Qt::Key_F11}},
        {"leaveFullScreen", {Qt::Key_Escape}},
    };
    return keys;
}

}  // namespace korvel
