#include "framework/playlist/playlist_codec.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvel {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool holdsLineBreak(const QString &entry)
{
    return entry.contains(QLatin1Char('\n')) || entry.contains(QLatin1Char('\r'));
}

constexpr bool isCr(char c) { return c == '\r'; }
constexpr bool isCr(QChar c) { return c.unicode() == u'\r'; }
constexpr bool isLf(char c) { return c == '\n'; }
constexpr bool isLf(QChar c) { return c.unicode() == u'\n'; }
template <typename Char> constexpr bool isBreak(Char c) { return isCr(c) || isLf(c); }

// The first CR or LF from p on, or end. memchr rather than a loop: the scan is most of the
// work of reading a long list.
const char *findBreak(const char *p, const char *end)
{
    const auto *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
    const char *stop = lf ? lf : end;
    const auto *cr = static_cast<const char *>(std::memchr(p, '\r', size_t(stop - p)));
    return cr ? cr : stop;
}

const QChar *findBreak(const QChar *p, const QChar *end)
{
    return std::find_if(p, end, [](QChar c) { return isBreak(c); });
}

// Hands each line between p and end to take(first, last) until take says stop. A line ends at
// CR LF, a lone CR or a lone LF; text that ends with a break has no line after it.
template <typename Char, typename Take>
void forEachLine(const Char *p, const Char *const end, Take take)
{
    while (p != end) {
        const Char *brk = findBreak(p, end);
        if (!take(p, brk) || brk == end)
            return;
        p = brk + 1;
        if (isCr(*brk) && p != end && isLf(*p))
            ++p;
    }
}

// The empty line our encoder writes after the entries.
void dropClosingLine(QStringList &entries)
{
    if (!entries.isEmpty() && entries.constLast().isEmpty())
        entries.removeLast();
}

// nullopt as soon as a line is not valid UTF-8. Decoding line by line spares a copy of the whole
// text: a CR or LF byte never occurs inside a UTF-8 character.
std::optional<QStringList> decodeUtf8(QByteArrayView text)
{
    // The file's BOM is gone already; one at the start of a later line belongs to that entry.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QStringList entries;
    bool valid = true;
    forEachLine(text.begin(), text.end(), [&](const char *first, const char *last) {
        entries.append(utf8.decode(QByteArrayView(first, last)));
        valid = !utf8.hasError();
        return valid;
    });
    if (!valid)
        return std::nullopt;
    dropClosingLine(entries);
    return entries;
}

QStringList decodeGb18030(QByteArrayView text)
{
    QStringDecoder gb18030("GB18030", QStringConverter::Flag::Stateless);
    // Without the ICU codec, UTF-8 with bad bytes as U+FFFD is the best reading left.
    QStringDecoder fallback(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QStringDecoder &decoder = gb18030.isValid() ? gb18030 : fallback;
    // In one piece: ICU carries a cut character over from one call to the next even when told
    // not to. A closing break makes it give out a character cut at the very end as U+FFFD.
    const QByteArray closed = (!text.isEmpty() && !isBreak(text.back())) ? text.toByteArray() + '\n' : QByteArray();
    const QString all = decoder.decode(closed.isEmpty() ? text : QByteArrayView(closed));
    QStringList entries;
    forEachLine(all.cbegin(), all.cend(), [&](const QChar *first, const QChar *last) {
        entries.append(QString(first, last - first));
        return true;
    });
    dropClosingLine(entries);
    return entries;
}

}  // namespace

QByteArray encodePlaylist(const QStringList &entries, QStringList *skipped)
{
    if (skipped)
        skipped->clear();
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    qsizetype room = 2;
    for (const QString &entry : entries)
        room += encoder.requiredSpace(entry.size()) + 2;
    // Encoding straight into one buffer: a list may hold a whole search of all drives.
    QByteArray out(room, Qt::Uninitialized);
    char *end = out.data();
    for (const QString &entry : entries) {
        if (holdsLineBreak(entry)) {
            if (skipped)
                skipped->append(entry);
            continue;
        }
        end = encoder.appendToBuffer(end, entry);
        *end++ = '\r';
        *end++ = '\n';
    }
    *end++ = '\r';
    *end++ = '\n';
    out.truncate(end - out.constData());
    return out;
}

QStringList decodePlaylist(const QByteArray &bytes)
{
    QByteArrayView text(bytes);
    if (text.startsWith(kUtf8Bom))
        text = text.sliced(sizeof kUtf8Bom - 1);
    if (std::optional<QStringList> entries = decodeUtf8(text))
        return *std::move(entries);
    return decodeGb18030(text);
}

namespace {

// A short write (disk full) comes back without a reason; writing on until the system refuses gives
// the error its text.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

}  // namespace

bool savePlaylistFile(const QString &path, const QStringList &entries, QString *error,
                      QStringList *skipped)
{
    const QByteArray bytes = encodePlaylist(entries, skipped);
    // Until commit() the bytes go to a temporary file beside the target; a failed write or commit
    // removes it, so the old list (or no file) stays.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, bytes) && file.commit()) {
        if (error)
            error->clear();
        return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

std::optional<QStringList> loadPlaylistFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodePlaylist(bytes);
}

}  // namespace korvel
