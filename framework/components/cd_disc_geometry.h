#pragma once
// Where the tracks of an audio disc lie, in milliseconds from the start of track 1, and the two
// ways a CD audio device gives a position: plain milliseconds (time format 0), or TMSF (10), the
// place within its track packed as track | minute << 8 | second << 16 | frame << 24 at 75 frames
// a second. The real device and its test double both read their disc through this.
#include <QList>
#include <optional>

namespace korvel {

class CdDiscGeometry {
public:
    static constexpr qint64 FramesPerSecond = 75;

    struct Track {
        qint64 startMs = 0;
        qint64 lengthMs = 0;
    };

    CdDiscGeometry() = default;  // no disc
    CdDiscGeometry(QList<Track> tracks, qint64 lengthMs);
    // Tracks that follow each other from 0, as a scripted disc gives them.
    static CdDiscGeometry fromLengths(const QList<qint64> &lengthsMs);

    int tracks() const { return static_cast<int>(tracks_.size()); }
    bool hasTrack(int track) const { return track >= 1 && track <= tracks(); }
    qint64 startOf(int track) const;   // 0 for a track not on the disc
    qint64 lengthOf(int track) const;  // 0 for a track not on the disc
    qint64 length() const { return lengthMs_; }
    // The track playing at `ms`: track 1 until track 2 starts (also before the disc, or with none).
    int trackAt(qint64 ms) const;
    // Where "next" goes from `ms`: the start of the following track; none at the last one.
    std::optional<qint64> nextStart(qint64 ms) const;

    static bool isTimeFormat(int format);
    // `ms` as the device reports it in `timeFormat`.
    qint64 toPosition(qint64 ms, int timeFormat) const;
    // A position given in `timeFormat` as milliseconds, clamped to the disc (rewinding near the
    // start or winding past the end lands on its edge); none for a TMSF track not on the disc.
    std::optional<qint64> fromPosition(qint64 position, int timeFormat) const;

private:
    QList<Track> tracks_;
    qint64 lengthMs_ = 0;
};

}  // namespace korvel
