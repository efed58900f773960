#pragma once
// A scripted media player for window tests: knows the paths it accepts and their lengths,
// moves time only when told, and records every call in order.
#include "framework/components/media_player.h"

#include <QHash>
#include <QStringList>

namespace korvel {

class FakeMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    enum class State { Closed, Playing, Paused, Stopped, Ended };

    using MediaPlayer::MediaPlayer;

    // Script.
    void addMedia(const QString &path, double lengthSeconds = 60.0) { media_.insert(path, lengthSeconds); }
    // Play time passes (times the rate); reaching the length ends the media (endOfMedia once).
    void advance(double seconds);
    // The media ends now, wherever it was.
    void raiseEndOfMedia();
    // The loaded media shows it has a picture (emits pictureFound).
    void raisePictureFound();
    // A new picture (emits frameReady).
    void setFrame(const QImage &frame);
    // Every call fails (returns false, changes nothing), as with no engine.
    void setFailing(bool failing) { failing_ = failing; }

    // Inspection.
    State state() const { return state_; }
    const QStringList &calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    bool setFileName(const QString &path) override;
    QString fileName() const override { return fileName_; }
    double position() const override { return position_; }
    bool setPosition(double seconds) override;
    double length() const override { return fileName_.isEmpty() ? 0.0 : length_; }
    bool play() override;
    bool pause() override;
    bool stop() override;
    double rate() const override { return rate_; }
    bool setRate(double rate) override;
    int volume() const override { return volume_; }
    bool setVolume(int hundredthsDb) override;
    int balance() const override { return balance_; }
    bool setBalance(int balance) override;
    bool mute() const override { return mute_; }
    bool setMute(bool on) override;
    int displaySize() const override { return displaySize_; }
    bool setDisplaySize(int size) override;
    bool inputEnabled() const override { return inputEnabled_; }
    bool setInputEnabled(bool on) override;
    QImage currentFrame() const override { return state_ == State::Closed ? QImage() : frame_; }

private:
    bool record(const QString &call);

    QHash<QString, double> media_;
    QStringList calls_;
    bool failing_ = false;
    State state_ = State::Closed;
    QString fileName_;
    double position_ = 0.0;
    double length_ = 0.0;
    double rate_ = 1.0;
    int volume_ = 0;
    int balance_ = 0;
    bool mute_ = false;
    int displaySize_ = FitToControl;
    bool inputEnabled_ = true;
    QImage frame_;
};

}  // namespace korvel
