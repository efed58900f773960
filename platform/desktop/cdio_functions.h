#pragma once
// The libcdio functions this program calls, opened with libcdio on first use (see
// platform/loader/lazy_functions.h). Call them as cdio().cdio_open(path, driver).
#include "platform/loader/lazy_functions.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

// Every libcdio function called anywhere in this program; libcdio itself is not linked.
#define KORVEL_CDIO_FUNCTIONS(X) \
    X(cdio_destroy) \
    X(cdio_eject_media) \
    X(cdio_eject_media_drive) \
    X(cdio_free_device_list) \
    X(cdio_get_devices) \
    X(cdio_get_first_track_num) \
    X(cdio_get_last_session) \
    X(cdio_get_last_track_num) \
    X(cdio_get_track_format) \
    X(cdio_get_track_lsn) \
    X(cdio_init) \
    X(cdio_log_set_handler) \
    X(cdio_open) \
    X(cdio_read_audio_sectors)

namespace korvel {

struct CdioFunctions {
    KORVEL_CDIO_FUNCTIONS(KORVEL_FUNCTION_MEMBER)
};

// The table, libcdio opened on the first call (from any thread). When libcdio cannot be opened
// its functions stay quiet stand-ins: no drive is listed and no source opens.
const CdioFunctions &cdio();

}  // namespace korvel
