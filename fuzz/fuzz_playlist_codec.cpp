// Play-list files from anywhere: any bytes decode without fault, and what decoded writes back
// and reads again as the same entries.
#include "framework/playlist/playlist_codec.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>

using korvel::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList entries = korvel::decodePlaylist(bytes);
    for (const QString &entry : entries)
        check(!entry.contains(u'\r') && !entry.contains(u'\n'), "a decoded entry holds a line break");

    QStringList skipped;
    const QByteArray written = korvel::encodePlaylist(entries, &skipped);
    check(skipped.isEmpty(), "the encoder skipped a decoded entry");
    check(written.endsWith("\r\n"), "the encoded list does not end with CR LF");

    // The reader drops a leading byte-order mark and the encoder writes none, so a first entry
    // that starts with U+FEFF comes back without it; every other entry comes back as it was.
    QStringList expected = entries;
    if (!expected.isEmpty() && expected.constFirst().startsWith(QChar(0xFEFF)))
        expected.first().remove(0, 1);
    check(korvel::decodePlaylist(written) == expected, "encode then decode changed the entries");
    return 0;
}
