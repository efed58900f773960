#pragma once
// What one DVD bookmark slot holds in the store, under application "dvd", key "qzn" of three
// sections: "dvdfm" the navigator's elapsed-time text ("0" while the slot was never written),
// "dvdbt" the title and "dvdzj" the chapter it was taken in (decimal; "0" when not known, as
// for a slot written by an older version, which then seeks by time alone).
#include "framework/settings/bookmark_slot.h"
#include "framework/settings/settings_store.h"

#include <QList>
#include <QString>

namespace korvel {

inline constexpr char DvdBookmarkApplication[] = "dvd";

struct DvdBookmarkRecord {
    QString timeText = QStringLiteral("0");
    int title = 0;
    int chapter = 0;

    bool empty() const { return timeText == QLatin1String("0"); }
};

// Slot n's three values followed by the counter naming n, as one group for a single write.
QList<SettingValue> dvdBookmarkValues(int slot, const DvdBookmarkRecord &record, const BookmarkRotation &rotation);

// Slot n as stored. A title or chapter that is not a plain positive decimal number reads as 0.
DvdBookmarkRecord readDvdBookmark(const SettingsStore &store, int slot);

// The menu caption of slot n: "书签 - n :" followed directly by the time text (plain text; the
// menu shows an "&" as it is).
QString dvdBookmarkCaption(int slot, const QString &timeText);

}  // namespace korvel
