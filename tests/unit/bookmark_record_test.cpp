// The player's bookmark slot in the store: the position text under any number format, the
// file name part, the caption, and a slot with its counter written as one group.
#include "framework/settings/bookmark_record.h"
#include "framework/settings/settings_store.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

using namespace korvel;

namespace {

// The user's number format for one test; the program's default comes back afterwards.
class DefaultLocale {
public:
    // The body runs after before_ has been initialised, so the old default is already saved when
    // it is replaced.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    // Also runs when a failed ASSERT leaves the test early, so the format does not leak into later
    // tests.
    ~DefaultLocale() { QLocale::setDefault(before_); }

private:
    // A default-constructed QLocale takes on the default in force at that moment.
    QLocale before_;
};

// Passed first to the store's reads here and to BookmarkRotation. It has to match the name
// bookmarkValues writes under, or the reads would return their fallback.
const QString Sqs = QStringLiteral("sqs");

}  // namespace

TEST(BookmarkRecord, PositionTextKeepsTheFractionExceptInSlotTen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct { int slot; double seconds; const char *text; } cases[] = {
        {1, 3.25, "3.25"},
        {9, 83.5, "83.5"},
        {1, 125.0, "125"},
        {1, 3725.0625, "3725.0625"},
        // Shortest text that reads back as the same double.
        {2, 0.1 + 0.2, "0.30000000000000004"},
        {10, 83.5, "84"},
        {10, 82.5, "82"},
        {10, 83.49, "83"},
        {10, 82.51, "83"},
        {10, 0.5, "0"},
        {10, 1.5, "2"},
        {1, 0.0, "0"},
        {1, nan, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bookmarkPositionText(c.slot, c.seconds), QString::fromLatin1(c.text))
            << "slot " << c.slot << ", " << c.seconds << " s";
}

// One point or one comma is accepted as the decimal mark, and surrounding spaces are ignored.
// "1.234,5" has both marks and counts as no number, and infinity and NaN also fall back to 0.
TEST(BookmarkRecord, PositionReadsEitherDecimalMark)
{
    const struct { int slot; const char *text; double seconds; } cases[] = {
        {1, "3.25", 3.25},
        {1, "3,25", 3.25},
        {5, " 7.5 ", 7.5},
        {1, "0.30000000000000004", 0.1 + 0.2},
        {1, "125", 125},
        {1, "1e+02", 100},
        // Slot 10 holds whole seconds, whatever an outside edit put there.
        {10, "84", 84},
        {10, "83.5", 84},
        {10, "82,5", 82},
        // Not a number: the slot's default.
        {1, "0", 0},
        {1, "", 0},
        {1, "abc", 0},
        {1, "1.234,5", 0},
        {1, "inf", 0},
        {1, "nan", 0},
    };
    // Compared exactly on purpose: "0.30000000000000004" must give back the very double that 0.1 +
    // 0.2 yields, which differs from 0.3.
    for (const auto &c : cases)
        EXPECT_EQ(parseBookmarkPosition(c.slot, QString::fromLatin1(c.text)), c.seconds)
            << "slot " << c.slot << ", \"" << c.text << '"';
}

TEST(BookmarkRecord, PositionTextIsTheSameUnderEveryNumberFormat)
{
    // A comma-decimal format, one with a grouping mark, and the plain one.
    const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Chinese, QLocale::China),
                               QLocale::c()};
    for (const QLocale &locale : locales) {
        // Lives for one round of the loop, so the former default is back before the next format is
        // set.
        const DefaultLocale user(locale);
        const std::string name = locale.name().toStdString();
        EXPECT_EQ(bookmarkPositionText(1, 1234.5), QStringLiteral("1234.5")) << name;
        // 1234.5 lies halfway between two whole numbers and goes to the even one, 1234.
        EXPECT_EQ(bookmarkPositionText(10, 1234.5), QStringLiteral("1234")) << name;
        // Written under another format (or by hand with either mark), read under this one.
        EXPECT_EQ(parseBookmarkPosition(1, QStringLiteral("1234,5")), 1234.5) << name;
        EXPECT_EQ(parseBookmarkPosition(1, QStringLiteral("1234.5")), 1234.5) << name;

        test::TempDir dir;
        SettingsStore store(dir.file(QStringLiteral("settings.ini")));
        ASSERT_TRUE(store.writeGroup(bookmarkValues(3, {QStringLiteral("/m/a.mp3"), 61.75, QStringLiteral("01:01")})));
        // Reads the raw text first and the parsed value next, so a wrong written form shows even
        // if the parser would accept it.
        EXPECT_EQ(store.read(Sqs, QStringLiteral("didian"), QStringLiteral("qz3"), {}), QStringLiteral("61.75")) << name;
        EXPECT_EQ(readBookmark(store, 3).position, 61.75) << name;
    }
}

TEST(BookmarkRecord, FileNamePartIsTheTextAfterTheLastSlash)
{
    // 150 times "/d" plus "/deep.mp3" makes a path of 309 characters, which shows that a long path
    // does not cut the name.
    const QString deep = QStringLiteral("/d").repeated(150) + QStringLiteral("/deep.mp3");
    const struct { QString path; QString part; } cases[] = {
        {QStringLiteral("/music/song.mp3"), QStringLiteral("song.mp3")},
        {QStringLiteral("song.mp3"), QStringLiteral("song.mp3")},
        {QStringLiteral("/music/歌曲 & 诗.mp3"), QStringLiteral("歌曲 & 诗.mp3")},
        {QStringLiteral("/music/album/"), QString()},
        // A backslash is part of a name here, not a separator.
        {QStringLiteral("/music/a\\b.mp3"), QStringLiteral("a\\b.mp3")},
        {deep, QStringLiteral("deep.mp3")},
    };
    // A path ending in a slash has nothing after it, so "/music/album/" expects an empty part
    // rather than "album".
    for (const auto &c : cases)
        EXPECT_EQ(bookmarkFileNamePart(c.path), c.part) << c.path.toStdString();
}

