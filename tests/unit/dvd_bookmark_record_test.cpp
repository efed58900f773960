// The DVD bookmark slot's values and the strict reading of the slot counter.
#include "framework/settings/bookmark_slot.h"
#include "framework/settings/dvd_bookmark_record.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace korvel;

TEST(DvdBookmarkRecord, CounterIsReadAsAStrictDecimalNumber)
{
    // Leading zeros are accepted, and a number too large for long long is held at the maximum
    // instead of being refused. The last row is a digit three in Arabic script: a digit to
    // Unicode, but not one this reading takes.
    const struct { const char *text; std::optional<long long> value; } cases[] = {
        {"0", 0}, {"10", 10}, {"-1", -1}, {"007", 7},
        {"99999999999999999999", std::numeric_limits<long long>::max()},
        {"3x", std::nullopt}, {"+3", std::nullopt}, {" 3", std::nullopt}, {"3 ", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"4.5", std::nullopt}, {"٣", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseBookmarkCounter(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(DvdBookmarkRecord, SlotAndCounterLandInOneGroupAndReadBack)
{
    test::TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    BookmarkRotation rotation{QStringLiteral("dvd")};
    EXPECT_EQ(rotation.nextSlot(store), 1);
    // Four values: the record's time, title and chapter, and the counter, handed to the store in
    // one write.
    const QList<SettingValue> group = dvdBookmarkValues(7, {QStringLiteral("01:02:03"), 2, 5}, rotation);
    ASSERT_EQ(group.size(), 4);
    ASSERT_TRUE(store.writeGroup(group));
    // Saving into slot 7 leaves the counter at 7, so the next slot is 8, although it was 1 before
    // the write.
    EXPECT_EQ(rotation.nextSlot(store), 8);

    const DvdBookmarkRecord back = readDvdBookmark(store, 7);
    EXPECT_EQ(back.timeText, QStringLiteral("01:02:03"));
    EXPECT_EQ(back.title, 2);
    EXPECT_EQ(back.chapter, 5);
    // Slot 6 was never written, so it reads back empty while its neighbour is filled.
    EXPECT_TRUE(readDvdBookmark(store, 6).empty());

    // Edited by hand: a title that is no number seeks by time alone.
    ASSERT_TRUE(store.write(QStringLiteral("dvd"), QStringLiteral("dvdbt"), QStringLiteral("qz7"), QStringLiteral("2a")));
    // The leading 2 is not salvaged from the text: the whole title becomes 0.
    EXPECT_EQ(readDvdBookmark(store, 7).title, 0);
    EXPECT_EQ(dvdBookmarkCaption(3, QStringLiteral("00:41:07")), QStringLiteral("书签 - 3 :00:41:07"));
}
