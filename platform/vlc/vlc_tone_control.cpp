/*
 * Turns a selected line number into reads and writes of the process-wide VlcOutputRegistry.
 * setLine() stores the selector, and level() and setLevel() act on whichever line was accepted
 * last. The control keeps no level itself, so a new selection changes what level() returns without
 * touching any output.
 */
#include "platform/vlc/vlc_tone_control.h"

#include "platform/vlc/audio_levels.h"
#include "platform/vlc/vlc_output_registry.h"

namespace korvel {

bool VlcToneControl::setLine(int line)
{
    switch (line) {
    case MasterLine:
    case WaveAudio:
    case Midi:
    case CdAudioLine:
    case LineIn:
    case Bass:
    case Treble:
        line_ = line;
        return true;
    // A refused number leaves the earlier selection in force: after setLine(3), setLine(7) returns
    // false and CD Audio stays selected.
    default:
        return false;
    }
}

int VlcToneControl::level() const
{
    auto &outputs = VlcOutputRegistry::instance();
    // Pairs each line with the same registry entry as setLevel(); the two switches must change
    // together, or a level would be read from a different entry than it was written to.
    switch (line_) {
    case MasterLine: return outputs.lineLevel(VlcOutputRegistry::Line::Master);
    case WaveAudio: return outputs.lineLevel(VlcOutputRegistry::Line::Wave);
    case CdAudioLine: return outputs.lineLevel(VlcOutputRegistry::Line::Cd);
    case Bass: return outputs.toneLevel(VlcOutputRegistry::Tone::Bass);
    case Treble: return outputs.toneLevel(VlcOutputRegistry::Tone::Treble);
    default: return 0;  // MIDI and line-in hold no level
    }
}

bool VlcToneControl::setLevel(double level)
{
    // The registry holds integers, so the fraction goes here and level() reads back the rounded
    // value.
    const int value = audio::roundLevel(level);
    auto &outputs = VlcOutputRegistry::instance();
    // True means the registry was given the level, not that libvlc took it, as the setters return
    // nothing.
    switch (line_) {
    case MasterLine: outputs.setLineLevel(VlcOutputRegistry::Line::Master, value); return true;
    case WaveAudio: outputs.setLineLevel(VlcOutputRegistry::Line::Wave, value); return true;
    case CdAudioLine: outputs.setLineLevel(VlcOutputRegistry::Line::Cd, value); return true;
    case Bass: outputs.setToneLevel(VlcOutputRegistry::Tone::Bass, value); return true;
    case Treble: outputs.setToneLevel(VlcOutputRegistry::Tone::Treble, value); return true;
    default:
        // MIDI and line-in: nothing of ours plays them and no mixer is driven.
        return false;
    }
}

}  // namespace korvel