TEST(BookmarkRecord, CaptionIsFileTwoSpacesAndTime)
{
    // Plain text: the menu item doubles "&" itself (see BookmarkMenu).
    const struct { const char *file; const char *time; const char *caption; } cases[] = {
        {"song.mp3", "03:25", "song.mp3  03:25"},
        {"rock & roll.mp3", "00:07", "rock & roll.mp3  00:07"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bookmarkMenuCaption(QString::fromUtf8(c.file), QString::fromUtf8(c.time)), QString::fromUtf8(c.caption));
}

TEST(BookmarkRecord, GroupHoldsTheSlotAndTheCounterAndReadsBack)
{
    // `didian` is the text expected in the store. For slot 10 the position 82.5 is stored as "82",
    // so the fraction is lost for good.
    const struct { int slot; double position; const char *didian; } cases[] = {
        {1, 12.5, "12.5"},
        {10, 82.5, "82"},
    };
    for (const auto &c : cases) {
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("settings.ini"));
        {
            // The writing store is destroyed at the end of this block, before a second one opens
            // the same path, so the checks do not depend on the first object's state.
            SettingsStore store(path);
            const BookmarkRecord written{QStringLiteral("/music/歌 & 曲.mp3"), c.position, QStringLiteral("00:12")};
            ASSERT_TRUE(store.writeGroup(bookmarkValues(c.slot, written)));
        }
        // What a later run finds in the file.
        const SettingsStore store(path);
        const QString key = bookmarkSlotKey(c.slot);
        // The fallback "absent" equals none of the expected values, so a missing key fails the
        // comparison instead of passing unnoticed.
        const auto stored = [&](const char *section, const QString &k) {
            return store.read(Sqs, QString::fromLatin1(section), k, QStringLiteral("absent"));
        };
        EXPECT_EQ(stored("pfm", key), QStringLiteral("/music/歌 & 曲.mp3"));
        EXPECT_EQ(stored("didian", key), QString::fromLatin1(c.didian));
        EXPECT_EQ(stored("tim", key), QStringLiteral("00:12"));
        EXPECT_EQ(stored("file", key), QStringLiteral("歌 & 曲.mp3"));
        // The counter holds the number of the slot just written, not that of the next one.
        EXPECT_EQ(stored("shuqian", QStringLiteral("qz")), QString::number(c.slot));

        const BookmarkRecord read = readBookmark(store, c.slot);
        EXPECT_EQ(read.path, QStringLiteral("/music/歌 & 曲.mp3"));
        // Expects the stored text's value, not c.position: for slot 10 that is 82, although 82.5
        // was passed in.
        EXPECT_EQ(read.position, parseBookmarkPosition(c.slot, QString::fromLatin1(c.didian)));
        EXPECT_EQ(read.timeText, QStringLiteral("00:12"));
        EXPECT_EQ(readBookmarkFileNamePart(store, c.slot), QStringLiteral("歌 & 曲.mp3"));
    }
}

TEST(BookmarkRecord, AnEmptySlotReadsAsDefaults)
{
    // Declared before the store, so it is destroyed after it and the folder outlasts the store's
    // use of the file.
    test::TempDir dir;
    const SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    const BookmarkRecord r = readBookmark(store, 4);
    // Unused text fields read as "0", not as an empty string, so code looking for a free slot has
    // to compare with "0".
    EXPECT_EQ(r.path, QStringLiteral("0"));
    EXPECT_EQ(r.position, 0.0);
    EXPECT_EQ(r.timeText, QStringLiteral("0"));
}

TEST(BookmarkRecord, ElevenBookmarksFillTheSlotsThenOverwriteTheFirst)
{
    test::TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    const BookmarkRotation rotation(Sqs);
    // Each round writes its group, counter included, before the next slot is asked for. Rounds 1
    // to 10 fill slots 1 to 10, and round 11 comes back to slot 1.
    for (int i = 1; i <= 11; ++i) {
        const int slot = rotation.nextSlot(store);
        ASSERT_TRUE(store.writeGroup(bookmarkValues(slot, {QStringLiteral("/m/%1.mp3").arg(i), double(i), QStringLiteral("00:%1").arg(i)})));
    }
    // After the wrap the counter is "1" and slot 1 holds the eleventh path, while slots 2 and 10
    // still hold their first ones, so one slot was replaced and its neighbours on both sides were
    // left alone.
    EXPECT_EQ(store.read(Sqs, QStringLiteral("shuqian"), QStringLiteral("qz"), {}), QStringLiteral("1"));
    EXPECT_EQ(readBookmark(store, 1).path, QStringLiteral("/m/11.mp3"));
    EXPECT_EQ(readBookmark(store, 2).path, QStringLiteral("/m/2.mp3"));
    EXPECT_EQ(readBookmark(store, 10).path, QStringLiteral("/m/10.mp3"));
}
