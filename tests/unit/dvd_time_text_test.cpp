/*
 * Pins both directions of the DVD time text. The first test turns milliseconds into text; the
 * second reads text back and checks the success flag and the output value together.
 */
#include "framework/components/dvd_time_text.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(DvdTimeText, WritesHoursMinutesSecondsRoundingHalvesToEven)
{
    // Rounding comes before the split into fields, so 59'600 carries into the minute. Hours grow
    // past two digits, and a negative time shows as zero.
    const struct { std::int64_t ms; const char *text; } cases[] = {
        {0, "00:00:00"},        {499, "00:00:00"},       {500, "00:00:00"},  {501, "00:00:01"},
        {1500, "00:00:02"},     {2500, "00:00:02"},      {59'600, "00:01:00"}, {3'599'499, "00:59:59"},
        {3'723'000, "01:02:03"}, {360'000'000, "100:00:00"}, {-1200, "00:00:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dvdTimeText(c.ms), QString::fromLatin1(c.text)) << c.ms;
}

TEST(DvdTimeText, ReadsWhatItWritesAndRefusesTheRest)
{
    // A fourth field is accepted but adds nothing: 41 * 60 + 7 = 2467 s.
    const struct { const char *text; bool ok; std::int64_t ms; } cases[] = {
        {"00:00:00", true, 0},          {"01:02:03", true, 3'723'000}, {"1:02:03", true, 3'723'000},
        {"00:41:07:12", true, 2'467'000}, {" 00:00:05 ", true, 5000},   {"100:00:00", true, 360'000'000},
        {"00:60:00", false, 0},         {"00:00:60", false, 0},        {"00:00", false, 0},
        {"", false, 0},                 {"0", false, 0},               {"aa:bb:cc", false, 0},
        {"00:-1:00", false, 0},         {"00::05", false, 0},          {"1:2:3:4:5", false, 0},
    };
    for (const auto &c : cases) {
        // No row expects -7, so finding it afterwards proves a refused text left the output
        // untouched.
        std::int64_t ms = -7;
        EXPECT_EQ(parseDvdTimeText(QString::fromLatin1(c.text), &ms), c.ok) << c.text;
        EXPECT_EQ(ms, c.ok ? c.ms : -7) << c.text;
    }
}

}  // namespace
}  // namespace korvel
