/*
 * Checks how the next bookmark slot follows from the counter kept in a settings file: one more
 * than the stored number, with 10 going round to 1. Each test writes the counter as text into a
 * store in its own temporary folder, then asks a BookmarkRotation built for one program's section.
 * The answer has to follow whatever the store holds at that moment.
 */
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
        // Only an outside edit makes these: a number outside 0 to 10 names no slot (0), text
        // that is no number counts as no bookmark taken yet in this run.
        {"11", 0}, {"-3", 0}, {"", 1}, {"abc", 1}, {" 4 ", 1}, {"4.5", 1},
    };
    test::TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    for (const auto &c : cases) {
        ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("shuqian"), QStringLiteral("qz"), QString::fromLatin1(c.stored)));
        // A rotation built afresh for each row keeps anything remembered from an earlier row out
        // of this one.
        EXPECT_EQ(BookmarkRotation(QStringLiteral("sqs")).nextSlot(store), c.next) << c.stored;
    }
}

TEST(BookmarkSlot, ReadsEachProgramsOwnCounter)
{
    test::TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    const BookmarkRotation player(QStringLiteral("sqs"));
    const BookmarkRotation dvd(QStringLiteral("dvd"));
    EXPECT_EQ(player.nextSlot(store), 1) << "a fresh user starts at slot 1";
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("10")));
    ASSERT_TRUE(store.write(QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("3")));
    // The two counters differ so that a mix-up shows: the player's 10 goes round to 1, while the 3
    // under dvd gives 4.
    EXPECT_EQ(player.nextSlot(store), 1);
    EXPECT_EQ(dvd.nextSlot(store), 4);
    EXPECT_EQ(bookmarkSlotKey(10), QStringLiteral("qz10"));
}
