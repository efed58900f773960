#pragma once
// Bookmark slots of both programs: ten slots filled in turn, the eleventh bookmark overwriting
// slot 1. The section "shuqian", key "qz" holds the number of the slot written last ("0": none).
#include "framework/settings/settings_store.h"

#include <QString>
#include <optional>

namespace korvel {

// The slot after `counter`: 1 to 10, "10" wrapping to 1; 0 for a counter outside 0 to 10.
int bookmarkSlotAfter(long long counter);

// "qz1" ... "qz10": the key of slot n in the per-slot sections.
QString bookmarkSlotKey(int slot);

// The counter read as a strict decimal integer: an optional "-" and digits, nothing else (no
// blanks, no "+", no trailing letters). A number too long for the type reads as the largest
// one of its sign, which is out of range all the same.
std::optional<long long> parseBookmarkCounter(const QString &text);

// The rotation where the counter's text decides: a number from 0 to 10 gives the slot after it;
// any other number gives no slot, so nothing is written; text that is no number counts as the
// slot this rotation wrote last in the run (none before the first).
class BookmarkRotation {
public:
    explicit BookmarkRotation(QString application) : application_(std::move(application)) {}

    // The slot the next bookmark goes to, 0 for none.
    int nextSlot(const SettingsStore &store) const;
    // The counter's value naming `slot`, to be written with the slot's own values.
    SettingValue counterValue(int slot) const;
    // The slot just written, for a counter that later reads as no number.
    void written(int slot) { last_ = slot; }

private:
    QString application_;
    int last_ = 0;
};

}  // namespace korvel
