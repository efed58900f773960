/*
 * Both accessors read the one table that openedOnce fills, so calling vlcOpened() first opens
 * libvlc too; the slot macro turns the header's function list into the entries to fill.
 */
#include "platform/vlc/vlc_functions.h"

namespace korvel {

static const OpenedFunctions<VlcFunctions> &openedVlc()
{
    return openedOnce<VlcFunctions>([](VlcFunctions &table) {
#define KORVEL_VLC_SLOT(name) KORVEL_FUNCTION_SLOT(table, name)
        return openFunctions(KORVEL_VLC_SONAME, {KORVEL_VLC_FUNCTIONS(KORVEL_VLC_SLOT)});
#undef KORVEL_VLC_SLOT
    });
}

const VlcFunctions &vlc()
{
    return openedVlc().functions;
}

bool vlcOpened()
{
    return openedVlc().opened;
}

}  // namespace korvel
