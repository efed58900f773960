#include "framework/settings/ini_document.h"

#include "framework/settings/ini_text.h"

#include <QStringDecoder>

namespace korvel {

namespace {

// QSettings never writes raw control characters or anything but UTF-8, so such a line is damage.
bool isCleanLine(QByteArrayView line)
{
    bool ascii = true;
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t')
            return false;
        ascii = ascii && u < 0x80;
    }
    if (ascii)
        return true;  // most lines; spares them the decoder
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(line);
    Q_UNUSED(decoded);
    return !utf8.hasError();
}

struct KeyLine {
    qsizetype equals = -1;  // first '=' outside quotes
    qsizetype end = 0;      // a ';' outside quotes starts a comment
};

KeyLine scanKeyLine(QByteArrayView line)
{
    KeyLine result;
    bool inQuotes = false;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '\\') {
            ++i;  // the escaped byte never ends the line or splits it
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '=' && !inQuotes && result.equals < 0) {
            result.equals = i;
        } else if (c == ';' && !inQuotes) {
            break;
        }
    }
    result.end = qMin(i, line.size());
    return result;
}

// "[morvan]" -> "morvan/"; [General] holds keys without a section, [%General] the one named so.
QString sectionPrefix(QByteArrayView name)
{
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return {};
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + u'/';
    return unescapeIniKey(name) + u'/';
}

// A path with an empty part (from a header "[]" or a key "\x" in [General]) is one no lookup
// finds, ours or QSettings'. Kept, serialize() would write it back as the key of that name and
// override the value there.
bool isReachablePath(const QString &path)
{
    return !path.isEmpty() && !path.startsWith(u'/') && !path.endsWith(u'/')
        && !path.contains(QLatin1String("//"));
}

QList<QByteArrayView> splitLines(QByteArrayView data)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= data.size(); ++i) {
        if (i == data.size() || data.at(i) == '\n' || data.at(i) == '\r') {
            if (i > start)
                lines.append(data.sliced(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

QByteArray sectionHeader(const QString &section)
{
    if (section.isEmpty())
        return QByteArrayLiteral("[General]");
    const QByteArray escaped = escapeIniKey(section);
    if (escaped.compare("general", Qt::CaseInsensitive) == 0)
        return "[%" + escaped + ']';
    return '[' + escaped + ']';
}

}  // namespace

IniDocument IniDocument::parse(QByteArrayView data)
{
    IniDocument doc;
    if (data.startsWith("\xef\xbb\xbf"))
        data = data.sliced(3);

    QString prefix;
    for (QByteArrayView line : splitLines(data)) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (!isCleanLine(line)) {
            doc.damaged_ = true;
            continue;
        }
        if (line.startsWith('[')) {
            qsizetype close = line.indexOf(']');
            if (close < 0) {
                // QSettings still opens the section; we do the same but note the damage.
                doc.damaged_ = true;
                close = line.size();
            }
            prefix = sectionPrefix(line.sliced(1, close - 1).trimmed());
            continue;
        }
        const KeyLine scanned = scanKeyLine(line);
        const QByteArrayView key =
            scanned.equals < 0 ? QByteArrayView() : line.first(scanned.equals).trimmed();
        if (key.isEmpty()) {
            doc.damaged_ = true;
            continue;
        }
        const QString path = prefix + unescapeIniKey(key);
        if (!isReachablePath(path)) {
            doc.damaged_ = true;
            continue;
        }
        const QByteArrayView raw =
            line.sliced(scanned.equals + 1, scanned.end - scanned.equals - 1).trimmed();
        doc.addParsed(path, raw.toByteArray());
    }
    return doc;
}

void IniDocument::addParsed(const QString &path, QByteArray rawValue)
{
    // A repeated key keeps its first place and its last value, as QSettings reads it.
    const auto at = indexOf_.constFind(path);
    if (at != indexOf_.constEnd()) {
        entries_[*at].rawValue = std::move(rawValue);
        return;
    }
    indexOf_.insert(path, entries_.size());
    entries_.append({path, std::move(rawValue)});
}

std::optional<QString> IniDocument::value(const QString &path) const
{
    const auto at = indexOf_.constFind(path);
    if (at == indexOf_.constEnd())
        return std::nullopt;
    return unescapeIniValue(entries_.at(*at).rawValue);
}

void IniDocument::setValue(const QString &path, const QString &value)
{
    addParsed(path, escapeIniValue(value));
}

QByteArray IniDocument::serialize() const
{
    // Group by the first path component, sections ordered by their first entry.
    QList<QString> sections;
    QList<QList<qsizetype>> members;
    QHash<QString, qsizetype> sectionAt;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const QString &path = entries_.at(i).path;
        const qsizetype slash = path.indexOf(u'/');
        const QString section = slash < 0 ? QString() : path.left(slash);
        auto s = sectionAt.constFind(section);
        if (s == sectionAt.constEnd()) {
            s = sectionAt.insert(section, sections.size());
            sections.append(section);
            members.append(QList<qsizetype>());
        }
        members[*s].append(i);
    }

    QByteArray out;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        if (s > 0)
            out += '\n';
        out += sectionHeader(sections.at(s));
        out += '\n';
        for (qsizetype i : members.at(s)) {
            const Entry &e = entries_.at(i);
            const qsizetype slash = e.path.indexOf(u'/');
            out += escapeIniKey(QStringView(e.path).sliced(slash + 1));
            out += '=';
            out += e.rawValue;
            out += '\n';
        }
    }
    return out;
}

}  // namespace korvel
