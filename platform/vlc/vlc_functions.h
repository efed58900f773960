#pragma once
// The libvlc functions this program calls, opened with libvlc on first use (see
// platform/loader/lazy_functions.h): a start that plays nothing never maps libvlc, libvlccore
// and the libraries they need. Call them as vlc().libvlc_media_player_play(player).
#include "platform/loader/lazy_functions.h"

#include <vlc/vlc.h>

// Every libvlc function called anywhere in this program; a call to one not listed here does
// not link, since libvlc itself is not linked.
#define KORVEL_VLC_FUNCTIONS(X) \
    X(libvlc_audio_equalizer_get_band_count) \
    X(libvlc_audio_equalizer_new) \
    X(libvlc_audio_equalizer_release) \
    X(libvlc_audio_equalizer_set_amp_at_index) \
    X(libvlc_audio_equalizer_set_preamp) \
    X(libvlc_audio_get_channel) \
    X(libvlc_audio_get_mute) \
    X(libvlc_audio_get_track_description) \
    X(libvlc_audio_set_channel) \
    X(libvlc_audio_set_mute) \
    X(libvlc_audio_set_track) \
    X(libvlc_audio_set_volume) \
    X(libvlc_event_attach) \
    X(libvlc_event_detach) \
    X(libvlc_media_add_option) \
    X(libvlc_media_get_duration) \
    X(libvlc_media_new_callbacks) \
    X(libvlc_media_new_location) \
    X(libvlc_media_new_path) \
    X(libvlc_media_player_can_pause) \
    X(libvlc_media_player_event_manager) \
    X(libvlc_media_player_get_chapter) \
    X(libvlc_media_player_get_chapter_count_for_title) \
    X(libvlc_media_player_get_full_title_descriptions) \
    X(libvlc_media_player_get_length) \
    X(libvlc_media_player_get_media) \
    X(libvlc_media_player_get_rate) \
    X(libvlc_media_player_get_state) \
    X(libvlc_media_player_get_time) \
    X(libvlc_media_player_get_title) \
    X(libvlc_media_player_is_seekable) \
    X(libvlc_media_player_navigate) \
    X(libvlc_media_player_new) \
    X(libvlc_media_player_play) \
    X(libvlc_media_player_release) \
    X(libvlc_media_player_set_chapter) \
    X(libvlc_media_player_set_equalizer) \
    X(libvlc_media_player_set_media) \
    X(libvlc_media_player_set_pause) \
    X(libvlc_media_player_set_rate) \
    X(libvlc_media_player_set_time) \
    X(libvlc_media_player_set_title) \
    X(libvlc_media_player_stop) \
    X(libvlc_media_release) \
    X(libvlc_media_tracks_get) \
    X(libvlc_media_tracks_release) \
    X(libvlc_new) \
    X(libvlc_title_descriptions_release) \
    X(libvlc_track_description_list_release) \
    X(libvlc_video_get_spu_description) \
    X(libvlc_video_get_track) \
    X(libvlc_video_set_callbacks) \
    X(libvlc_video_set_format_callbacks) \
    X(libvlc_video_set_key_input) \
    X(libvlc_video_set_mouse_input) \
    X(libvlc_video_set_spu)

namespace korvel {

struct VlcFunctions {
    KORVEL_VLC_FUNCTIONS(KORVEL_FUNCTION_MEMBER)
};

// The table, libvlc opened on the first call (from any thread). When libvlc cannot be opened its
// functions stay quiet stand-ins: libvlc_new gives no instance, so players fail quietly.
const VlcFunctions &vlc();
// Whether libvlc itself is behind the table (false: it could not be opened).
bool vlcOpened();

}  // namespace korvel
