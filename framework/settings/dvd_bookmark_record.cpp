/*
 * Turns a DVD bookmark into one group of settings and reads it back, using the same slot key in
 * three sections. The rotation passed in supplies only the counter entry; reading does not consult
 * the counter, so the caller chooses the slot.
 */
#include "framework/settings/dvd_bookmark_record.h"

namespace korvel {

namespace {

const QString TimeSection = QStringLiteral("dvdfm");
const QString TitleSection = QStringLiteral("dvdbt");
const QString ChapterSection = QStringLiteral("dvdzj");
const QString Zero = QStringLiteral("0");

QString application()
{
    return QString::fromLatin1(DvdBookmarkApplication);
}

int positiveNumber(const QString &text)
{
    const std::optional<long long> n = parseBookmarkCounter(text);
    // The range is checked before narrowing to int: "999" gives 999, while "1000", "-3" and "3a"
    // give 0.
    return n && *n > 0 && *n < 1000 ? int(*n) : 0;
}

}  // namespace

QList<SettingValue> dvdBookmarkValues(int slot, const DvdBookmarkRecord &record, const BookmarkRotation &rotation)
{
    const QString app = application();
    const QString key = bookmarkSlotKey(slot);
    return {
        {app, TimeSection, key, record.timeText},
        {app, TitleSection, key, QString::number(record.title)},
        {app, ChapterSection, key, QString::number(record.chapter)},
        rotation.counterValue(slot),
    };
}

DvdBookmarkRecord readDvdBookmark(const SettingsStore &store, int slot)
{
    const QString app = application();
    const QString key = bookmarkSlotKey(slot);
    DvdBookmarkRecord r;
    r.timeText = store.read(app, TimeSection, key, Zero);
    r.title = positiveNumber(store.read(app, TitleSection, key, Zero));
    r.chapter = positiveNumber(store.read(app, ChapterSection, key, Zero));
    return r;
}

QString dvdBookmarkCaption(int slot, const QString &timeText)
{
    // The time text is appended after arg() has run, so a "%1" inside it is not taken for a
    // placeholder.
    return QStringLiteral("书签 - %1 :").arg(slot) + timeText;
}

}  // namespace korvel
