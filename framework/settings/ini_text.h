#pragma once
// Escaping of keys and values in the INI dialect QSettings reads and writes, so a file written
// here reads the same through QSettings and the other way round.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace korvel {

// "s/qzs" -> "s\qzs"; anything but ASCII letters, digits, '_', '-', '.' becomes %XX or %UXXXX.
QByteArray escapeIniKey(QStringView key);
QString unescapeIniKey(QByteArrayView raw);

// A string value as it follows '=': quoted when it holds ';' ',' '=' or edge spaces, control
// characters, U+FEFF and '"' '\' escaped, other text as UTF-8, a leading '@' doubled.
QByteArray escapeIniValue(const QString &value);
// The reverse. Unlike QSettings, an unquoted ',' is kept as text rather than splitting a list.
QString unescapeIniValue(QByteArrayView raw);

}  // namespace korvel
