#pragma once
// Keeps the screen awake while video may play: remembers the user's X11 screen-saver settings,
// switches the saver off (timeout 0) and later puts back exactly what it found, unless someone
// set a timeout meanwhile (another player that remembered ours, or the user): that one stays.
// Where the desktop runs a screen-saver service on the session bus, an inhibit is held for the
// same time.
#include "platform/desktop/screen_saver_inhibit.h"

#include <memory>
#include <optional>

namespace korvel {

class ScreenSaver {
public:
    ScreenSaver() = default;
    // Restores what it still holds: the user's settings never stay switched off.
    ~ScreenSaver();
    ScreenSaver(const ScreenSaver &) = delete;
    ScreenSaver &operator=(const ScreenSaver &) = delete;

    // Remembers the settings and switches the saver off. True when switched off, now or by an
    // earlier call (which keeps the first remembered settings). False without an X server.
    bool suppress();
    // Puts back the remembered settings where the timeout is still off, and lets them go. True
    // when done; false when nothing was suppressed or there is no X server.
    bool restore();

    bool isSuppressed() const { return remembered_.has_value(); }
    // The remembered timeout in seconds (0: the saver was already off); -1 when none is held.
    int rememberedTimeout() const { return remembered_ ? remembered_->timeout : -1; }

private:
    struct Settings {
        int timeout = 0;
        int interval = 0;
        int preferBlanking = 0;
        int allowExposures = 0;
    };

    std::optional<Settings> remembered_;
    ScreenSaverInhibit inhibit_;
};

// The screen saver off for as long as the result is held (by any number of holders).
std::shared_ptr<void> holdScreenSaverOff();

}  // namespace korvel
