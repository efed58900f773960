#pragma once
// One libvlc player on the shared instance, set up as all of ours are: its engine events go to a
// static callback with its owner as context, and a player that makes sound is registered on its
// line of the tone control. The destructor undoes it all in the order libvlc needs.
//
// Declare it after whatever its callbacks use (the context's state, the frame buffers of a video
// output attached to it): it stops and releases the player, which ends those callbacks, before
// they go.
#include "platform/vlc/vlc_output_registry.h"

#include <optional>
#include <span>
#include <vector>

struct libvlc_event_t;
struct libvlc_media_player_t;

namespace korvel {

class VlcPlayerHandle {
public:
    using EventCallback = void (*)(const libvlc_event_t *event, void *context);

    // `line` empty: the player is not on the tone control (it sets its own volume). The player is
    // made on the first get(), so owners made at start-up start no engine; get() is null when
    // libvlc could not start.
    VlcPlayerHandle(std::optional<VlcOutputRegistry::Line> line, std::span<const int> events,
                    EventCallback callback, void *context);
    // Events off, stop, off the tone control, release.
    ~VlcPlayerHandle();
    VlcPlayerHandle(const VlcPlayerHandle &) = delete;
    VlcPlayerHandle &operator=(const VlcPlayerHandle &) = delete;

    libvlc_media_player_t *get() const;
    // The player if get() made one already; never starts the engine.
    libvlc_media_player_t *existing() const { return player_; }

    // No event reaches the callback after this returns (libvlc waits for one being delivered).
    // For owners that must stop their own input before the player stops; the destructor does it
    // otherwise.
    void detachEvents();

private:
    void create() const;

    std::optional<VlcOutputRegistry::Line> line_;
    // Made on first use, from a const accessor.
    mutable libvlc_media_player_t *player_ = nullptr;
    mutable bool tried_ = false;
    mutable bool registered_ = false;
    mutable std::vector<int> events_;
    EventCallback callback_;
    void *context_;
};

}  // namespace korvel
