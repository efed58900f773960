#pragma once
// Follows which play-list entry is playing, as seen from outside every few hundred ms: how many
// entries started, how often the list came round to its start, entries it passed over and the
// longest stay on one entry (a list that stopped advancing shows there).
#include <cstddef>
#include <utility>
#include <vector>

namespace longrun {

class EntryTrack {
public:
    explicit EntryTrack(int entries) : seen_(static_cast<size_t>(entries), false) {}

    // The entry seen playing at second t; -1 for none or one not in the list.
    void observe(int entry, double t);
    // Closes the stay of the entry playing at the end.
    void finish(double t);

    int current() const { return current_; }
    int played() const { return played_; }
    int passes() const { return passes_; }
    double firstPassEnd() const { return firstPassEnd_; }
    int passedOver() const { return static_cast<int>(passedOverEntries_.size()); }
    // Each change as it was seen: when, and the entry that started.
    const std::vector<std::pair<double, int>> &changes() const { return changes_; }
    // Entries jumped over between two changes (the first of them).
    const std::vector<int> &passedOverEntries() const { return passedOverEntries_; }
    int distinctSeen() const;
    double longestStay() const { return longestStay_; }
    int longestStayEntry() const { return longestStayEntry_; }
    double longestStayStart() const { return longestStayStart_; }

private:
    void closeStay(double t);

    void passOver(int from, int to);

    std::vector<bool> seen_;
    std::vector<std::pair<double, int>> changes_;
    std::vector<int> passedOverEntries_;
    int current_ = -1;
    int played_ = 0;
    int passes_ = 0;
    double firstPassEnd_ = -1;
    double since_ = 0;
    double longestStay_ = 0;
    int longestStayEntry_ = -1;
    double longestStayStart_ = 0;
};

}  // namespace longrun
