/*
 * Remembers the track and time of the last press, so presses at 0, 2000 and 4000 ms from track 5
 * give tracks 5, 4 and 3.
 */
#include "framework/components/cd_prev_rule.h"

#include <algorithm>

namespace korvel {

qint64 CdPrevRule::press(const CdDiscGeometry &disc, qint64 positionMs, qint64 nowMs)
{
    int target = disc.trackAt(positionMs);
    if (lastAt_ && nowMs - *lastAt_ < RepeatMs)
        target = std::max(1, lastTrack_ - 1);
    lastAt_ = nowMs;
    lastTrack_ = target;
    return disc.startOf(target);
}

}  // namespace korvel
