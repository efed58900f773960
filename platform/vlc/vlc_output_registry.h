#pragma once
// Every libvlc player of the process that makes sound, with the line it belongs to, so the tone
// control's levels reach them all: master and the player's line (wave for file players, CD for
// the CD device) scale the player's own volume, and bass/treble go to libvlc's equalizer.
// UI thread only.
#include <vector>

struct libvlc_media_player_t;

namespace korvel {

class VlcOutputRegistry {
public:
    enum class Line { Master, Wave, Cd };
    enum class Tone { Bass, Treble };

    static VlcOutputRegistry &instance();

    // Register a player (Wave or Cd) and apply the current levels and tone to it at once.
    void add(libvlc_media_player_t *player, Line line);
    // Unregister before releasing the player.
    void remove(libvlc_media_player_t *player);

    // The player's own volume as an amplitude factor (1 = full); libvlc gets it multiplied by
    // its line's and the master gain. Returns whether libvlc took the volume.
    bool setPlayerGain(libvlc_media_player_t *player, double amplitude);
    // Apply volume and equalizer again (after the player's audio output started).
    bool apply(libvlc_media_player_t *player);

    // Levels on the tone control's scale (see audio_levels.h), kept as given.
    void setLineLevel(Line line, int level);
    int lineLevel(Line line) const;
    void setToneLevel(Tone tone, int level);
    int toneLevel(Tone tone) const;

    // libvlc volume (0..100) a registered player is given now; -1 when not registered.
    int effectiveVolume(libvlc_media_player_t *player) const;

private:
    struct Output {
        libvlc_media_player_t *player;
        Line line;
        double gain;
    };

    VlcOutputRegistry() = default;
    const Output *find(libvlc_media_player_t *player) const;
    int volumeOf(const Output &output) const;
    bool applyVolume(const Output &output) const;
    void applyEqualizer(libvlc_media_player_t *player) const;

    std::vector<Output> outputs_;
    int master_ = 600;
    int wave_ = 600;
    int cd_ = 600;
    int bass_ = 300;
    int treble_ = 300;
};

}  // namespace korvel
