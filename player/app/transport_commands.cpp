// The transport commands of the panel and of the video window's tool bar.
#include "framework/skin/command_registry.h"
#include "player/app/disc_probe.h"
#include "player/app/orlena_app.h"
#include "player/app/player_commands.h"
#include "player/app/video_cd_loader.h"

#include <algorithm>

namespace korvel {

namespace {

// Seconds, the unit of the media player's position. skip() multiplies the step by its direction,
// so rewind passes -20 and fast forward 20.
constexpr double SeekStepSeconds = 20;
// Milliseconds, because seekCdBy() switches the CD to that time format. The CD moves 5 s a click
// where the player moves 20 s.
constexpr qint64 CdSeekStepMs = 5000;

}  // namespace

PlayerCommands::PlayerCommands(OrlenaApp &app) : app_(app), session_(app.session()) {}

// Null while the session has no player. Callers test the result, so their player step is simply
// left out then.
MediaPlayer *PlayerCommands::player() const
{
    return session_.hasPlayer() ? &session_.player() : nullptr;
}

void PlayerCommands::seekBy(double seconds)
{
    if (MediaPlayer *p = player())
        p->setPosition(p->position() + seconds);
}

void PlayerCommands::seekTo(double seconds)
{
    if (MediaPlayer *p = player())
        p->setPosition(seconds);
}

void PlayerCommands::seekCdBy(qint64 ms)
{
    // Only a CD that plays or is paused moves, and never before the disc's start.
    const int mode = session_.cdMode();
    if (mode != CdAudio::Playing && mode != CdAudio::Paused)
        return;
    CdAudio &cd = session_.cd();
    // The format is set before the position is read and written, so that both are in milliseconds.
    // At 3000 ms a step of -5000 gives -2000, which max() turns into 0.
    cd.setTimeFormat(CdAudio::Milliseconds);
    cd.setFrom(std::max<qint64>(0, cd.position() + ms));
    // Sent after setFrom(), so the disc plays from the new place. A paused CD gets the same
    // command.
    cd.command(QStringLiteral("play"));
}

// Shared by stop() and videoStop(). The display is set to stopped even when there is no player.
void PlayerCommands::stopPlayerAndDisplay()
{
    if (MediaPlayer *p = player()) {
        p->stop();
        p->setPosition(0);
    }
    session_.showStopped();
}

// The lambdas capture this, so the object must outlive every use of the registry. The commands
// named video… act on the media player alone, while the panel's own also drive the audio CD.
void PlayerCommands::registerTransport(CommandRegistry &r)
{
    r.add(QStringLiteral("rewind"), QStringLiteral("快退"), [this] { rewind(); });
    r.add(QStringLiteral("previous"), QStringLiteral("前一章节"), [this] { previous(); });
    r.add(QStringLiteral("play"), QStringLiteral("播放"), [this] { play(); });
    r.add(QStringLiteral("next"), QStringLiteral("下一章节"), [this] { next(); });
    r.add(QStringLiteral("fastForward"), QStringLiteral("快进"), [this] { fastForward(); });
    r.add(QStringLiteral("pause"), QStringLiteral("暂停"), [this] { pause(); });
    r.add(QStringLiteral("stop"), QStringLiteral("停止"), [this] { stop(); });
    r.add(QStringLiteral("eject"), QStringLiteral("推出"), [this] { eject(); });

    r.add(QStringLiteral("videoRewind"), QStringLiteral("快退"), [this] {
        seekBy(-SeekStepSeconds);
        app_.showTile(PlayerTileId::Rewind);
    });
    r.add(QStringLiteral("videoStart"), QStringLiteral("开始处"), [this] {
        app_.showTile(PlayerTileId::Previous);
        seekTo(1.0);
    });
    r.add(QStringLiteral("videoPlay"), QStringLiteral("播放"), [this] { videoPlay(); });
    r.add(QStringLiteral("videoFastForward"), QStringLiteral("快进"), [this] {
        seekBy(SeekStepSeconds);
        app_.showTile(PlayerTileId::FastForward);
    });
    // Seeking to the full length brings on the end of the media, as next() does for the panel.
    r.add(QStringLiteral("videoEnd"), QStringLiteral("结束处"), [this] {
        app_.showTile(PlayerTileId::Next);
        if (MediaPlayer *p = player())
            p->setPosition(p->length());
    });
    r.add(QStringLiteral("videoPause"), QStringLiteral("暂停"), [this] { videoPause(); });
    r.add(QStringLiteral("videoStop"), QStringLiteral("停止"), [this] { videoStop(); });
    r.add(QStringLiteral("videoBack"), QStringLiteral("返回"), [this] { seekTo(1.0); });
}

void PlayerCommands::rewind()
{
    skip(-1, PlayerTileId::Rewind);
}

void PlayerCommands::fastForward()
{
    skip(1, PlayerTileId::FastForward);
}

// Both seeks are tried and each checks for itself whether it applies: seekBy() needs a player,
// seekCdBy() a CD that plays or is paused. With direction -1 they get -20 s and -5000 ms.
void PlayerCommands::skip(int direction, PlayerTileId tile)
{
    // While A-B repeat holds the seek bar, the skips do nothing.
    if (!session_.state().SeekBarEnabled) {
        clickEnded_ = true;
        return;
    }
    seekBy(direction * SeekStepSeconds);
    seekCdBy(direction * CdSeekStepMs);
    app_.showTile(tile);
}

// The tile shows before the seek bar is checked, so it appears even when the command then does
// nothing; skip() shows its tile only after a seek.
void PlayerCommands::previous()
{
    app_.showTile(PlayerTileId::Previous);
    if (!session_.state().SeekBarEnabled) {
        clickEnded_ = true;
        return;
    }
    // Only a playing CD changes track. With a paused one the command falls through to the media
    // player, if there is one.
    if (session_.cdMode() == CdAudio::Playing) {
        session_.cd().command(QStringLiteral("prev"));
        clickEnded_ = true;
        return;
    }
    seekTo(1.0);
}

void PlayerCommands::next()
{
    app_.showTile(PlayerTileId::Next);
    if (!session_.state().SeekBarEnabled) {
        clickEnded_ = true;
        return;
    }
    if (session_.cdMode() == CdAudio::Playing) {
        session_.cd().command(QStringLiteral("next"));
        clickEnded_ = true;
        return;
    }
    // The player reaches the end, and the end-of-media handling plays what comes next.
    if (MediaPlayer *p = player())
        p->setPosition(p->length());
}

// Works in two halves. The disc probe is started and answers later; meanwhile a waiting video CD
// or the file already open starts at once, without waiting for the drive.
void PlayerCommands::play()
{
    app_.showTile(PlayerTileId::Play);
    PanelState &st = session_.state();
    // The disc lookups can wait on the drive: they run off the UI thread, and an audio CD or a
    // video CD found there starts when the answer comes.
    probeDisc(this, app_.services(), st.CdRoot, [this](const DiscProbeResult &r) {
        // Fetched through the session again, since play() has long returned and its local st is
        // not captured. The file name test below therefore also sees a file opened while the probe
        // was out.
        PanelState &s = session_.state();
        // With a CdRoot of "D:/" and a first track "Track01.cda" the two paths match and the audio
        // CD starts. An empty firstTrack leaves the bare root, which does not match.
        s.CdProbe = s.CdRoot + r.firstTrack;
        if (s.CdProbe == s.CdRoot + QStringLiteral("Track01.cda")) {
            // Opened before it is played, because stop() and eject() leave the device closed.
            session_.cd().command(QStringLiteral("open"));
            s.CdProbe = QStringLiteral("null");
            session_.cd().command(QStringLiteral("play"));
            session_.positionTimer().start();
            session_.displayTimer().start();
            session_.setMark(OrlenaSession::PlayMark, true);
            session_.setMark(OrlenaSession::PauseMark, false);
        }
        // An open file takes precedence over a video CD. The loader checks the same thing again
        // when its timer fires a second later.
        if (session_.playerFileName().isEmpty()) {
            s.VcdFolder = s.CdRoot + QStringLiteral("mpegav/");
            s.VcdProbe = s.VcdFolder + r.segmentOne;
            // When no segment was found, segmentOne is empty and VcdProbe equals the bare folder,
            // so the loader is not started.
            if (!s.VcdProbe.isEmpty() && s.VcdProbe != s.VcdFolder)
                app_.videoCdLoader().start();
        }
        session_.notifyChanged();
    });
    // "1" means a video CD start is waiting. startVideoCd() sets the flag to "2", so one request
    // is served once.
    if (session_.vcdStartFlag == QLatin1String("1")) {
        startVideoCd();
        session_.positionTimer().start();
    }
    if (!session_.playerFileName().isEmpty()) {
        session_.player().play();
        session_.setMark(OrlenaSession::PlayMark, true);
        session_.displayTimer().start();
        session_.setMark(OrlenaSession::PauseMark, false);
        session_.positionTimer().start();
    }
}

void PlayerCommands::startVideoCd()
{
    const PanelState &st = session_.state();
    MediaPlayer &p = session_.player();
    // The play list's first entry goes first; the folder itself is used when the list is empty,
    // which also keeps at(0) off an empty list.
    p.setFileName(session_.playlist().isEmpty() ? st.VcdFolder : session_.playlist().at(0));
    session_.displayTimer().start();
    session_.setMark(OrlenaSession::PlayMark, true);
    session_.setMark(OrlenaSession::PauseMark, false);
    session_.vcdStartFlag = QStringLiteral("2");
    p.play();
}

void PlayerCommands::pause()
{
    app_.showTile(PlayerTileId::Pause);
    session_.displayTimer().stop();
    if (MediaPlayer *p = player())
        p->pause();
    // Checked so that a pause does not ask for a CD the session does not have.
    if (session_.hasCd())
        session_.cd().command(QStringLiteral("pause"));
    // The pause mark is set only in exchange for the play mark, so pausing while nothing plays
    // leaves both as they are. videoPause() sets them regardless.
    if (session_.mark(OrlenaSession::PlayMark)) {
        session_.setMark(OrlenaSession::PauseMark, true);
        session_.setMark(OrlenaSession::PlayMark, false);
    }
}

void PlayerCommands::stop()
{
    app_.showTile(PlayerTileId::Stop);
    if (session_.hasCd()) {
        // The CD must be opened again by play.
        session_.cd().command(QStringLiteral("stop"));
        session_.cd().command(QStringLiteral("close"));
    }
    stopPlayerAndDisplay();
}

// Clears playback before the tray opens: the player stops and gives up its file name, then the
// disc is ejected, and the marks and both timers are reset.
void PlayerCommands::eject()
{
    if (MediaPlayer *p = player()) {
        p->stop();
        p->setFileName(QString());
    }
    // Opened first, so the tray opens even when the device was closed.
    CdAudio &cd = session_.cd();
    // "close" comes last, so the device ends up closed as after stop(), and play() has to open it
    // again.
    for (const char *command : {"stop", "open", "eject", "close"})
        cd.command(QString::fromLatin1(command));
    session_.setMark(OrlenaSession::LoopMark, false);
    session_.setMark(OrlenaSession::RepeatMark, false);
    session_.setMark(OrlenaSession::PauseMark, false);
    session_.displayTimer().stop();
    session_.positionTimer().stop();
    session_.setMark(OrlenaSession::PlayMark, false);
    // An empty VcdProbe makes a loader tick that is still due stop its timer instead of loading
    // segments from the ejected disc.
    session_.state().VcdProbe.clear();
    app_.showTile(PlayerTileId::Eject);
}

// Unlike play(), this probes no disc: it starts a waiting video CD or resumes the file already
// open.
void PlayerCommands::videoPlay()
{
    app_.showTile(PlayerTileId::Play);
    if (session_.vcdStartFlag == QLatin1String("1"))
        startVideoCd();
    if (!session_.playerFileName().isEmpty())
        session_.player().play();
    // The marks change even when nothing is loaded; the display tick takes them back then.
    session_.setMark(OrlenaSession::PlayMark, true);
    session_.displayTimer().start();
    session_.setMark(OrlenaSession::PauseMark, false);
}

void PlayerCommands::videoPause()
{
    app_.showTile(PlayerTileId::Pause);
    if (MediaPlayer *p = player())
        p->pause();
    session_.displayTimer().stop();
    session_.setMark(OrlenaSession::PauseMark, true);
    session_.setMark(OrlenaSession::PlayMark, false);
}

// Leaves an audio CD alone, where stop() would stop and close it.
void PlayerCommands::videoStop()
{
    app_.showTile(PlayerTileId::Stop);
    stopPlayerAndDisplay();
}

}  // namespace korvel
