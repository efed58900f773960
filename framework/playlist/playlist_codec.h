#pragma once
// Play-list files (".plf"): one path per line, each line ended by CR LF, then one empty line.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvel {

// UTF-8 text, each entry followed by CR LF, then an empty line ("a", "b" -> "a\r\nb\r\n\r\n").
// An entry holding CR or LF would read back as several entries: it is left out and, when skipped
// is given, listed there (skipped is cleared first).
QByteArray encodePlaylist(const QStringList &entries, QStringList *skipped = nullptr);

// Every line of the text, UTF-8 (a leading BOM is dropped) or, when the bytes are not valid
// UTF-8, GB18030 (lists written on Chinese Windows). Lines end at CR LF, a lone CR or a lone LF;
// the one empty line the encoder writes after the entries is dropped, so a list made elsewhere
// keeps its last entry whether or not that line has a break after it.
QStringList decodePlaylist(const QByteArray &bytes);

// Replaces the file at once or not at all. On failure returns false and, when error is given,
// gives the system's reason.
bool savePlaylistFile(const QString &path, const QStringList &entries, QString *error = nullptr,
                      QStringList *skipped = nullptr);

// nullopt when the file is missing or cannot be read: the caller keeps the list it has.
std::optional<QStringList> loadPlaylistFile(const QString &path);

}  // namespace korvel
