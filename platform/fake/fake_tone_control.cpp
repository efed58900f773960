#include "platform/fake/fake_tone_control.h"

#include <cmath>

namespace korvel {

bool FakeToneControl::setLine(int line)
{
    calls_ << QStringLiteral("setLine(%1)").arg(line);
    // The selectors a tone control knows: 0 master, 1..4 the sound lines, 101 bass, 102 treble.
    if (!(line >= 0 && line <= LineIn) && line != Bass && line != Treble)
        return false;
    line_ = line;
    return true;
}

bool FakeToneControl::setLevel(double level)
{
    calls_ << QStringLiteral("setLevel(%1)").arg(level);
    if (failingLines_.contains(line_) || std::isnan(level))
        return false;
    // Read back as an integer: nearest, halves to even (the default rounding mode).
    levels_.insert(line_, static_cast<int>(std::nearbyint(level)));
    return true;
}

}  // namespace korvel
