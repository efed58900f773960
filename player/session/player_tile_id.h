#pragma once
// The player's status tiles.

namespace korvel {

enum class PlayerTileId {
    Play,         // Form3
    Rewind,       // Form9: also the bookmark holder, never closed
    Previous,     // Form10
    Next,         // Form11
    FastForward,  // Form12
    Pause,        // Form13
    Stop,         // Form14
    Eject,        // Form15
};

inline constexpr int PlayerTileCount = 8;

}  // namespace korvel
