/*
 * Loads a C library on demand and resolves a whole list of named functions before writing any of
 * them through the caller's pointers.
 */
#include "platform/loader/lazy_functions.h"

#include <QtGlobal>

#include <vector>

#include <dlfcn.h>

namespace korvel {

bool openFunctions(const char *soname, std::initializer_list<FunctionSlot> functionSlots)
{
    // Kept open for the whole run once filled in: the functions are called until exit.
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning("cannot open %s: %s", soname, dlerror());
        return false;
    }
    std::vector<void *> found;
    found.reserve(functionSlots.size());
    for (const FunctionSlot &slot : functionSlots) {
        void *function = dlsym(library, slot.name);
        if (!function) {
            qWarning("%s has no function %s", soname, slot.name);
            dlclose(library);
            return false;
        }
        found.push_back(function);
    }
    // Reached only once every name has resolved; found keeps the order of functionSlots, so both
    // walks stay in step.
    auto it = found.begin();
    for (const FunctionSlot &slot : functionSlots)
        *slot.pointer = *it++;
    return true;
}

}  // namespace korvel
