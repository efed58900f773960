/*
 * Matches names against `*` and `?` patterns regardless of letter case, and orders names by a
 * similar rule. The constructor folds the pattern once and picks a kind; matching then accepts
 * everything, compares only the tail, or runs the general glob. A pattern in plain ASCII is
 * compared with the name's bytes as they stand, while any other has the name case folded by Qt on
 * each call.
 */
#include "platform/desktop/wildcard_pattern.h"

#include "framework/text/utf8_text.h"

#include <algorithm>

namespace korvel {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Length of the UTF-8 sequence starting at `c` (1 for stray bytes, so a bad name still walks).
std::size_t utf8Length(unsigned char c)
{
    if (c < 0xC0)
        return 1;
    if (c < 0xE0)
        return 2;
    if (c < 0xF0)
        return 3;
    return 4;
}

// Iterative glob with one backtrack point: linear in practice, no recursion on long names.
// Both sides are compared after `fold`; `?` takes one whole UTF-8 character.
template <typename Fold>
bool globMatch(std::string_view pattern, std::string_view name, Fold fold)
{
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches nothing; starP and starN record where to resume if that
            // fails.
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            // A sequence cut short by the end of the name claims more bytes than are left.
            n += std::min(utf8Length(static_cast<unsigned char>(name[n])), name.size() - n);
        } else if (p < pattern.size() && fold(pattern[p]) == fold(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // The last star takes one more character and the rest is tried again: `*ab` on `aab`
            // fails at the second `a`, then matches from there.
            p = starP;
            starN += utf8Length(static_cast<unsigned char>(name[starN]));
            n = std::min(starN, name.size());
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

WildcardPattern::WildcardPattern(const QString &pattern) : pattern_(pattern)
{
    QString effective = pattern;
    // Taken as `*`, so names without a dot match too.
    if (effective == QLatin1String("*.*"))
        effective = QStringLiteral("*");
    const QByteArray utf8 = effective.toUtf8();
    folded_.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::transform(folded_.begin(), folded_.end(), folded_.begin(), lowerAscii);
    asciiOnly_ = isAscii(folded_);
    caseFolded_ = effective.toCaseFolded();

    const bool restHasWildcards =
        folded_.size() > 1 && folded_.find_first_of("*?", 1) != std::string::npos;
    if (folded_ == "*")
        kind_ = Kind::Everything;
    else if (asciiOnly_ && !folded_.empty() && folded_[0] == '*' && !restHasWildcards)
        kind_ = Kind::Suffix;  // "*.mp3": the common case of the media search, kept cheap
    else
        kind_ = Kind::General;
}

bool WildcardPattern::matches(std::string_view name) const
{
    switch (kind_) {
    case Kind::Everything:
        return true;
    case Kind::Suffix: {
        // The length without the star: for `*.mp3` it is 4, and `song.MP3` matches on its last
        // four bytes.
        const std::size_t len = folded_.size() - 1;
        if (name.size() < len)
            return false;
        const char *tail = name.data() + name.size() - len;
        for (std::size_t i = 0; i < len; ++i) {
            if (lowerAscii(tail[i]) != folded_[i + 1])
                return false;
        }
        return true;
    }
    case Kind::General:
        break;
    }
    if (asciiOnly_)
        return globMatch(folded_, name, lowerAscii);
    // Letters beyond ASCII: fold both sides the way Qt does and compare as UTF-8.
    const QByteArray n =
        utf8Text(QByteArrayView(name.data(), static_cast<qsizetype>(name.size()))).toCaseFolded().toUtf8();
    const QByteArray p = caseFolded_.toUtf8();
    return globMatch(std::string_view(p.constData(), static_cast<std::size_t>(p.size())),
                     std::string_view(n.constData(), static_cast<std::size_t>(n.size())),
                     [](char c) { return c; });
}

bool WildcardPattern::matches(const QString &name) const
{
    const QByteArray utf8 = name.toUtf8();
    return matches(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

bool nameOrderLess(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = lowerAscii(a[i]);
        const char y = lowerAscii(b[i]);
        // Compared unsigned, since a signed char would put bytes above 0x7F before ASCII.
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names differing only in ASCII case fall back to their raw bytes, `A` before `a`, so the
    // result doesn't depend on listing order.
    return a < b;
}

}  // namespace korvel
