#include "framework/settings/bookmark_slot.h"
#include "framework/settings/settings_store.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace korvel;

TEST(BookmarkSlot, NextSlotFromTheStoredOne)
{
    const struct { const char *stored; int next; } cases[] = {
        {"0", 1}, {"1", 2}, {"9", 10}, {"10", 1},
        // Only an outside edit makes these; the next slot must still be one of the ten.
        {"", 1}, {"abc", 1}, {"11", 1}, {"-3", 1}, {" 4 ", 5}, {"4.5", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextBookmarkSlot(QString::fromLatin1(c.stored)), c.next) << c.stored;
}

TEST(BookmarkSlot, ReadsEachProgramsOwnCounter)
{
    test::TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    EXPECT_EQ(nextBookmarkSlot(store, QStringLiteral("sqs")), 1) << "a fresh user starts at slot 1";
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("10")));
    ASSERT_TRUE(store.write(QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("3")));
    EXPECT_EQ(nextBookmarkSlot(store, QStringLiteral("sqs")), 1);
    EXPECT_EQ(nextBookmarkSlot(store, QStringLiteral("dvd")), 4);
    EXPECT_EQ(bookmarkSlotKey(10), QStringLiteral("qz10"));
}
