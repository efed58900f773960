#include "player/app/capture_actions.h"

#include "player/app/orlena_app.h"
#include "player/app/settings_actions.h"
#include "player/capture/capture_commands.h"
#include "player/capture/capture_wall.h"
#include "player/panel/skin_panel.h"

namespace korvel {

namespace {

constexpr int VolumeStep = 50;
constexpr int LoudestLevel = 600;  // the wall raises the level no further than this plus a step
constexpr int QuietestLevel = 0;   // and lowers it no further than this less a step

}  // namespace

CaptureActions::CaptureActions(OrlenaApp &app) : app_(app)
{
    registerCommands();
}

CaptureActions::~CaptureActions()
{
    delete wall_.data();
}

void CaptureActions::registerCommands()
{
    CommandRegistry &r = app_.commands();
    r.add(QStringLiteral("fourScreens"), QStringLiteral("4画面显示,只针对视频媒体文件有效!"), [this] { open(4); });
    r.add(QStringLiteral("sixteenScreens"), QStringLiteral("16画面显示,只针对视频媒体文件有效!"), [this] { open(16); });

    // The wall's tool bar: each acts on the loaded wall, and none loads it.
    const auto onWall = [this](void (CaptureWall::*act)()) {
        return whileLoaded(wall_, [act](CaptureWall &w) { (w.*act)(); });
    };
    const auto add = [&r](const char *role, std::function<void()> handler) {
        for (const auto &b : capture_layout::Buttons)
            if (qstrcmp(b.role, role) == 0)
                r.add(capture_commands::nameOf(b), QString::fromUtf8(b.tooltip), std::move(handler));
    };
    add("rewind", onWall(&CaptureWall::rewind));
    add("play", onWall(&CaptureWall::play));
    add("fastForward", onWall(&CaptureWall::fastForward));
    add("pause", onWall(&CaptureWall::pause));
    add("stop", onWall(&CaptureWall::stop));
    add("save", onWall(&CaptureWall::toggleSaveMode));
    add("captureMenu", onWall(&CaptureWall::popUpMenu));
    add("volumeUp", [this] {
        if (!wall_)
            return;
        ToneControl &tone = app_.session().tone();
        const int level = tone.level();
        if (level <= LoudestLevel)
            tone.setLevel(level + VolumeStep);
    });
    add("volumeDown", [this] {
        if (!wall_)
            return;
        ToneControl &tone = app_.session().tone();
        const int level = tone.level();
        if (level >= QuietestLevel)
            tone.setLevel(level - VolumeStep);
    });
    add("exit", [this] { close(); });
}

void CaptureActions::open(int screens)
{
    OrlenaSession &session = app_.session();
    // Never makes the player: without one there is no file to show.
    if (!session.hasPlayer() || session.playerFileName().isEmpty())
        return;
    // The loop would seek the stopped player back to its mark under the wall.
    app_.settingsActions().endLoop();
    MediaPlayer &video = session.player();
    const QString file = video.fileName();
    const double position = video.position();
    video.stop();

    // The panel shows playback paused while the wall plays the file.
    session.displayTimer().stop();
    session.setMark(OrlenaSession::PlayMark, false);
    session.setMark(OrlenaSession::PauseMark, true);

    const auto layout = screens == 4 ? CaptureWall::Screens::Four : CaptureWall::Screens::Sixteen;
    if (wall_ && wall_->screens() != layout)
        unload();
    if (!wall_) {
        std::unique_ptr<MediaPlayer> live = app_.services().makeMediaPlayer ? app_.services().makeMediaPlayer() : nullptr;
        if (!live)
            return;
        wall_ = new CaptureWall(std::move(live), app_.commands(), layout);
    }
    wall_->start(file, position);
    app_.settingsActions().hide();
}

CaptureWall *CaptureActions::wallIfLoaded() const
{
    return wall_.data();
}

void CaptureActions::close()
{
    if (!wall_)
        return;
    OrlenaSession &session = app_.session();
    // Read before the stop, which rewinds it.
    const double position = wall_->livePlayer().position();
    wall_->prepareClose();

    session.setMark(OrlenaSession::PlayMark, true);
    session.setMark(OrlenaSession::PauseMark, false);
    session.displayTimer().start();
    if (session.hasPlayer()) {
        MediaPlayer &video = session.player();
        video.setPosition(position);
        video.play();
    }
    if (SkinPanel *panel = app_.panelIfMade(app_.activeSkin()))
        panel->setWindowTitle(QStringLiteral("Korvel Velmo"));

    unload();
    app_.settingsActions().unload();
}

void CaptureActions::unload()
{
    if (!wall_)
        return;
    CaptureWall *w = wall_;
    wall_ = nullptr;
    w->grabTimer().stop();
    w->startupTimer().stop();
    w->livePlayer().stop();
    w->hide();
    // Later: this may run inside the wall's own tool bar handler.
    w->deleteLater();
}

}  // namespace korvel
