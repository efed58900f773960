#pragma once
// The "prev" rule of a CD audio device: the first "prev" goes to the start of the current track,
// and each further one within three seconds of the one before goes one track further back, never
// before track 1. The caller passes its own monotonic clock, so a test clock serves as well.
#include "framework/components/cd_disc_geometry.h"

#include <optional>

namespace korvel {

class CdPrevRule {
public:
    static constexpr qint64 RepeatMs = 3000;

    // A "prev" at `nowMs` with the disc at `positionMs`: the position to go to.
    qint64 press(const CdDiscGeometry &disc, qint64 positionMs, qint64 nowMs);
    // Any other move (a new disc, "next", a position set by hand) starts the rule afresh.
    void reset() { lastAt_.reset(); }

private:
    std::optional<qint64> lastAt_;
    int lastTrack_ = 0;
};

}  // namespace korvel
