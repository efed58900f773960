/*
 * Writes a time as text and reads such text back, to the whole second.
 */
#include "framework/components/dvd_time_text.h"

#include <QStringList>

namespace korvel {

QString dvdTimeText(std::int64_t milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    std::int64_t seconds = milliseconds / 1000;
    const std::int64_t rest = milliseconds % 1000;
    // 1500 ms goes up to 2 seconds and 2500 ms stays at 2; 2501 ms goes up to 3.
    if (rest > 500 || (rest == 500 && seconds % 2 == 1))
        ++seconds;
    const auto two = [](std::int64_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
}

bool parseDvdTimeText(const QString &text, std::int64_t *milliseconds)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 3 || parts.size() > 4)
        return false;
    std::int64_t fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString &p = parts[i];
        // Six digits at most keep the number and the milliseconds made from it well within 64
        // bits.
        if (p.isEmpty() || p.size() > 6)
            return false;
        // isDigit() also accepts digits of other scripts, which the second test turns away.
        for (QChar c : p) {
            if (!c.isDigit() || c.unicode() > '9')
                return false;
        }
        fields[i] = p.toLongLong();
    }
    if (fields[1] > 59 || fields[2] > 59)
        return false;
    *milliseconds = ((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 1000;
    return true;
}

}  // namespace korvel
