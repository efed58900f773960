#pragma once
// The DVD navigator's time texts: hours, minutes and seconds, each at least two digits
// ("01:02:03"), seconds rounded to the nearest whole one, halves to the even one.
#include <QString>
#include <cstdint>

namespace korvel {

// Negative times read as "00:00:00".
QString dvdTimeText(std::int64_t milliseconds);

// Reads a text as dvdTimeText writes it ("H:MM:SS" and any digits of hours are fine; a fourth
// field, such as frames, is ignored). False, leaving *milliseconds alone, for anything else.
bool parseDvdTimeText(const QString &text, std::int64_t *milliseconds);

}  // namespace korvel
