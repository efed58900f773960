/*
 * Holds the state behind the CD commands: openDisc() takes in the disc's geometry, closeDisc()
 * empties it, and the calls in between turn positions into places on that disc. A start position
 * waits in from_ until takeFrom() hands it out once. A run of "prev" lives in prev_ until another
 * move resets it.
 */
#include "framework/components/cd_audio_base.h"

#include <utility>

namespace korvel {

bool CdAudioBase::setFrom(qint64 position)
{
    if (!isOpen())
        return false;
    const std::optional<qint64> ms = disc_.fromPosition(position, timeFormat_);
    if (!ms)
        return false;
    // Kept in milliseconds, so a later setTimeFormat() does not change where it points.
    from_ = ms;
    return true;
}

bool CdAudioBase::setTimeFormat(int format)
{
    if (!CdDiscGeometry::isTimeFormat(format))
        return false;
    timeFormat_ = format;
    return true;
}

qint64 CdAudioBase::position() const
{
    return isOpen() ? disc_.toPosition(currentMs(), timeFormat_) : 0;
}

bool CdAudioBase::setTrack(int track)
{
    if (!isOpen() || !disc_.hasTrack(track))
        return false;
    selectedTrack_ = track;
    return true;
}

bool CdAudioBase::setSilent(bool on)
{
    silent_ = on;
    return true;
}

void CdAudioBase::openDisc(CdDiscGeometry disc)
{
    disc_ = std::move(disc);
    mode_ = Stopped;
    selectedTrack_ = 1;
    from_.reset();
    prev_.reset();
}

void CdAudioBase::closeDisc()
{
    disc_ = CdDiscGeometry();
    mode_ = NotOpen;
    selectedTrack_ = 0;
    from_.reset();
    prev_.reset();
}

std::optional<qint64> CdAudioBase::takeFrom()
{
    const std::optional<qint64> from = std::exchange(from_, std::nullopt);
    if (from)
        prev_.reset();  // a position set by hand ends a run of "prev"
    return from;
}

qint64 CdAudioBase::previousStart(qint64 nowMs)
{
    return prev_.press(disc_, currentMs(), nowMs);
}

std::optional<qint64> CdAudioBase::nextStart()
{
    // Ends the run of "prev" even at the last track, where there is nowhere to go.
    prev_.reset();
    return disc_.nextStart(currentMs());
}

}  // namespace korvel
