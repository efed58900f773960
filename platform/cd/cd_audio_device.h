#pragma once
// The CD audio device of the panels (device type CD audio): plays the audio disc of the CD
// drive, or of the image or drive that KORVEL_CD_DEVICE or the setting korvel/cd/device names
// (see CdSource), through libvlc. UI thread only.
//
// Modes: 524 not open, 525 stopped, 526 playing, 529 paused. "open" reads the table of contents
// (fails without an audio disc); "play" starts at the position given to setFrom() if one was,
// else goes on from the current position (from the disc start once the disc has ended);
// "pause" holds; "stop" stops and keeps the position; "close" gives the disc up; "eject" opens
// a drive's tray (an image is just closed); "next" goes to the start of the following track
// (at the last track nothing moves); "prev" goes to the start of the current track, and each
// further "prev" within three seconds of the one before goes one track further back (never
// before track 1). Moves keep the mode. At the disc's end playback stops by itself (525).
//
// Positions are milliseconds from the start of track 1 (time format 0), or packed
// track | minute << 8 | second << 16 | frame << 24 within the playing track (format 10).
// Tracks are the disc's audio tracks numbered from 1 (see CdToc). The current track (41) selects
// the track whose length and start 43 and 44 report, as an MCI control's does: writing it
// does not move playback, because the position timer writes it at every tick.
#include "framework/components/cd_audio_base.h"
#include "platform/desktop/cd_source.h"
#include "platform/desktop/cd_toc.h"

#include <QElapsedTimer>
#include <functional>
#include <optional>

namespace korvel {

class CdPlayback;

class CdAudioDevice : public CdAudioBase {
    Q_OBJECT
public:
    explicit CdAudioDevice(QObject *parent = nullptr);
    ~CdAudioDevice() override;

    bool command(const QString &name) override;
    bool setSilent(bool on) override;

    // Monotonic milliseconds for the three-second rule of "prev" (tests step it by hand).
    void setClock(std::function<qint64()> clock);

private:
    bool open();
    bool play();
    bool pause();
    bool stop();
    bool close();
    bool eject();
    bool previous();
    bool next();

    qint64 msOfSector(int sector) const;   // disc position of an absolute sector
    int sectorOfMs(qint64 ms) const;
    qint64 currentMs() const override;
    void moveTo(qint64 ms);
    void dropEngine();
    void scheduleSync();
    void sync();
    void onPlaybackEnded(bool error);
    void finishDisc(int drain);

    CdPlayback *playback_;
    CdSource source_;
    CdToc toc_;
    qint64 positionMs_ = 0;            // where the disc stands (or will start) while not playing
    bool engineLive_ = false;          // the engine plays the stretch from segmentStartMs_
    qint64 segmentStartMs_ = 0;
    // libvlc reports the end when it has read the last sector, a moment before that sector is
    // heard: the disc plays out on the wall clock from there.
    std::optional<qint64> drainFromMs_;
    QElapsedTimer drainClock_;
    int drain_ = 0;
    bool syncQueued_ = false;
    std::function<qint64()> clock_;
};

}  // namespace korvel
