#pragma once
// What every CdAudio does the same way whatever plays the sound: the mode, the time formats, the
// selected track (41) whose length and start 43 and 44 report, the position "play" starts from
// (29) and the "prev"/"next" rules, all on the disc's CdDiscGeometry. A device adds the commands
// and says where the disc stands now (currentMs).
#include "framework/components/cd_audio.h"
#include "framework/components/cd_disc_geometry.h"
#include "framework/components/cd_prev_rule.h"

#include <optional>

namespace korvel {

class CdAudioBase : public CdAudio {
    Q_OBJECT
public:
    using CdAudio::CdAudio;

    int mode() const override { return mode_; }
    bool setFrom(qint64 position) override;
    int timeFormat() const override { return timeFormat_; }
    bool setTimeFormat(int format) override;
    qint64 position() const override;
    int track() const override { return selectedTrack_; }
    bool setTrack(int track) override;
    int tracks() const override { return disc_.tracks(); }
    qint64 trackLength() const override { return disc_.lengthOf(selectedTrack_); }
    qint64 trackStart() const override { return disc_.startOf(selectedTrack_); }
    bool silent() const override { return silent_; }
    bool setSilent(bool on) override;

protected:
    // Where the disc stands now, in milliseconds from the start of track 1.
    virtual qint64 currentMs() const = 0;

    bool isOpen() const { return mode_ != NotOpen; }
    void setMode(int mode) { mode_ = mode; }
    const CdDiscGeometry &disc() const { return disc_; }
    // "open" found `disc` (stopped at its start); "close" gave it up (not open).
    void openDisc(CdDiscGeometry disc);
    void closeDisc();
    // The position given to setFrom() since the last "play", taken once.
    std::optional<qint64> takeFrom();
    // Where "prev" at `nowMs` (a monotonic clock) and "next" go from currentMs(); none at the last track.
    qint64 previousStart(qint64 nowMs);
    std::optional<qint64> nextStart();

private:
    CdDiscGeometry disc_;
    int mode_ = NotOpen;
    int timeFormat_ = Milliseconds;
    int selectedTrack_ = 0;
    std::optional<qint64> from_;
    CdPrevRule prev_;
    bool silent_ = false;
};

}  // namespace korvel
