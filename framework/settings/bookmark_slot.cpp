/*
 * Works out the slot for the next bookmark from the stored counter and builds the entry that moves
 * the counter on. Nothing here writes to the store, and nextSlot() leaves last_ alone, so the
 * rotation advances only through the caller.
 */
#include "framework/settings/bookmark_slot.h"

#include <limits>

namespace korvel {

namespace {

const QString CounterSection = QStringLiteral("shuqian");
const QString CounterKey = QStringLiteral("qz");
const QString NoSlot = QStringLiteral("0");

}  // namespace

int bookmarkSlotAfter(long long counter)
{
    if (counter < 0 || counter > 10)
        return 0;
    return counter == 10 ? 1 : int(counter) + 1;
}

QString bookmarkSlotKey(int slot)
{
    return QStringLiteral("qz") + QString::number(slot);
}

std::optional<long long> parseBookmarkCounter(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype first = negative ? 1 : 0;
    if (text.size() == first)
        return std::nullopt;
    long long value = 0;
    constexpr long long Largest = std::numeric_limits<long long>::max();
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // The limit is tested before multiplying, so the product cannot overflow. Once at Largest
        // the value stays there whatever digits follow, and its negation still fits.
        value = value > (Largest - digit) / 10 ? Largest : value * 10 + digit;
    }
    return negative ? -value : value;
}

int BookmarkRotation::nextSlot(const SettingsStore &store) const
{
    const std::optional<long long> counter = parseBookmarkCounter(store.read(application_, CounterSection, CounterKey, NoSlot));
    // With an unparsable counter, last_ = 4 gives slot 5 and the initial 0 gives slot 1.
    return bookmarkSlotAfter(counter ? *counter : last_);
}

SettingValue BookmarkRotation::counterValue(int slot) const
{
    return {application_, CounterSection, CounterKey, QString::number(slot)};
}

}  // namespace korvel
