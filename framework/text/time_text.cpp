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
    return roundHalfEven(static_cast<double>(milliseconds) / 1000.0);
}

QString formatMilliseconds(std::int64_t milliseconds)
{
    return formatSeconds(wholeSeconds(milliseconds));
}

}  // namespace korvel
