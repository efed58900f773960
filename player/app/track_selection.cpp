// The panel's click and the selection buttons NO.1 … NO.10 and +10: audio CD tracks through the
// CD device's "next" and "prev", video CD segments through lookups in the disc's "mpegav/".
#include "framework/skin/command_registry.h"
#include "player/app/orlena_app.h"
#include "player/app/player_commands.h"
#include "player/app/position_tick.h"
#include "player/app/video_cd_loader.h"
#include "player/panel/skin_definition.h"

#include <algorithm>

namespace korvel {

namespace {

constexpr int FirstSelectZone = 11;  // NO.1; NO.k is zone 10 + k
constexpr int TenZone = 20;          // NO.10
constexpr int PlusTenZone = 21;

bool isSelectionZone(int zone)
{
    return zone >= FirstSelectZone && zone <= PlusTenZone;
}

}  // namespace

void PlayerCommands::registerAll(CommandRegistry &registry)
{
    registerTransport(registry);
    registerWindows(registry);
    registerSelection(registry);
    registerKeys(registry);
}

void PlayerCommands::registerSelection(CommandRegistry &r)
{
    for (int k = 1; k <= 10; ++k) {
        const int zone = FirstSelectZone + k - 1;
        r.add(QStringLiteral("select%1").arg(k), QStringLiteral("NO.%1").arg(k),
              [this, zone] { selectionStep(zone, currentTrackForClick()); });
    }
    r.add(QStringLiteral("plusTen"), QStringLiteral("+10"),
          [this] { selectionStep(PlusTenZone, currentTrackForClick()); });
}

int PlayerCommands::currentTrackForClick()
{
    const int mode = session_.cdMode();
    if (mode == CdAudio::Playing || mode == CdAudio::Paused) {
        // The device knows the track now; the panel's text is up to a second old.
        CdAudio &cd = session_.cd();
        const int track = PositionTick::currentCdTrack(cd);
        cd.setTimeFormat(CdAudio::Milliseconds);
        return track;
    }
    return static_cast<int>(std::lround(session_.state().TrackNumber.toDouble()));
}

void PlayerCommands::panelClick(int zone)
{
    if (zone < 0)
        return;
    clickEnded_ = false;
    const QString command = app_.activeSkin().zones().command(zone);
    // The selection buttons' commands are the selection step itself.
    if (isSelectionZone(zone) && !command.isEmpty()) {
        app_.commands().trigger(command);
        return;
    }
    const int c = currentTrackForClick();
    if (!command.isEmpty())
        app_.commands().trigger(command);
    if (!clickEnded_)
        selectionStep(zone, c);
    session_.notifyChanged();
}

void PlayerCommands::selectionStep(int zone, int c)
{
    PanelState &st = session_.state();
    const int mode = session_.cdMode();
    const bool cdActive = mode == CdAudio::Playing || mode == CdAudio::Paused;
    if (cdActive) {
        int target = 0;
        bool endsClick = false;
        if (zone >= FirstSelectZone && zone < TenZone) {
            const int k = zone - FirstSelectZone + 1;
            if (st.CdPlusTen == QLatin1String("1")) {
                st.CdPlusTen.clear();
                target = k + 10;
                endsClick = true;
            } else {
                target = k;
            }
        } else if (zone == TenZone) {
            target = 10;
        } else if (zone == PlusTenZone) {
            st.CdPlusTen = QStringLiteral("1");
        }
        if (target > 0) {
            CdAudio &cd = session_.cd();
            // Past the last track the move stops at the last one.
            target = std::min(target, std::max(1, cd.tracks()));
            if (c < target)
                for (int i = 0; i < target - c; ++i)
                    cd.command(QStringLiteral("next"));
            else if (c > target)
                for (int i = 0; i < c - target + 1; ++i)
                    cd.command(QStringLiteral("prev"));
        }
        if (endsClick) {
            session_.notifyChanged();
            return;
        }
    }

    session_.vcdStartFlag = QStringLiteral("2");
    if (cdActive)
        return;
    selectVideoCdSegment(zone);
    session_.notifyChanged();
}

void PlayerCommands::selectVideoCdSegment(int zone)
{
    PanelState &st = session_.state();
    // A video CD is on hand while a probe has left a path; eject clears it.
    if (st.VcdProbe.isEmpty() || !isSelectionZone(zone))
        return;
    if (zone == PlusTenZone) {
        st.VcdPlusTen = QStringLiteral("10");
        return;
    }
    session_.setMark(OrlenaSession::PauseMark, false);
    const bool armed = st.VcdPlusTen == QLatin1String("10");
    const int n = zone == TenZone ? 10 : (armed ? 10 : 0) + zone - FirstSelectZone + 1;
    app_.videoCdLoader().lookUpSegment(st.VcdFolder, n, [this, zone, armed](const QString &path) {
        PanelState &s = session_.state();
        s.VcdProbe = path.isEmpty() ? s.VcdFolder : path;
        if (path.isEmpty())
            return;  // not on the disc: an armed +10 stays armed
        session_.player().setFileName(path);
        session_.setMark(OrlenaSession::PlayMark, true);
        if (armed || zone == TenZone)
            s.VcdPlusTen.clear();
        session_.notifyChanged();
    });
}

}  // namespace korvel
