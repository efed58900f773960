// The wildcard matcher of disc listings, against a plain dynamic-programming matcher over
// whole characters, and the listing's name order as a strict weak order.
#include "platform/desktop/wildcard_pattern.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using korvel::fuzz::check;

namespace {

// Not QString::fromUtf8: it drops a leading U+FEFF, and a file name may start with one.
QString fromUtf8(const std::string &s)
{
    // ConvertInitialBom keeps a leading U+FEFF in the text. Stateless makes a sequence cut off at
    // the end an error at once, since no later call will complete it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
}

// Malformed bytes decode to U+FFFD, which encodes differently from what came in: a lone 0xFF comes
// back as the three bytes EF BF BD, so the round trip fails.
bool validUtf8(const std::string &s)
{
    return fromUtf8(s).toUtf8() == QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

bool ascii(const std::string &s)
{
    // Without the cast, a signed char holding 0xC3 would be -61 and pass as ASCII.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Works on UCS-4 so that a character outside the BMP is one element and takes one '?', not two as
// its surrogate pair would.
QList<uint> asciiLowered(const QString &s)
{
    QList<uint> out = s.toUcs4();
    for (uint &c : out)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    return out;
}

// Table of "pattern[0, i) matches name[0, j)", one character at a time.
bool reference(const QList<uint> &p, const QList<uint> &n)
{
    const qsizetype P = p.size(), N = n.size();
    // Cells start at 0, so a mismatch needs no write. The extra row and column stand for the empty
    // pattern and the empty name.
    std::vector<std::vector<char>> m(static_cast<std::size_t>(P + 1), std::vector<char>(static_cast<std::size_t>(N + 1), 0));
    m[0][0] = 1;
    for (qsizetype i = 1; i <= P; ++i) {
        const auto I = static_cast<std::size_t>(i);
        // An empty name matches just those pattern prefixes made wholly of stars.
        m[I][0] = p[i - 1] == '*' && m[I - 1][0];
        for (qsizetype j = 1; j <= N; ++j) {
            const auto J = static_cast<std::size_t>(j);
            // The star takes nothing (row above) or one more character (cell to the left). For
            // "a*" against "abc", the match at "a" spreads right to "ab" and "abc".
            if (p[i - 1] == '*')
                m[I][J] = m[I - 1][J] || m[I][J - 1];
            else if (p[i - 1] == '?' || p[i - 1] == n[j - 1])
                m[I][J] = m[I - 1][J - 1];
        }
    }
    return m[static_cast<std::size_t>(P)][static_cast<std::size_t>(N)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string pattern = in.ConsumeRandomLengthString(40);
    const std::string name = in.ConsumeRandomLengthString(80);
    const std::string third = in.ConsumeRemainingBytesAsString();

    const QString qpattern = fromUtf8(pattern);
    const korvel::WildcardPattern wildcard(qpattern);
    const bool matched = wildcard.matches(std::string_view(name));

    // Checked before the UTF-8 test, because these patterns must accept names of arbitrary bytes
    // too.
    if (qpattern == QLatin1String("*") || qpattern == QLatin1String("*.*"))
        check(matched, "an everything pattern refused a name");
    // Decoding malformed bytes loses information, so the reference could not judge such names.
    if (validUtf8(pattern) && validUtf8(name)) {
        const QString qname = fromUtf8(name);
        check(wildcard.matches(qname) == matched, "the text and UTF-8 forms of a name disagree");
        // "*.*" also has to match names without a dot, which the reference, taking the dot
        // literally, would refuse.
        const QString effective = qpattern == QLatin1String("*.*") ? QStringLiteral("*") : qpattern;
        // An ASCII pattern lowers ASCII letters only; any other is folded fully on both sides.
        const bool expected = ascii(pattern) ? reference(asciiLowered(effective), asciiLowered(qname))
                                             : reference(effective.toCaseFolded().toUcs4(), qname.toCaseFolded().toUcs4());
        check(matched == expected, "the matcher and the reference disagree");
    }

    const std::string_view a(pattern), b(name), c(third);
    check(!korvel::nameOrderLess(a, a), "name order is not irreflexive");
    check(!(korvel::nameOrderLess(a, b) && korvel::nameOrderLess(b, a)), "name order is not asymmetric");
    if (korvel::nameOrderLess(a, b) && korvel::nameOrderLess(b, c))
        check(korvel::nameOrderLess(a, c), "name order is not transitive");
    // Stronger than a strict weak order: a tie is allowed just for identical bytes, so names
    // differing in case alone must still be ranked.
    if (!korvel::nameOrderLess(a, b) && !korvel::nameOrderLess(b, a))
        check(a == b, "two different names rank equal");
    return 0;
}
