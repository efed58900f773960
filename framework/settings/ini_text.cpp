/*
 * Converts setting keys and values between program text and the bytes of an INI line. Keys use
 * percent escapes with a backslash as level separator; values use backslash escapes and optional
 * quotes. Values carry a second layer, the '@' marker: writing applies it before escaping, so
 * reading must remove it after unescaping. The functions share no state and report no errors;
 * malformed input still yields some text.
 */
#include "framework/settings/ini_text.h"

#include "framework/text/utf8_text.h"

namespace korvel {

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The -1 tells unescapeIniKey() that an escape is malformed; unescapeIniValue() calls this only
// after isHexDigit() has accepted the character.
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool isPlainKeyChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_' || c == u'-' || c == u'.';
}

// Pads with leading zeros to a fixed width, because unescapeIniKey() reads exactly two or four
// digits: a comma becomes "2C", a tab "09".
void appendHexUpper(QByteArray &out, unsigned value, int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

// Returns 0 when there is no short escape. escapeIniValue() deals with U+0000 before it asks.
char namedEscape(char16_t c)
{
    switch (c) {
    case u'\a': return 'a';
    case u'\b': return 'b';
    case u'\f': return 'f';
    case u'\n': return 'n';
    case u'\r': return 'r';
    case u'\t': return 't';
    case u'\v': return 'v';
    case u'"': return '"';
    case u'\\': return '\\';
    default: return 0;
    }
}

// The escapes QSettings understands after a backslash, other than \x and octal.
char16_t namedUnescape(char c)
{
    switch (c) {
    case 'a': return u'\a';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'v': return u'\v';
    case '"': return u'"';
    case '?': return u'?';
    case '\'': return u'\'';
    case '\\': return u'\\';
    default: return 0;
    }
}

// QSettings marks typed values with a leading '@'; plain strings that start with one are doubled.
QString fromTypedText(const QString &text)
{
    if (!text.startsWith(u'@'))
        return text;
    // Must come before the wrapper tests: "@@String(x)" is the plain text "@String(x)", not a
    // wrapped "x".
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    if (text.endsWith(u')')) {
        // The prefix takes 8 characters and the ")" one more: "@String(ab)" has 11, so mid(8, 2)
        // gives "ab".
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.mid(11, text.size() - 12);
    }
    // Other markers, such as "@Variant(...)", come back as they are stored.
    return text;
}

}  // namespace

QByteArray escapeIniKey(QStringView key)
{
    QByteArray out;
    out.reserve(key.size() * 3 / 2);
    for (QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if (isPlainKeyChar(c)) {
            out += char(c);
        } else if (c <= 0xFF) {
            // The number is the UTF-16 unit, not a UTF-8 byte: U+00E9 becomes %E9 and U+4E66
            // becomes %U4E66. A character outside the basic plane becomes two %U escapes, one for
            // each surrogate.
            out += '%';
            appendHexUpper(out, c, 2);
        } else {
            out += "%U";
            appendHexUpper(out, c, 4);
        }
    }
    return out;
}

QString unescapeIniKey(QByteArrayView raw)
{
    const QString text = QString::fromUtf8(raw);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c == u'%' && i + 1 < text.size()) {
            // Only a capital 'U' selects the four-digit form; it is no hex digit, so the two forms
            // cannot be confused.
            const bool wide = text.at(i + 1) == u'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const int digits = wide ? 4 : 2;
            if (first + digits <= text.size()) {
                unsigned value = 0;
                bool ok = true;
                for (int d = 0; d < digits && ok; ++d) {
                    const int h = hexValue(text.at(first + d).unicode());
                    ok = h >= 0;
                    value = value * 16 + unsigned(h);
                }
                if (ok) {
                    out += QChar(char16_t(value));
                    i = first + digits;
                    continue;
                }
            }
        }
        // A '%' without enough valid digits lands here too and stays as text, with reading resumed
        // right after it: "%4G" remains "%4G".
        out += QChar(c);
        ++i;
    }
    return out;
}

