#pragma once
// A property a harness asserts: on failure, say which and abort so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

namespace korvel::fuzz {

inline void check(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

}  // namespace korvel::fuzz
