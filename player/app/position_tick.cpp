#include "player/app/position_tick.h"

#include "framework/text/time_text.h"
#include "player/app/orlena_app.h"
#include "player/panel/skin_definition.h"

#include <algorithm>

namespace korvel {

namespace {

// Keeps the arithmetic finite while a length is still 0.
constexpr double LengthGuard = 0.00000001;

}  // namespace

PositionTick::PositionTick(OrlenaApp &app) : app_(app)
{
    connect(&app_.session().positionTimer(), &QTimer::timeout, this, &PositionTick::tick);
}

int PositionTick::currentCdTrack(CdAudio &cd)
{
    cd.setTimeFormat(CdAudio::Tmsf);
    return static_cast<int>(cd.position() & 0xff) & 127;
}

void PositionTick::tick()
{
    // The skin is read once a tick: its thumb travel and whether it shows the track count.
    const panel_layout::SkinLayout &layout = app_.activeSkin().layout;
    switch (app_.session().cdMode()) {
    case CdAudio::Playing:
        showCd(layout);
        break;
    case CdAudio::NotOpen:
    case CdAudio::Stopped:
        // Stopped updates too, so a file played after a CD that ran to its end shows its time.
        showMediaPlayer(seekTravel(layout));
        break;
    default:
        // A paused CD keeps every text as it was.
        return;
    }
    app_.session().notifyChanged();
}

void PositionTick::showCd(const panel_layout::SkinLayout &layout)
{
    OrlenaSession &session = app_.session();
    PanelState &st = session.state();
    CdAudio &cd = session.cd();
    st.TitleText = QStringLiteral("Orlena Player CD Audio Track:") + QString::number(cd.track());
    const qint64 length = wholeSeconds(cd.trackLength());
    const qint64 elapsed = wholeSeconds(cd.position() - cd.trackStart());
    if (length > 0)
        st.SeekThumbLeft = std::clamp(seekTravel(layout) * double(elapsed + 1) / double(length), 0.0,
                                      double(seekTravel(layout)));
    cd.setTrack(currentCdTrack(cd));
    cd.setTimeFormat(CdAudio::Milliseconds);
    st.TrackTimeText = formatMilliseconds(cd.position() - cd.trackStart());
    st.TrackNumber = QString::number(cd.track());
    if (layout.trackCountShown)
        st.TrackCount = QString::number(cd.tracks());
}

void PositionTick::showMediaPlayer(double travel)
{
    OrlenaSession &session = app_.session();
    PanelState &st = session.state();
    // The player is not made just to be read: before its first use it holds nothing.
    MediaPlayer *player = session.hasPlayer() ? &session.player() : nullptr;
    const double position = player ? player->position() : 0.0;
    const double length = player ? std::max(0.0, player->length()) : 0.0;
    st.TitleText = player ? player->fileName() : QString();
    st.ElapsedText = formatSeconds(roundHalfEven(position));
    st.TotalText = formatSeconds(roundHalfEven(length));
    if (st.SeekFollow == QLatin1String("1"))
        st.SeekThumbLeft = length > 0 ? std::clamp(travel / (length + LengthGuard) * position, 0.0, travel) : 0.0;
    if (player)
        player->setInputEnabled(false);
    VideoDisplay &video = session.videoDisplay();
    video.elapsedText = st.ElapsedText;
    video.progressMaximum = length;
    video.progressValue = std::clamp(position, 0.0, length);
    video.sliderMaximum = static_cast<int>(roundHalfEven(length));
    video.sliderValue = static_cast<int>(std::clamp<std::int64_t>(roundHalfEven(position), 0, video.sliderMaximum));
}

}  // namespace korvel
