/*
 * Makes one libvlc player on demand and takes it down in a fixed order. The first get() runs
 * create(), which hooks the owner's events and then joins the tone control if a line was given.
 * Teardown goes by what create() achieved: a null player_ means there is nothing to undo.
 */
#include "platform/vlc/vlc_player_handle.h"

#include "platform/vlc/vlc_functions.h"
#include "platform/vlc/vlc_instance.h"

namespace korvel {

VlcPlayerHandle::VlcPlayerHandle(std::optional<VlcOutputRegistry::Line> line, std::span<const int> events,
                                 EventCallback callback, void *context)
    : line_(line), events_(events.begin(), events.end()), callback_(callback), context_(context)
{
}

libvlc_media_player_t *VlcPlayerHandle::get() const
{
    // tried_ makes a failed start final: later calls return null without trying the engine again.
    if (!player_ && !tried_)
        create();
    return player_;
}

void VlcPlayerHandle::create() const
{
    // Set before the attempt, so both early returns below count as tried.
    tried_ = true;
    libvlc_instance_t *instance = sharedVlcInstance();
    if (!instance)
        return;
    player_ = vlc().libvlc_media_player_new(instance);
    if (!player_)
        return;
    libvlc_event_manager_t *manager = vlc().libvlc_media_player_event_manager(player_);
    for (const int type : events_)
        vlc().libvlc_event_attach(manager, type, callback_, context_);
    if (line_) {
        VlcOutputRegistry::instance().add(player_, *line_);
        // Stays false for a player without a line, and the destructor then skips remove().
        registered_ = true;
    }
}

VlcPlayerHandle::~VlcPlayerHandle()
{
    if (!player_)
        return;
    // Does nothing if the owner has already called it, since the event list is empty by then.
    detachEvents();
    vlc().libvlc_media_player_stop(player_);
    if (registered_)
        VlcOutputRegistry::instance().remove(player_);
    // Closes the video output, the last user of the buffer callbacks.
    vlc().libvlc_media_player_release(player_);
}

void VlcPlayerHandle::detachEvents()
{
    if (!player_ || events_.empty())
        return;
    libvlc_event_manager_t *manager = vlc().libvlc_media_player_event_manager(player_);
    for (const int type : events_)
        vlc().libvlc_event_detach(manager, type, callback_, context_);
    // The empty list turns a second call into a no-op. A call before the player exists returns
    // earlier and keeps the list, so a later get() still attaches the events.
    events_.clear();
}

}  // namespace korvel
