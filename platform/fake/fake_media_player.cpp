/*
 * Plays scripted media without decoding anything: a path is looked up in a table of lengths, and
 * time passes only through advance(). Each command is first logged by record(), which also lets a
 * test make them all fail; then it checks its arguments and the open file before changing state.
 * Reaching the end, whether by advance() or by raiseEndOfMedia(), goes through the same code.
 */
#include "platform/fake/fake_media_player.h"

#include <algorithm>
#include <cmath>

namespace korvel {

// The call is logged even when it is about to fail. Callers put this first in their conditions so
// that short-circuiting cannot skip the log.
bool FakeMediaPlayer::record(const QString &call)
{
    calls_ << call;
    return !failing_;
}

bool FakeMediaPlayer::setFileName(const QString &path)
{
    if (!record(QStringLiteral("setFileName(%1)").arg(path)))
        return false;
    // As the real player: whatever was open closes first; a refused path leaves "" behind.
    fileName_.clear();
    state_ = State::Closed;
    position_ = 0.0;
    length_ = 0.0;
    // An empty path is the way to close the file and counts as success.
    if (path.isEmpty())
        return true;
    const auto it = media_.constFind(path);
    if (it == media_.constEnd())
        return false;
    fileName_ = path;
    length_ = *it;
    // A successful open starts playing at once, without play().
    state_ = State::Playing;
    return true;
}

bool FakeMediaPlayer::setPosition(double seconds)
{
    if (!record(QStringLiteral("setPosition(%1)").arg(seconds)) || fileName_.isEmpty() || std::isnan(seconds))
        return false;
    // Seeking to 12 in a file of 10 seconds lands on 10. The state is unchanged and no end is
    // signalled until the next advance() while playing.
    position_ = std::clamp(seconds, 0.0, length_);
    return true;
}

bool FakeMediaPlayer::play()
{
    if (!record(QStringLiteral("play")) || fileName_.isEmpty())
        return false;
    // Only an ended file rewinds; a paused one goes on from its position.
    if (state_ == State::Ended)
        position_ = 0.0;
    state_ = State::Playing;
    return true;
}

bool FakeMediaPlayer::pause()
{
    if (!record(QStringLiteral("pause")) || fileName_.isEmpty())
        return false;
    // Pausing a stopped or ended file succeeds but leaves its state alone.
    if (state_ == State::Playing)
        state_ = State::Paused;
    return true;
}

bool FakeMediaPlayer::stop()
{
    if (!record(QStringLiteral("stop")) || fileName_.isEmpty())
        return false;
    state_ = State::Stopped;
    position_ = 0.0;
    return true;
}

bool FakeMediaPlayer::setRate(double rate)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (!record(QStringLiteral("setRate(%1)").arg(rate)) || !(rate > 0.0) || !std::isfinite(rate))
        return false;
    rate_ = rate;
    return true;
}

bool FakeMediaPlayer::setVolume(int hundredthsDb)
{
    if (!record(QStringLiteral("setVolume(%1)").arg(hundredthsDb)))
        return false;
    volume_ = hundredthsDb;
    return true;
}

bool FakeMediaPlayer::setBalance(int balance)
{
    if (!record(QStringLiteral("setBalance(%1)").arg(balance)) || balance < -10000 || balance > 10000)
        return false;
    balance_ = balance;
    return true;
}

bool FakeMediaPlayer::setMute(bool on)
{
    if (!record(QStringLiteral("setMute(%1)").arg(on ? "true" : "false")))
        return false;
    mute_ = on;
    return true;
}

bool FakeMediaPlayer::setDisplaySize(int size)
{
    if (!record(QStringLiteral("setDisplaySize(%1)").arg(size)) || (size != FullScreen && size != FitToControl))
        return false;
    const bool changed = size != displaySize_;
    displaySize_ = size;
    // FullScreen is announced on each request, FitToControl only when it is a change.
    if (changed || size == FullScreen)
        Q_EMIT displaySizeChanged(size);
    return true;
}

bool FakeMediaPlayer::setInputEnabled(bool on)
{
    if (!record(QStringLiteral("setInputEnabled(%1)").arg(on ? "true" : "false")))
        return false;
    inputEnabled_ = on;
    return true;
}

void FakeMediaPlayer::advance(double seconds)
{
    if (state_ != State::Playing)
        return;
    // Media time is scaled by the rate: 3 seconds at rate 2 move the position by 6.
    position_ += seconds * rate_;
    if (position_ >= length_)
        raiseEndOfMedia();
}

void FakeMediaPlayer::raiseEndOfMedia()
{
    // The Ended check keeps the signal from being sent twice for one run.
    if (fileName_.isEmpty() || state_ == State::Ended)
        return;
    position_ = length_;
    // Set before the signal, so a slot that calls play() sees Ended and starts again from 0.
    state_ = State::Ended;
    Q_EMIT endOfMedia(0);
}

void FakeMediaPlayer::raisePictureFound()
{
    if (!fileName_.isEmpty())
        Q_EMIT pictureFound();
}

void FakeMediaPlayer::setFrame(const QImage &frame)
{
    // Stored before the signal, so a slot finds the new picture already in place.
    frame_ = frame;
    Q_EMIT frameReady();
}

}  // namespace korvel
