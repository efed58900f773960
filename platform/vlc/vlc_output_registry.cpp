/*
 * Mixes the sound of the registered players: a player's volume is its own gain times the level of
 * its line times the master level, and bass and treble become an equalizer shared in shape by all.
 * Levels are stored here first and then pushed to the players concerned, so a player added later,
 * or one whose output was not ready, gets the current values from apply(). A player must be added
 * before its gain can be set, and removed before it is released.
 */
#include "platform/vlc/vlc_output_registry.h"

#include "platform/vlc/audio_levels.h"
#include "platform/vlc/vlc_functions.h"

#include <algorithm>
#include <array>

namespace korvel {

namespace {

// How much of the bass and treble settings each of libvlc's ten bands (60 Hz .. 16 kHz) takes:
// gentle shelves rather than single bands, as a tone control sounds.
constexpr std::array<float, 10> kBassShape = {1.0f, 0.8f, 0.5f, 0.2f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
constexpr std::array<float, 10> kTrebleShape = {0.f, 0.f, 0.f, 0.f, 0.f, 0.2f, 0.5f, 0.8f, 1.0f, 1.0f};

}  // namespace

VlcOutputRegistry &VlcOutputRegistry::instance()
{
    static VlcOutputRegistry registry;
    return registry;
}

void VlcOutputRegistry::add(libvlc_media_player_t *player, Line line)
{
    // Master is a factor over the other lines, so no player can sit on it.
    if (!player || line == Line::Master)
        return;
    // Adding a player again moves it to the new line and resets its gain to 1.0 instead of leaving
    // two entries.
    remove(player);
    outputs_.push_back({player, line, 1.0});
    apply(player);
}

void VlcOutputRegistry::remove(libvlc_media_player_t *player)
{
    std::erase_if(outputs_, [player](const Output &o) { return o.player == player; });
}

const VlcOutputRegistry::Output *VlcOutputRegistry::find(libvlc_media_player_t *player) const
{
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [player](const Output &o) { return o.player == player; });
    return it == outputs_.end() ? nullptr : &*it;
}

bool VlcOutputRegistry::setPlayerGain(libvlc_media_player_t *player, double amplitude)
{
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [player](const Output &o) { return o.player == player; });
    if (it == outputs_.end())
        return false;
    // The gain is kept even when libvlc refuses the volume, so a later apply() can deliver it; the
    // false result tells the caller to try again.
    it->gain = std::clamp(amplitude, 0.0, 1.0);
    return applyVolume(*it);
}

bool VlcOutputRegistry::apply(libvlc_media_player_t *player)
{
    const Output *output = find(player);
    if (!output)
        return false;
    applyEqualizer(player);
    return applyVolume(*output);
}

int VlcOutputRegistry::volumeOf(const Output &output) const
{
    const int lineLevel = output.line == Line::Cd ? cd_ : wave_;
    return audio::vlcVolumeForAmplitude(output.gain * audio::lineLevelToAmplitude(lineLevel) *
                                        audio::lineLevelToAmplitude(master_));
}

bool VlcOutputRegistry::applyVolume(const Output &output) const
{
    return vlc().libvlc_audio_set_volume(output.player, volumeOf(output)) == 0;
}

int VlcOutputRegistry::effectiveVolume(libvlc_media_player_t *player) const
{
    const Output *output = find(player);
    return output ? volumeOf(*output) : -1;
}

void VlcOutputRegistry::applyEqualizer(libvlc_media_player_t *player) const
{
    // A flat tone takes the equalizer out of the audio chain altogether (no filter cost).
    if (bass_ == audio::kFlatToneLevel && treble_ == audio::kFlatToneLevel) {
        vlc().libvlc_media_player_set_equalizer(player, nullptr);
        return;
    }
    libvlc_equalizer_t *eq = vlc().libvlc_audio_equalizer_new();
    if (!eq)
        return;
    const auto bass = static_cast<float>(audio::toneLevelToDecibels(bass_));
    const auto treble = static_cast<float>(audio::toneLevelToDecibels(treble_));
    // Capped at the table size, since a larger band count would read past the ends of the shapes.
    const unsigned bands = std::min<unsigned>(vlc().libvlc_audio_equalizer_get_band_count(), kBassShape.size());
    // Starting at 0 means pure cuts leave the preamp at 0. With bass at 6 dB and treble at 0, the
    // first bands get 6, 4.8, 3 and 1.2 dB, and the preamp becomes -3 dB.
    float loudest = 0.f;
    for (unsigned i = 0; i < bands; ++i) {
        const float gain = bass * kBassShape[i] + treble * kTrebleShape[i];
        vlc().libvlc_audio_equalizer_set_amp_at_index(eq, gain, i);
        loudest = std::max(loudest, gain);
    }
    // Take back half of a boost before the bands so loud passages clip less.
    vlc().libvlc_audio_equalizer_set_preamp(eq, -loudest / 2.f);
    vlc().libvlc_media_player_set_equalizer(player, eq);
    // libvlc copies the settings into the player, so the equalizer can go now, and a later tone
    // change has to build and set a new one.
    vlc().libvlc_audio_equalizer_release(eq);
}

void VlcOutputRegistry::setLineLevel(Line line, int level)
{
    switch (line) {
    case Line::Master: master_ = level; break;
    case Line::Wave: wave_ = level; break;
    case Line::Cd: cd_ = level; break;
    }
    for (const Output &o : outputs_) {
        // Master enters every product, while another line touches just its own players.
        if (line == Line::Master || o.line == line)
            applyVolume(o);
    }
}

int VlcOutputRegistry::lineLevel(Line line) const
{
    switch (line) {
    case Line::Master: return master_;
    case Line::Wave: return wave_;
    case Line::Cd: return cd_;
    }
    return 0;
}

void VlcOutputRegistry::setToneLevel(Tone tone, int level)
{
    (tone == Tone::Bass ? bass_ : treble_) = level;
    for (const Output &o : outputs_)
        applyEqualizer(o.player);
}

int VlcOutputRegistry::toneLevel(Tone tone) const { return tone == Tone::Bass ? bass_ : treble_; }

}  // namespace korvel
