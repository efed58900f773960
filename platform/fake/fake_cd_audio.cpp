#include "platform/fake/fake_cd_audio.h"

#include <algorithm>

namespace korvel {

namespace {

constexpr qint64 PrevRepeatMs = 3000;
constexpr qint64 FramesPerSecond = 75;

}  // namespace

void FakeCdAudio::removeDisc()
{
    disc_.clear();
    reset();
}

void FakeCdAudio::advance(qint64 ms)
{
    clock_ += ms;
    if (mode_ != Playing)
        return;
    position_ += ms;
    if (position_ >= discLength()) {
        position_ = discLength();
        mode_ = Stopped;
    }
}

void FakeCdAudio::reset()
{
    mode_ = NotOpen;
    position_ = 0;
    from_.reset();
    selected_ = 0;
    lastPrevAt_.reset();
}

bool FakeCdAudio::command(const QString &name)
{
    commands_.append(name);
    if (name == QLatin1String("open")) {
        if (mode_ != NotOpen)
            return true;
        if (disc_.isEmpty())
            return false;
        reset();
        mode_ = Stopped;
        selected_ = 1;
        return true;
    }
    if (name == QLatin1String("eject")) {
        ++ejects_;
        const bool wasOpen = mode_ != NotOpen;
        reset();
        return wasOpen;
    }
    if (mode_ == NotOpen)
        return false;
    if (name == QLatin1String("play")) {
        if (from_) {
            position_ = *from_;
            from_.reset();
            lastPrevAt_.reset();
        } else if (mode_ != Playing && mode_ != Paused && position_ >= discLength()) {
            position_ = 0;
        }
        mode_ = position_ >= discLength() ? Stopped : Playing;
        return true;
    }
    if (name == QLatin1String("pause")) {
        if (mode_ != Playing && mode_ != Paused)
            return false;
        mode_ = Paused;
        return true;
    }
    if (name == QLatin1String("stop")) {
        mode_ = Stopped;
        return true;
    }
    if (name == QLatin1String("close")) {
        reset();
        return true;
    }
    if (name == QLatin1String("next")) {
        lastPrevAt_.reset();
        const int current = trackAt(position_);
        if (current >= tracks())
            return false;
        position_ = startOf(current + 1);
        return true;
    }
    if (name == QLatin1String("prev")) {
        int target = trackAt(position_);
        if (lastPrevAt_ && clock_ - *lastPrevAt_ < PrevRepeatMs)
            target = std::max(1, lastPrevTrack_ - 1);
        lastPrevAt_ = clock_;
        lastPrevTrack_ = target;
        position_ = startOf(target);
        return true;
    }
    return false;
}

bool FakeCdAudio::setFrom(qint64 position)
{
    if (mode_ == NotOpen)
        return false;
    qint64 ms = position;
    if (timeFormat_ == Tmsf) {
        const int track = static_cast<int>(position & 0xff);
        if (track < 1 || track > tracks())
            return false;
        ms = startOf(track) + (((position >> 8) & 0xff) * 60 + ((position >> 16) & 0xff)) * 1000
            + ((position >> 24) & 0xff) * 1000 / FramesPerSecond;
    }
    from_ = std::clamp<qint64>(ms, 0, discLength());
    return true;
}

bool FakeCdAudio::setTimeFormat(int format)
{
    if (format != Milliseconds && format != Tmsf)
        return false;
    timeFormat_ = format;
    return true;
}

qint64 FakeCdAudio::position() const
{
    if (mode_ == NotOpen)
        return 0;
    if (timeFormat_ != Tmsf)
        return position_;
    const int track = trackAt(position_);
    const qint64 frames = (position_ - startOf(track)) * FramesPerSecond / 1000;
    return qint64(track) | (frames / (FramesPerSecond * 60) & 0xff) << 8 | (frames / FramesPerSecond % 60) << 16
        | (frames % FramesPerSecond) << 24;
}

bool FakeCdAudio::setTrack(int track)
{
    if (mode_ == NotOpen || track < 1 || track > tracks())
        return false;
    selected_ = track;
    return true;
}

qint64 FakeCdAudio::trackLength() const
{
    return mode_ == NotOpen ? 0 : disc_.value(selected_ - 1);
}

qint64 FakeCdAudio::trackStart() const
{
    return mode_ == NotOpen ? 0 : startOf(selected_);
}

bool FakeCdAudio::setSilent(bool on)
{
    silent_ = on;
    return true;
}

qint64 FakeCdAudio::startOf(int track) const
{
    qint64 ms = 0;
    for (int t = 1; t < track && t <= disc_.size(); ++t)
        ms += disc_[t - 1];
    return ms;
}

qint64 FakeCdAudio::discLength() const
{
    return startOf(static_cast<int>(disc_.size()) + 1);
}

int FakeCdAudio::trackAt(qint64 ms) const
{
    int track = 1;
    for (int t = 2; t <= tracks(); ++t) {
        if (startOf(t) <= ms)
            track = t;
    }
    return track;
}

}  // namespace korvel
