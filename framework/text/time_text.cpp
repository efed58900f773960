/*
 * Turns milliseconds into whole seconds and seconds into text, and reads such text back by
 * checking it against the formatter, so both directions change together.
 */
#include "framework/text/time_text.h"

#include <cmath>

namespace korvel {

std::int64_t roundHalfEven(double value)
{
    // nearbyint honours the default rounding mode, which is to-nearest-even.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

static QString twoDigits(std::int64_t v)
{
    // Padded before the sign goes on, so -5 gives "-05"; longer numbers are not cut.
    const QString digits = QString::number(v < 0 ? -v : v).rightJustified(2, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

QString formatSeconds(std::int64_t seconds)
{
    // Truncating division: the remainder keeps the sign of n.
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

std::int64_t wholeSeconds(std::int64_t milliseconds)
{
    // Divided as a double to keep the half: 2500 gives 2, 3500 gives 4.
    return roundHalfEven(static_cast<double>(milliseconds) / 1000.0);
}

std::optional<std::int64_t> secondsOfText(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    bool minutesOk = false, secondsOk = false;
    const qlonglong minutes = text.left(colon).toLongLong(&minutesOk);
    const qlonglong seconds = text.mid(colon + 1).toLongLong(&secondsOk);
    // Formatting the result again refuses other spellings: "1:05" returns as "01:05", "00:75" as
    // "01:15".
    if (!minutesOk || !secondsOk || formatSeconds(minutes * 60 + seconds) != text)
        return std::nullopt;
    return minutes * 60 + seconds;
}

QString formatMilliseconds(std::int64_t milliseconds)
{
    // Rounded before the split, so 59600 reads "01:00", never "00:60".
    return formatSeconds(wholeSeconds(milliseconds));
}

}  // namespace korvel
