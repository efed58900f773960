/*
 * Turns milliseconds from the disc's start into track places and back. Both directions rest on the
 * table of track starts: toPosition() finds the track with trackAt() and packs the offset within
 * it, while fromPosition() unpacks that offset and adds the track's start. Track numbers count
 * from 1, the table from 0.
 */
#include "framework/components/cd_disc_geometry.h"

#include "framework/components/cd_audio.h"

#include <algorithm>
#include <utility>

namespace korvel {

CdDiscGeometry::CdDiscGeometry(QList<Track> tracks, qint64 lengthMs) : tracks_(std::move(tracks)), lengthMs_(lengthMs)
{
}

CdDiscGeometry CdDiscGeometry::fromLengths(const QList<qint64> &lengthsMs)
{
    QList<Track> tracks;
    qint64 start = 0;
    for (const qint64 length : lengthsMs) {
        tracks.append({start, length});
        start += length;
    }
    // By now start has summed up all the lengths, so it is the disc's length.
    return CdDiscGeometry(std::move(tracks), start);
}

qint64 CdDiscGeometry::startOf(int track) const
{
    return hasTrack(track) ? tracks_[track - 1].startMs : 0;
}

qint64 CdDiscGeometry::lengthOf(int track) const
{
    return hasTrack(track) ? tracks_[track - 1].lengthMs : 0;
}

int CdDiscGeometry::trackAt(qint64 ms) const
{
    int track = 1;
    for (int t = 2; t <= tracks(); ++t) {
        if (startOf(t) <= ms)
            track = t;
    }
    return track;
}

std::optional<qint64> CdDiscGeometry::nextStart(qint64 ms) const
{
    const int current = trackAt(ms);
    // Also covers no disc, where trackAt() gives 1 and tracks() is 0.
    if (current >= tracks())
        return std::nullopt;
    return startOf(current + 1);
}

bool CdDiscGeometry::isTimeFormat(int format)
{
    return format == CdAudio::Milliseconds || format == CdAudio::Tmsf;
}

qint64 CdDiscGeometry::toPosition(qint64 ms, int timeFormat) const
{
    if (timeFormat != CdAudio::Tmsf)
        return ms;
    const int track = trackAt(ms);
    const qint64 frames = (ms - startOf(track)) * FramesPerSecond / 1000;
    const qint64 minutes = frames / (FramesPerSecond * 60);
    const qint64 seconds = frames / FramesPerSecond % 60;
    // With track 2 starting at 200000, 265500 ms is 4912 whole frames into it: minute 1, second 5,
    // frame 37. The mask keeps long minutes out of the seconds byte.
    return qint64(track) | (minutes & 0xff) << 8 | seconds << 16 | (frames % FramesPerSecond) << 24;
}

std::optional<qint64> CdDiscGeometry::fromPosition(qint64 position, int timeFormat) const
{
    qint64 ms = position;
    if (timeFormat == CdAudio::Tmsf) {
        const int track = static_cast<int>(position & 0xff);
        if (!hasTrack(track))
            return std::nullopt;
        const qint64 minutes = (position >> 8) & 0xff;
        const qint64 seconds = (position >> 16) & 0xff;
        const qint64 frames = (position >> 24) & 0xff;
        // Rounded up to the millisecond, so the position reads back as the same frame.
        ms = startOf(track) + (minutes * 60 + seconds) * 1000 + (frames * 1000 + FramesPerSecond - 1) / FramesPerSecond;
    }
    // A TMSF place longer than its track runs on into the next one; only the disc's ends limit it.
    return std::clamp<qint64>(ms, 0, lengthMs_);
}

}  // namespace korvel
