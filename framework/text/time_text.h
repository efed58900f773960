#pragma once
// Time texts of the player ("mm:ss") and rounding of seconds.
#include <QString>
#include <cstdint>
#include <optional>

namespace korvel {

// Nearest integer, halves to the even neighbour (the conversion every number goes through).
std::int64_t roundHalfEven(double value);

// Minutes and seconds, each at least two digits, minus sign before the digits ("00:-01").
QString formatSeconds(std::int64_t seconds);
QString formatMilliseconds(std::int64_t milliseconds);
// The seconds a formatSeconds text stands for; none for any other text.
std::optional<std::int64_t> secondsOfText(const QString &text);
std::int64_t wholeSeconds(std::int64_t milliseconds);

}  // namespace korvel
