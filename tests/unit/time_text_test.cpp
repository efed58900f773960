/*
 * Checks three conversions by table: seconds to "mm:ss" text, that text back to seconds, and
 * milliseconds to whole seconds.
 */
#include "framework/text/time_text.h"

#include <gtest/gtest.h>

using namespace korvel;

TEST(TimeText, FormatsSecondsWithTruncatingDivision)
{
    // Division truncates toward zero, so -61 splits into -1 and -1; minutes may outgrow two
    // digits.
    const struct { std::int64_t in; const char *out; } cases[] = {
        {0, "00:00"}, {75, "01:15"}, {6000, "100:00"}, {-1, "00:-01"}, {-61, "-01:-01"}, {59, "00:59"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatSeconds(c.in), QString::fromLatin1(c.out)) << c.in;
}

TEST(TimeText, SecondsOfTextReadsBackWhatFormatSecondsWrote)
{
    // 359999 is written "5999:59", so reading must accept four minute digits.
    for (const std::int64_t s : {0, 59, 75, 6000, -1, -61, 359999})
        EXPECT_EQ(secondsOfText(formatSeconds(s)), s) << s;
    // Texts formatSeconds never writes.
    for (const char *text : {"", "5", "1:5", "00:60", "00:5x", "ab:cd", "00:00:05", " 00:05", "+0:05"})
        EXPECT_EQ(secondsOfText(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(TimeText, WholeSecondsRoundsHalvesToEven)
{
    const struct { std::int64_t ms; std::int64_t s; } cases[] = {
        {2500, 2}, {3500, 4}, {2501, 3}, {1499, 1}, {0, 0}, {-500, 0}, {-1500, -2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wholeSeconds(c.ms), c.s) << c.ms;
    // 75.5 s is a tie and goes to the even 76, hence 1:16.
    EXPECT_EQ(formatMilliseconds(75'500), QStringLiteral("01:16"));
}
