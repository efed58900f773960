#pragma once
// The player's playback state that outlives any window: the media player, the CD device and
// the tone control (each made on first use), the run state the panel shows, the status marks,
// the play list, the play-sequencing fields and the panel's two timers. Windows observe it
// through its signals and change it through commands.
#include "player/session/orlena_services.h"
#include "player/session/panel_state.h"
#include "player/session/playlist_model.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace korvel {

class OrlenaSession : public QObject {
    Q_OBJECT
public:
    enum Mark { PlayMark, PauseMark, LoopMark, RepeatMark };

    explicit OrlenaSession(OrlenaServices &services, QObject *parent = nullptr);
    ~OrlenaSession() override;

    // The engines, made on first use so start-up loads none.
    MediaPlayer &player();
    CdAudio &cd();
    ToneControl &tone();
    bool hasPlayer() const { return player_ != nullptr; }
    bool hasCd() const { return cd_ != nullptr; }
    // The media player's file name without making the player ("" before its first use).
    QString playerFileName() const;
    // The CD device's mode without opening anything (not open before its first use).
    int cdMode() const;

    PanelState &state() { return state_; }
    const PanelState &state() const { return state_; }
    VideoDisplay &videoDisplay() { return videoDisplay_; }

    bool mark(Mark m) const { return marks_[m]; }
    void setMark(Mark m, bool shown);
    // Nothing plays: the play and pause marks go out and the display stops counting.
    void showStopped();

    // The play list (entry 0 first), each a full path.
    PlaylistModel &playlist() { return playlist_; }
    // The video CD start flag: "1" segment list built, first segment not started; "2" started;
    // "6" a list started from the play-list window.
    QString vcdStartFlag = QStringLiteral("Label4");
    // The play-list position of the entry after the current one, minus one.
    int nextEntryIndex = 0;

    // The panel's position timer (1000 ms) and display timer (90 ms).
    QTimer &positionTimer() { return positionTimer_; }
    QTimer &displayTimer() { return displayTimer_; }

    // The volume slider of the video window follows the panel's knob.
    int volumeSliderValue() const { return volumeSlider_; }
    void setVolumeSliderValue(int value);

    // Tell the windows the texts, marks or video display changed.
    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
    void marksChanged();
    void volumeSliderChanged(int value);
    // The media player was made (windows that show its picture connect now).
    void playerCreated(MediaPlayer *player);

private:
    OrlenaServices &services_;
    std::unique_ptr<MediaPlayer> player_;
    std::unique_ptr<CdAudio> cd_;
    std::unique_ptr<ToneControl> tone_;
    PanelState state_;
    VideoDisplay videoDisplay_;
    bool marks_[4] = {};
    PlaylistModel playlist_;
    QTimer positionTimer_;
    QTimer displayTimer_;
    int volumeSlider_ = 0;
};

}  // namespace korvel
