#pragma once
// A CD audio device for tests, with the same modes, commands, track rules and time formats as
// the real one, on a disc given as track lengths. Time moves only when told (advance()): it
// drives both playback and the three-second rule of "prev", so the end of the disc and the rule
// are tested without waiting. Every command is recorded in order.
#include "framework/components/cd_audio_base.h"

#include <QList>
#include <QStringList>

namespace korvel {

class FakeCdAudio : public CdAudioBase {
    Q_OBJECT
public:
    using CdAudioBase::CdAudioBase;

    // Script: the disc in the drive (track lengths in milliseconds), or none. Like a drive's
    // table of contents, it is read at "open".
    void insertDisc(const QList<qint64> &trackLengthsMs) { inserted_ = CdDiscGeometry::fromLengths(trackLengthsMs); }
    void removeDisc();
    // Time passes: playback moves on while playing and stops by itself at the end of the disc.
    void advance(qint64 ms);

    // Inspection.
    const QStringList &commands() const { return commands_; }
    void clearCommands() { commands_.clear(); }
    int ejectCount() const { return ejects_; }

    bool command(const QString &name) override;

private:
    qint64 currentMs() const override { return position_; }
    void reset();

    CdDiscGeometry inserted_;
    QStringList commands_;
    qint64 clock_ = 0;
    qint64 position_ = 0;
    int ejects_ = 0;
};

}  // namespace korvel
