// The commands only keys reach: play/pause on one key, full screen on and off, and the volume
// in steps of the panel's own control.
#include "framework/skin/command_registry.h"
#include "player/app/orlena_app.h"
#include "player/app/player_commands.h"
#include "player/panel/skin_panel.h"
#include "player/panel/volume_control.h"
#include "player/video/video_window.h"

namespace korvel {

void PlayerCommands::registerKeys(CommandRegistry &r)
{
    r.add(QStringLiteral("playPause"), QStringLiteral("播放/暂停"), [this] {
        app_.commands().trigger(session_.mark(OrlenaSession::PlayMark) ? QStringLiteral("pause")
                                                                         : QStringLiteral("play"));
    });
    r.add(QStringLiteral("toggleFullScreen"), QStringLiteral("全屏"), [this] {
        VideoWindow *video = app_.videoWindowIfLoaded();
        if (video && video->isVideoFullScreen())
            video->leaveFullScreen();
        else
            fullScreen();
    });
    r.add(QStringLiteral("leaveFullScreen"), QStringLiteral("退出全屏"), [this] {
        if (VideoWindow *video = app_.videoWindowIfLoaded())
            video->leaveFullScreen();
    });
    // The panel's control moves with the keys, so what it shows stays the volume that plays.
    r.add(QStringLiteral("volumeUp"), QStringLiteral("增加音量"), [this] { app_.activePanel()->face().volume->step(1); });
    r.add(QStringLiteral("volumeDown"), QStringLiteral("减低音量"),
          [this] { app_.activePanel()->face().volume->step(-1); });
}

}  // namespace korvel
