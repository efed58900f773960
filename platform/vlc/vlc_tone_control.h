#pragma once
// The tone control over our own libvlc outputs. Line 0 (the selector a fresh control holds)
// is the master level of every player; 1 Wave Audio is the file players, 3 CD Audio the CD
// device, 101/102 bass and treble through libvlc's equalizer. MIDI (2) and Line-in (4) have no
// output of ours: they can be selected but their level writes fail (return false).
// Levels are shared by every control of the process (they belong to the outputs) and are read
// back as the integer last written; see audio_levels.h for the scales.
#include "framework/components/tone_control.h"

namespace korvel {

class VlcToneControl : public ToneControl {
    Q_OBJECT
public:
    static constexpr int MasterLine = 0;

    using ToneControl::ToneControl;

    int line() const override { return line_; }
    bool setLine(int line) override;
    int level() const override;
    bool setLevel(double level) override;

private:
    int line_ = MasterLine;
};

}  // namespace korvel
