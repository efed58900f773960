#pragma once
// The panel's position timer (every second while enabled): the audio CD's track, track time and
// thumb while the CD plays, otherwise the media player's title, times and thumb and the video
// window's time label, progress bar and seek slider.
#include "player/panel/panel_layout.h"

#include <QObject>

namespace korvel {

class OrlenaApp;

class PositionTick : public QObject {
    Q_OBJECT
public:
    explicit PositionTick(OrlenaApp &app);

    void tick();
    // The track the CD device is in (its TMSF position's track byte); it leaves the device in
    // the TMSF time format.
    static int currentCdTrack(class CdAudio &cd);

private:
    void showCd(const panel_layout::SkinLayout &layout);
    void showMediaPlayer(double travel);

    OrlenaApp &app_;
};

}  // namespace korvel