QByteArray escapeIniValue(const QString &value)
{
    QString text = value;
    // The wrapper's own '@' must stay single, hence the else below: doubled, it would make
    // fromTypedText() return the wrapper as part of the text.
    if (text.contains(QChar::Null))
        text = QLatin1String("@String(") + text + u')';
    else if (text.startsWith(u'@'))
        text.prepend(u'@');

    QByteArray out;
    out.reserve(text.size() * 3 / 2);
    QString plain;  // collected so surrogate pairs reach the UTF-8 encoder together
    const auto flushPlain = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    bool needsQuotes = false;
    bool escapeNextIfHex = false;  // a reader would swallow a hex digit into the previous \x
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        // Unquoted, ';' would start a comment and ',' would make QSettings split the value into a
        // list.
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // The flag stays set here, since the output again ends in a \x escape: U+0001 followed by
        // "ab" becomes \x1\x61\x62.
        if (escapeNextIfHex && isHexDigit(c)) {
            flushPlain();
            out += "\\x" + QByteArray::number(unsigned(c), 16);
            continue;
        }
        escapeNextIfHex = false;
        if (c == 0) {
            flushPlain();
            out += "\\0";
            escapeNextIfHex = true;
        } else if (const char named = namedEscape(c)) {
            flushPlain();
            out += '\\';
            out += named;
        } else if (c <= 0x1F || c == 0xFEFF) {
            // U+FEFF too: QSettings drops one that starts a run of text (the value, or what
            // follows an escape or a quote).
            flushPlain();
            out += "\\x" + QByteArray::number(unsigned(c), 16);
            escapeNextIfHex = true;
        } else {
            plain += qc;
        }
    }
    flushPlain();
    // Readers trim bare blanks at the edges. Only spaces need the test, as a tab has already
    // become \t. Quotes within the text are escaped by now, so the added pair is the only bare
    // one.
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) {
        out.prepend('"');
        out += '"';
    }
    return out;
}

QString unescapeIniValue(QByteArrayView raw)
{
    const qsizetype n = raw.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && (raw.at(i) == ' ' || raw.at(i) == '\t'))
            ++i;
    };
    skipBlanks();

    QString out;
    QByteArray run;  // undecoded UTF-8 bytes between escapes
    const auto flushRun = [&] {
        out += utf8Text(run);
        run.clear();
    };
    bool inQuotes = false;
    bool quoted = false;
    qsizetype chopLimit = 0;  // trailing blanks after this point are layout, not text
    while (i < n) {
        const char ch = raw.at(i);
        if (ch == '\\') {
            // Pending bytes must be decoded before the escape adds its character, or the text
            // would come out of order.
            flushRun();
            // A lone backslash at the end adds nothing.
            if (++i >= n)
                break;
            const char e = raw.at(i++);
            if (const char16_t named = namedUnescape(e)) {
                out += QChar(named);
            } else if (e == 'x') {
                if (i < n && isHexDigit(uchar(raw.at(i)))) {
                    char16_t v = 0;
                    // Takes every hex digit that follows and keeps the low 16 bits: \x12345 gives
                    // U+2345. This greed is why escapeIniValue() escapes a hex digit after \x.
                    while (i < n && isHexDigit(uchar(raw.at(i))))
                        v = char16_t(v * 16 + hexValue(uchar(raw.at(i++))));
                    out += QChar(v);
                }
            } else if (e >= '0' && e <= '7') {
                char16_t v = char16_t(e - '0');
                // The number of octal digits is not limited either: \101 gives 1, 8, then 65, the
                // letter "A".
                while (i < n && raw.at(i) >= '0' && raw.at(i) <= '7')
                    v = char16_t(v * 8 + (raw.at(i++) - '0'));
                out += QChar(v);
            }
            // Any other escaped character is dropped, as QSettings does.
            chopLimit = out.size();
        } else if (ch == '"') {
            flushRun();
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                // Blanks after a closing quote are layout, so "a" "b" reads as ab.
                skipBlanks();
                chopLimit = out.size();
            }
        } else {
            run += ch;
            ++i;
        }
    }
    flushRun();
    if (!quoted) {
        qsizetype end = out.size();
        // Stopping at chopLimit keeps a blank that came from an escape: a\x20 followed by two
        // spaces keeps the escaped space and loses the other two. A value with any quotes is not
        // trimmed here.
        while (end > chopLimit && (out.at(end - 1) == u' ' || out.at(end - 1) == u'\t'))
            --end;
        out.truncate(end);
    }
    return fromTypedText(out);
}

}  // namespace korvel
