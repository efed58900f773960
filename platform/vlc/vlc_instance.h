#pragma once
// The one libvlc instance of a process, made on first use (start-up stays fast).
// KORVEL_VLC_AOUT (for example "dummy" in tests) picks the audio output.
struct libvlc_instance_t;

namespace korvel {

// nullptr when libvlc cannot start (no plugins): callers then fail their calls quietly.
libvlc_instance_t *sharedVlcInstance();

}  // namespace korvel
