#pragma once
// What one bookmark slot of the player holds in the store, and the text forms of its values.
// Slot n lives under application "sqs", key "qzn" of the sections "pfm" (full path), "didian"
// (position in seconds), "tim" (elapsed-time text, "0" while the slot was never written) and
// "file" (the file name part of the path, for the menu caption).
#include "framework/settings/bookmark_slot.h"
#include "framework/settings/settings_store.h"

#include <QList>
#include <QString>

namespace korvel {

inline constexpr char PlayerBookmarkApplication[] = "sqs";

struct BookmarkRecord {
    QString path;
    double position = 0;  // seconds
    QString timeText;
};

// "didian" text: C-locale shortest round-trip form, so a file written under one number format
// reads back under any other. Slot 10 keeps whole seconds, a half going to the even neighbour.
QString bookmarkPositionText(int slot, double seconds);
// Reads "." or "," as the decimal mark; slot 10 reads as whole seconds. Text that is no finite
// number reads as 0, the slot's default.
double parseBookmarkPosition(int slot, const QString &text);

// The text after the last "/" (the whole text when it has none).
QString bookmarkFileNamePart(const QString &path);
// The menu caption "file  time", as plain text (the bookmark menu shows an "&" as itself).
QString bookmarkMenuCaption(const QString &fileNamePart, const QString &timeText);

// Slot n's four values followed by the counter set to n, as one group for a single write: a
// crash never leaves a slot half written or a counter naming a slot that was not.
QList<SettingValue> bookmarkValues(int slot, const BookmarkRecord &record);

// Slot n as stored; absent values read as their default "0".
BookmarkRecord readBookmark(const SettingsStore &store, int slot);
// Slot n's "file" value (for the caption at start-up).
QString readBookmarkFileNamePart(const SettingsStore &store, int slot);

}  // namespace korvel
