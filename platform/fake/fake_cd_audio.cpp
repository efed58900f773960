/*
 * Simulates a CD drive whose state changes through command() and advance(). The disc in the drive
 * is held apart from the opened one, so inserting another has no effect on playback until the next
 * "open" that finds the device closed. Apart from "open" and "eject", commands are refused while
 * no disc is open.
 */
#include "platform/fake/fake_cd_audio.h"

namespace korvel {

void FakeCdAudio::removeDisc()
{
    inserted_ = CdDiscGeometry();
    reset();
}

void FakeCdAudio::advance(qint64 ms)
{
    // The clock runs in all modes, since "prev" measures by it; the position moves only while
    // playing.
    clock_ += ms;
    if (mode() != Playing)
        return;
    position_ += ms;
    if (position_ >= disc().length()) {
        position_ = disc().length();
        setMode(Stopped);
    }
}

void FakeCdAudio::reset()
{
    closeDisc();
    position_ = 0;
}

bool FakeCdAudio::command(const QString &name)
{
    commands_.append(name);
    if (name == QLatin1String("open")) {
        // Opening again succeeds without losing the position.
        if (isOpen())
            return true;
        if (inserted_.tracks() == 0)
            return false;
        reset();
        openDisc(inserted_);
        return true;
    }
    if (name == QLatin1String("eject")) {
        ++ejects_;
        const bool wasOpen = isOpen();
        reset();
        // The ejection is counted even when nothing was open, but only an open disc makes it
        // succeed.
        return wasOpen;
    }
    if (!isOpen())
        return false;
    if (name == QLatin1String("play")) {
        // An explicit start wins; otherwise play resumes at the current position, or at 0 when
        // stopped at the end.
        if (const std::optional<qint64> from = takeFrom())
            position_ = *from;
        else if (mode() != Playing && mode() != Paused && position_ >= disc().length())
            position_ = 0;
        setMode(position_ >= disc().length() ? Stopped : Playing);
        return true;
    }
    if (name == QLatin1String("pause")) {
        if (mode() != Playing && mode() != Paused)
            return false;
        setMode(Paused);
        return true;
    }
    if (name == QLatin1String("stop")) {
        // The position is kept, so a later "play" goes on from here.
        setMode(Stopped);
        return true;
    }
    if (name == QLatin1String("close")) {
        reset();
        return true;
    }
    if (name == QLatin1String("next")) {
        const std::optional<qint64> start = nextStart();
        if (!start)
            return false;
        position_ = *start;
        return true;
    }
    if (name == QLatin1String("prev")) {
        position_ = previousStart(clock_);
        return true;
    }
    return false;
}

}  // namespace korvel
