// The commands only keys reach: play/pause on one key, full screen on and off, and seeking by
// a few seconds in the playing title.
#include "dvd/app/dvd_app.h"
#include "dvd/app/dvd_commands.h"
#include "dvd/window/dvd_window.h"
#include "framework/components/dvd_navigator.h"
#include "framework/components/dvd_time_text.h"
#include "framework/skin/command_registry.h"

#include <algorithm>

namespace korvel {

namespace {

constexpr std::int64_t SeekStepMs = 10'000;

}  // namespace

void DvdCommands::registerKeyCommands(CommandRegistry &commands)
{
    commands.add(QStringLiteral("playPause"), QStringLiteral("播放/暂停"), [this] {
        const DvdWindow *w = app_.window();
        app_.commands().trigger(w && w->playMarkShown() ? QStringLiteral("pause") : QStringLiteral("play"));
    });
    commands.add(QStringLiteral("toggleFullScreen"), QStringLiteral("全屏幕显示"), [this] {
        const DvdWindow *w = app_.window();
        if (w)
            app_.commands().trigger(w->mode() == DvdWindow::Mode::FullScreen ? QStringLiteral("panelMode")
                                                                            : QStringLiteral("fullScreen"));
    });
    commands.add(QStringLiteral("leaveFullScreen"), QStringLiteral("返回主界面"), [this] {
        const DvdWindow *w = app_.window();
        if (w && w->mode() == DvdWindow::Mode::FullScreen)
            app_.commands().trigger(QStringLiteral("panelMode"));
    });
    commands.add(QStringLiteral("seekBack"), QStringLiteral("后退"), [this] { seekBy(-SeekStepMs); });
    commands.add(QStringLiteral("seekForward"), QStringLiteral("前进"), [this] { seekBy(SeekStepMs); });
}

void DvdCommands::seekBy(std::int64_t ms)
{
    DvdNavigator *n = app_.navigator();
    if (!n)
        return;
    // Only a title has a time line; in a menu both texts are empty or zero and nothing moves.
    std::int64_t elapsed = 0;
    std::int64_t length = 0;
    if (!parseDvdTimeText(n->elapsedTimeText(), &elapsed) || !parseDvdTimeText(n->titleLengthText(), &length) ||
        length <= 0)
        return;
    n->jumpToTimeText(dvdTimeText(std::clamp<std::int64_t>(elapsed + ms, 0, length)));
}

}  // namespace korvel
