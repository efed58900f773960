#pragma once
// A CD audio device for tests, with the same modes, commands, track rules and time formats as
// the real one, on a disc given as track lengths. Time moves only when told (advance()): it
// drives both playback and the three-second rule of "prev", so the end of the disc and the rule
// are tested without waiting. Every command is recorded in order.
#include "framework/components/cd_audio.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace korvel {

class FakeCdAudio : public CdAudio {
    Q_OBJECT
public:
    using CdAudio::CdAudio;

    // Script: the disc in the drive (track lengths in milliseconds), or none.
    void insertDisc(const QList<qint64> &trackLengthsMs) { disc_ = trackLengthsMs; }
    void removeDisc();
    // Time passes: playback moves on while playing and stops by itself at the end of the disc.
    void advance(qint64 ms);

    // Inspection.
    const QStringList &commands() const { return commands_; }
    void clearCommands() { commands_.clear(); }
    int ejectCount() const { return ejects_; }

    bool command(const QString &name) override;
    int mode() const override { return mode_; }
    bool setFrom(qint64 position) override;
    int timeFormat() const override { return timeFormat_; }
    bool setTimeFormat(int format) override;
    qint64 position() const override;
    int track() const override { return mode_ == NotOpen ? 0 : selected_; }
    bool setTrack(int track) override;
    int tracks() const override { return mode_ == NotOpen ? 0 : static_cast<int>(disc_.size()); }
    qint64 trackLength() const override;
    qint64 trackStart() const override;
    bool silent() const override { return silent_; }
    bool setSilent(bool on) override;

private:
    qint64 startOf(int track) const;
    qint64 discLength() const;
    int trackAt(qint64 ms) const;
    void reset();

    QList<qint64> disc_;
    QStringList commands_;
    int mode_ = NotOpen;
    int timeFormat_ = Milliseconds;
    qint64 clock_ = 0;
    qint64 position_ = 0;
    std::optional<qint64> from_;
    int selected_ = 0;
    bool silent_ = false;
    std::optional<qint64> lastPrevAt_;
    int lastPrevTrack_ = 0;
    int ejects_ = 0;
};

}  // namespace korvel
