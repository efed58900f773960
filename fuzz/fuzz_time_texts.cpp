// The small number and time parsers: bookmark counters, slots and positions, DVD time texts, the
// player's "mm:ss" texts and the rounding under them. The last byte picks which one a run feeds.
#include "framework/components/dvd_time_text.h"
#include "framework/settings/bookmark_record.h"
#include "framework/settings/bookmark_slot.h"
#include "framework/text/time_text.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

using korvel::fuzz::check;

namespace {

// Takes all the input that is left, so any other value a run needs must be drawn before this call.
QString textFrom(FuzzedDataProvider &in)
{
    const std::string raw = in.ConsumeRemainingBytesAsString();
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// Checks the counter parser against a second reading of the same text, made with a regular
// expression and Qt's own number parser.
void bookmarkCounter(const QString &text)
{
    const std::optional<long long> n = korvel::parseBookmarkCounter(text);
    // \A and \z tie the match to the whole text; a $ would also accept a line break after the last
    // digit.
    static const QRegularExpression strict(QStringLiteral("\\A-?[0-9]+\\z"));
    check(n.has_value() == strict.match(text).hasMatch(), "counter accepted or refused against its grammar");
    if (!n)
        return;
    constexpr long long Largest = std::numeric_limits<long long>::max();
    const bool negative = text.startsWith(u'-');
    bool fits = false;
    // Read without its sign and as unsigned, so values just past the signed limit still fit and
    // can be compared. 9223372036854775808 fits here but is above Largest, so 9223372036854775807
    // is expected; with a minus sign the expected value is -9223372036854775807, which keeps the
    // negation from overflowing.
    const qulonglong magnitude = QStringView(text).sliced(negative ? 1 : 0).toULongLong(&fits);
    // Too long for the type (or past the largest value): the largest of its sign.
    const long long expected = (!fits || magnitude > qulonglong(Largest)) ? Largest : static_cast<long long>(magnitude);
    check(*n == (negative ? -expected : expected), "counter value differs from its digits");

    const int slot = korvel::bookmarkSlotAfter(*n);
    // Counters 0 to 9 lead to slots 1 to 10, and 10 wraps round to slot 1. Values outside that
    // range, such as -1 or 11, give 0.
    check(*n >= 0 && *n <= 10 ? slot == (*n == 10 ? 1 : *n + 1) : slot == 0, "slot after a counter");
}

void dvdTimeParse(const QString &text)
{
    // A marker that no accepted text may produce, since results have to be whole seconds from 0
    // up; if it is still there after a refusal, the parser left the result alone.
    std::int64_t ms = -7;
    if (!korvel::parseDvdTimeText(text, &ms)) {
        check(ms == -7, "a refused time text changed the result");
        return;
    }
    check(ms >= 0 && ms % 1000 == 0, "a parsed time is negative or not whole seconds");
    std::int64_t again = -7;
    check(korvel::parseDvdTimeText(korvel::dvdTimeText(ms), &again) && again == ms,
          "a parsed time does not read back from its own text");
}

void dvdTimeFormat(std::int64_t ms)
{
    const QString text = korvel::dvdTimeText(ms);
    static const QRegularExpression shape(QStringLiteral("\\A[0-9]{2,}:[0-5][0-9]:[0-5][0-9]\\z"));
    check(shape.match(text).hasMatch(), "time text not in H:MM:SS form");
    // Negative times are expected to be written as zero, so the comparison below starts from 0 for
    // them.
    const std::int64_t clamped = ms < 0 ? 0 : ms;
    std::int64_t back = -1;
    if (clamped / 1000 / 3600 > 999999)
        return;  // hours past six digits are not read
    check(korvel::parseDvdTimeText(text, &back), "a written time text does not parse");
    // 3599999 ms has to read back as 3600000: the rounding must carry into minutes and hours,
    // because the pattern above refuses 60 in either place. On a tie 2500 goes down to 2000 and
    // 3500 up to 4000.
    const std::int64_t diff = back - clamped;
    check(diff >= -500 && diff <= 500, "time text is not the nearest whole second");
    if (diff == 500 || diff == -500)
        check(back / 1000 % 2 == 0, "a half second did not round to even");
}

void playerTime(std::int64_t seconds)
{
    const QString text = korvel::formatSeconds(seconds);
    const QStringList parts = text.split(u':');
    check(parts.size() == 2, "mm:ss text without one colon");
    bool okM = false, okS = false;
    const long long m = parts[0].toLongLong(&okM);
    const long long s = parts[1].toLongLong(&okS);
    check(okM && okS, "mm:ss parts are not numbers");
    check(parts[0].size() >= 2 && parts[1].size() >= 2, "mm:ss parts shorter than two digits");
    // Division truncates toward zero, so both parts carry the sign of a negative time: -75 has to
    // read back as -1 and -15.
    check(s > -60 && s < 60 && m == seconds / 60 && s == seconds % 60, "mm:ss does not read back");
}

void rounding(double value)
{
    // Nearest integer exists for finite values inside the result type.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return;
    const std::int64_t r = korvel::roundHalfEven(value);
    const double diff = static_cast<double>(r) - value;
    check(std::fabs(diff) <= 0.5, "rounding is not to the nearest integer");
    // 2.5 has to become 2 and 3.5 has to become 4.
    if (std::fabs(diff) == 0.5)
        check(r % 2 == 0, "a half did not round to even");
}

// A position written to a slot reads back as it was (slot 10: as whole seconds, halves to even).
void bookmarkPosition(int slot, double seconds)
{
    const QString text = korvel::bookmarkPositionText(slot, seconds);
    check(!text.contains(u',') && !text.contains(u' '), "a position text follows a locale");
    const double back = korvel::parseBookmarkPosition(slot, text);
    // NaN and the infinities have to read back as 0 in all slots, so this comes before the
    // comparisons, which NaN would fail.
    if (!std::isfinite(seconds)) {
        check(back == 0, "a position that is no number does not read as 0");
        return;
    }
    // Exact equality is meant: the text must carry enough digits to restore the same double.
    if (slot != 10) {
        check(back == seconds, "a position does not read back as written");
        return;
    }
    check(std::trunc(back) == back && std::fabs(back - seconds) <= 0.5, "slot 10 is not the nearest whole second");
    // 90.5 has to come back as 90 and 91.5 as 92. fmod keeps the test in doubles, as a position
    // may be too large for an integer type.
    if (std::fabs(back - seconds) == 0.5)
        check(std::fmod(back, 2.0) == 0, "slot 10 did not round a half to even");
}

// Whatever an outside edit left in the file reads as a finite number.
void bookmarkPositionText(int slot, const QString &text)
{
    const double v = korvel::parseBookmarkPosition(slot, text);
    // Holds for texts such as "nan" or "inf" too, not just for malformed numbers.
    check(std::isfinite(v), "a stored position reads as no finite number");
    if (slot == 10)
        check(std::trunc(v) == v, "slot 10 reads as no whole second");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    // Empty input yields the lowest value, 0, and so tests the counter parser with an empty text.
    switch (in.ConsumeIntegralInRange(0, 8)) {
    case 0:
    case 1: bookmarkCounter(textFrom(in)); break;
    case 2: dvdTimeParse(textFrom(in)); break;
    case 3: dvdTimeFormat(in.ConsumeIntegral<std::int64_t>()); break;
    case 4: playerTime(in.ConsumeIntegral<std::int64_t>()); break;
    case 5: rounding(in.ConsumeFloatingPoint<double>()); break;
    case 6: {
        const std::int64_t ms = in.ConsumeIntegral<std::int64_t>();
        (void)korvel::formatMilliseconds(ms);
        // The rounded seconds also go through the "mm:ss" check, so it sees values that come from
        // milliseconds.
        const std::int64_t s = korvel::wholeSeconds(ms);
        playerTime(s);
        // Exact while the milliseconds fit a double's mantissa (any real play time does).
        if (ms > -(std::int64_t(1) << 53) && ms < (std::int64_t(1) << 53)) {
            // 1500 ms must give 2 s (diff 500) and 2500 ms must also give 2 s (diff -500). The
            // bound above also keeps s * 1000 from overflowing.
            const std::int64_t diff = s * 1000 - ms;
            check(diff >= -500 && diff <= 500, "whole seconds are not the nearest");
            if (diff == 500 || diff == -500)
                check(s % 2 == 0, "half a second did not round to even");
        }
        break;
    }
    case 7: {
        const int slot = in.ConsumeIntegralInRange(1, 10);
        bookmarkPosition(slot, in.ConsumeFloatingPoint<double>());
        break;
    }
    case 8: {
        // The slot is drawn first because textFrom() leaves no input behind.
        const int slot = in.ConsumeIntegralInRange(1, 10);
        bookmarkPositionText(slot, textFrom(in));
        break;
    }
    }
    return 0;
}
