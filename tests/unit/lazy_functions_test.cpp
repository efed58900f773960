// links: korvel_loader
// Functions of a library opened at run time: the table holds quiet stand-ins until the library
// opens, and is filled whole or not at all.
#include "platform/loader/lazy_functions.h"

#include <gtest/gtest.h>
#include <zlib.h>

// Declared only: no library has it, so a table naming it cannot be filled.
extern "C" int korvel_test_function_nobody_has(const char *);

namespace korvel {
namespace {

struct ZlibFunctions {
    KORVEL_FUNCTION_MEMBER(zlibVersion)
    KORVEL_FUNCTION_MEMBER(adler32)
    KORVEL_FUNCTION_MEMBER(korvel_test_function_nobody_has)
};

TEST(LazyFunctions, StandInsAnswerZeroUntilTheLibraryIsOpen)
{
    const ZlibFunctions table;
    EXPECT_EQ(table.zlibVersion(), nullptr);
    EXPECT_EQ(table.adler32(1, reinterpret_cast<const Bytef *>("abc"), 3), 0u);
    EXPECT_EQ((QuietStandIn<int (*)(int) noexcept>::call(7)), 0);
    QuietStandIn<void (*)(int *)>::call(nullptr);  // a void function's stand-in does nothing
}

TEST(LazyFunctions, AnOpenedLibraryFillsEveryNamedSlot)
{
    ZlibFunctions table;
    ASSERT_TRUE(openFunctions("libz.so.1",
                              {KORVEL_FUNCTION_SLOT(table, zlibVersion) KORVEL_FUNCTION_SLOT(table, adler32)}));
    ASSERT_NE(table.zlibVersion(), nullptr);
    EXPECT_EQ(table.zlibVersion()[0], '1');
    EXPECT_EQ(table.adler32(1, reinterpret_cast<const Bytef *>("abc"), 3), 0x024d0127u);
}

TEST(LazyFunctions, AMissingLibraryOrNameLeavesEverySlotAsItWas)
{
    struct Case {
        const char *what;
        const char *soname;
        bool withAbsentName;
    };
    const Case cases[] = {
        {"no such library", "libkorvel-no-such-library.so.1", false},
        {"one name missing", "libz.so.1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZlibFunctions table;
        const bool opened = c.withAbsentName
            ? openFunctions(c.soname, {KORVEL_FUNCTION_SLOT(table, zlibVersion)
                                              KORVEL_FUNCTION_SLOT(table, korvel_test_function_nobody_has)
                                                  KORVEL_FUNCTION_SLOT(table, adler32)})
            : openFunctions(c.soname,
                            {KORVEL_FUNCTION_SLOT(table, zlibVersion) KORVEL_FUNCTION_SLOT(table, adler32)});
        EXPECT_FALSE(opened);
        // zlibVersion comes before the missing name and adler32 after it: neither is set.
        EXPECT_EQ(table.zlibVersion(), nullptr);
        EXPECT_EQ(table.adler32(1, reinterpret_cast<const Bytef *>("abc"), 3), 0u);
        EXPECT_EQ(table.korvel_test_function_nobody_has("x"), 0);
    }
}

}  // namespace
}  // namespace korvel
