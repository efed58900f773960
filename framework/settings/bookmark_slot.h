#pragma once
// Bookmark slots of both programs: ten slots filled in turn, the eleventh bookmark overwriting
// slot 1. The section "shuqian", key "qz" holds the number of the slot written last ("0": none).
#include <QString>

namespace korvel {

class SettingsStore;

// The slot (1 to 10) after the stored one; "10" wraps to 1. A value that is not a whole number
// from 0 to 10 (only an outside edit makes one) counts as "0", so the slot is always valid.
int nextBookmarkSlot(const QString &lastSlot);
// Reads "qz" of the application's "shuqian" section. Writing the slot back is the caller's.
int nextBookmarkSlot(const SettingsStore &store, const QString &application);

// "qz1" ... "qz10": the key of slot n in the per-slot sections.
QString bookmarkSlotKey(int slot);

}  // namespace korvel
