/*
 * Turns a bookmark into setting values and back. bookmarkValues() only builds the list, which the
 * caller has to store; readBookmark() fetches path, position and time text under the same slot
 * key. Positions pass through text both ways, and slot 10 alone holds whole seconds.
 */
#include "framework/settings/bookmark_record.h"

#include <QLocale>
#include <cmath>

namespace korvel {

namespace {

const QString Zero = QStringLiteral("0");

QString application()
{
    return QString::fromLatin1(PlayerBookmarkApplication);
}

// Half to even, whatever the floating-point rounding mode of the thread happens to be.
double roundHalfToEven(double v)
{
    // 2.5 halves to 1.25, rounds to 1 and doubles to 2; 3.5 halves to 1.75 and ends at 4.
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return 2.0 * std::round(v / 2.0);
    return std::round(v);
}

}  // namespace

QString bookmarkPositionText(int slot, double seconds)
{
    // Infinity or NaN would be written as a word that parseBookmarkPosition() reads as 0 anyway.
    if (!std::isfinite(seconds))
        seconds = 0;
    if (slot == 10)
        seconds = roundHalfToEven(seconds);
    // QString::number never follows the user's locale.
    return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
}

double parseBookmarkPosition(int slot, const QString &text)
{
    QString t = text.trimmed();
    // Accepts a decimal comma, so "12,5" reads as 12.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // Rounded on reading too, so slot 10 gives whole seconds even from text with a fraction.
    return slot == 10 ? roundHalfToEven(v) : v;
}

QString bookmarkFileNamePart(const QString &path)
{
    // Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole text is kept.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString bookmarkMenuCaption(const QString &fileNamePart, const QString &timeText)
{
    return fileNamePart + QStringLiteral("  ") + timeText;
}

QList<SettingValue> bookmarkValues(int slot, const BookmarkRecord &record)
{
    const QString app = application();
    const QString key = bookmarkSlotKey(slot);
    // The last value does not use the slot's key: all slots share it, so storing another bookmark
    // replaces the slot number there.
    return {
        {app, QStringLiteral("pfm"), key, record.path},
        {app, QStringLiteral("didian"), key, bookmarkPositionText(slot, record.position)},
        {app, QStringLiteral("tim"), key, record.timeText},
        {app, QStringLiteral("file"), key, bookmarkFileNamePart(record.path)},
        {app, QStringLiteral("shuqian"), QStringLiteral("qz"), QString::number(slot)},
    };
}

BookmarkRecord readBookmark(const SettingsStore &store, int slot)
{
    const QString app = application();
    const QString key = bookmarkSlotKey(slot);
    BookmarkRecord r;
    r.path = store.read(app, QStringLiteral("pfm"), key, Zero);
    r.position = parseBookmarkPosition(slot, store.read(app, QStringLiteral("didian"), key, Zero));
    r.timeText = store.read(app, QStringLiteral("tim"), key, Zero);
    return r;
}

QString readBookmarkFileNamePart(const SettingsStore &store, int slot)
{
    return store.read(application(), QStringLiteral("file"), bookmarkSlotKey(slot), Zero);
}

}  // namespace korvel
