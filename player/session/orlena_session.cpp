/*
 * Holds the playback state the windows share and makes the engines on demand. player(), cd() and
 * tone() each call their factory in the services once and keep the result, while playerFileName()
 * and cdMode() answer without making anything.
 */
#include "player/session/orlena_session.h"


namespace korvel {

// Only a reference to the services is kept, so they must outlive the session. The timers get their
// intervals here but are not started.
OrlenaSession::OrlenaSession(OrlenaServices &services, QObject *parent) : QObject(parent), services_(services)
{
    positionTimer_.setObjectName(QStringLiteral("Timer3"));
    positionTimer_.setInterval(1000);
    displayTimer_.setObjectName(QStringLiteral("Timer2"));
    displayTimer_.setInterval(90);
}

OrlenaSession::~OrlenaSession()
{
    positionTimer_.stop();
    displayTimer_.stop();
}

MediaPlayer &OrlenaSession::player()
{
    if (!player_) {
        player_ = services_.makeMediaPlayer ? services_.makeMediaPlayer() : nullptr;
        Q_ASSERT_X(player_, "OrlenaSession", "the services make every engine");
        // Sent after `player_` is set, so a slot may call player() without making a second one.
        Q_EMIT playerCreated(player_.get());
    }
    return *player_;
}

CdAudio &OrlenaSession::cd()
{
    if (!cd_) {
        cd_ = services_.makeCdAudio ? services_.makeCdAudio() : nullptr;
        Q_ASSERT_X(cd_, "OrlenaSession", "the services make every engine");
    }
    return *cd_;
}

ToneControl &OrlenaSession::tone()
{
    if (!tone_) {
        tone_ = services_.makeToneControl ? services_.makeToneControl() : nullptr;
        Q_ASSERT_X(tone_, "OrlenaSession", "the services make every engine");
    }
    return *tone_;
}

QString OrlenaSession::playerFileName() const
{
    return player_ ? player_->fileName() : QString();
}

int OrlenaSession::cdMode() const
{
    return cd_ ? cd_->mode() : CdAudio::NotOpen;
}

void OrlenaSession::setMark(Mark m, bool shown)
{
    // Setting a mark to the value it has emits nothing.
    if (marks_[m] == shown)
        return;
    marks_[m] = shown;
    Q_EMIT marksChanged();
}

void OrlenaSession::showStopped()
{
    displayTimer_.stop();
    setMark(PauseMark, false);
    setMark(PlayMark, false);
}

void OrlenaSession::setVolumeSliderValue(int value)
{
    // Emits even when the value is unchanged.
    volumeSlider_ = value;
    Q_EMIT volumeSliderChanged(value);
}

}  // namespace korvel
