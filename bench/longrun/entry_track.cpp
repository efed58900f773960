/*
 * Turns a series of sightings into stays and counts: a sighting of a different entry closes the
 * stay before it, and the gap between the two gives the entries that went by unseen. Times must
 * not run backwards, and finish() comes last, since the open stay is not measured before it.
 */
#include "entry_track.h"

#include <algorithm>

namespace longrun {

void EntryTrack::observe(int entry, double t)
{
    const int n = static_cast<int>(seen_.size());
    // A sighting of nothing leaves the stay running, so a short gap does not split it.
    if (entry < 0 || entry >= n || entry == current_)
        return;
    if (current_ >= 0) {
        closeStay(t);
        if (entry < current_) {
            // Round the end of the list and back to its start.
            if (++passes_ == 1)
                firstPassEnd_ = t;
            // With 5 entries, going from 3 to 1 passes over 4, then 0.
            passOver(current_ + 1, n);
            passOver(0, entry);
        } else {
            passOver(current_ + 1, entry);
        }
    }
    changes_.emplace_back(t, entry);
    seen_[static_cast<size_t>(entry)] = true;
    ++played_;
    current_ = entry;
    since_ = t;
}

void EntryTrack::passOver(int from, int to)
{
    for (int e = from; e < to; ++e)
        passedOverEntries_.push_back(e);
}

void EntryTrack::finish(double t)
{
    if (current_ >= 0)
        closeStay(t);
}

void EntryTrack::closeStay(double t)
{
    if (t - since_ > longestStay_) {
        longestStay_ = t - since_;
        longestStayEntry_ = current_;
        longestStayStart_ = since_;
    }
}

int EntryTrack::distinctSeen() const
{
    return static_cast<int>(std::count(seen_.begin(), seen_.end(), true));
}

}  // namespace longrun
