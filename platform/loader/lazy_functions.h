#pragma once
// The functions of a C library opened when a program first needs it, not when the program
// starts: the dynamic loader would otherwise map and link the library (and every library it
// needs) before main, a cost paid by every start, also by starts that never play a medium.
//
// A table holds one pointer per function, of the function's own type taken from the library's
// header, so a call through the table is checked by the compiler like a direct call. Until the
// library is open, or when it cannot be opened, each pointer is a quiet stand-in that returns
// zero (a null handle, 0, false): callers already treat those as "failed".
#include <initializer_list>
#include <type_traits>

namespace korvel {

template <typename Function>
struct QuietStandIn;

template <typename Result, typename... Args>
struct QuietStandIn<Result (*)(Args...)> {
    static Result call(Args...)
    {
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
};

// C functions that a header declares as throwing nothing.
template <typename Result, typename... Args>
struct QuietStandIn<Result (*)(Args...) noexcept> : QuietStandIn<Result (*)(Args...)> {};

struct FunctionSlot {
    const char *name;
    void **pointer;
};

// Opens `soname` and fills every slot with the library's function of that name. When the library
// or any one name is missing, no slot changes (a half-filled table would call a stand-in in the
// middle of a sequence), a warning names what is missing, and the result is false.
bool openFunctions(const char *soname, std::initializer_list<FunctionSlot> functionSlots);

template <typename Table>
struct OpenedFunctions {
    Table functions;
    bool opened = false;
};

// The one table of its kind in the process, filled by `open` (a call of openFunctions) on the
// first use from any thread.
template <typename Table, typename Open>
const OpenedFunctions<Table> &openedOnce(Open open)
{
    static const OpenedFunctions<Table> table = [&open] {
        OpenedFunctions<Table> t;
        t.opened = open(t.functions);
        return t;
    }();
    return table;
}

}  // namespace korvel

// One table member per function, for use in an X-macro list: `name` is called as table.name(...).
#define KORVEL_FUNCTION_MEMBER(name) decltype(&::name) name = ::korvel::QuietStandIn<decltype(&::name)>::call;
// The slot that `openFunctions` fills for the member `name` of `table`.
#define KORVEL_FUNCTION_SLOT(table, name) ::korvel::FunctionSlot{#name, reinterpret_cast<void **>(&(table).name)},
