/*
 * Fills the table of libcdio functions once, expanding the header's name list into one slot per
 * function.
 */
#include "platform/desktop/cdio_functions.h"

namespace korvel {

const CdioFunctions &cdio()
{
    return openedOnce<CdioFunctions>([](CdioFunctions &table) {
#define KORVEL_CDIO_SLOT(name) KORVEL_FUNCTION_SLOT(table, name)
        return openFunctions(KORVEL_CDIO_SONAME, {KORVEL_CDIO_FUNCTIONS(KORVEL_CDIO_SLOT)});
#undef KORVEL_CDIO_SLOT
    }).functions;
}

}  // namespace korvel
