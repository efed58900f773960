#include "framework/text/mail_message.h"

namespace korvel {

namespace {

constexpr QChar LF = u'\n';

// Bytes of UTF-8 per encoded word: 36 bytes make 48 base64 characters, a 60-character word,
// and "Subject: " before it still fits in 76 columns.
constexpr qsizetype WordBytes = 36;

// Line length of the base64 body (RFC 2045).
constexpr qsizetype BodyLine = 76;

bool isLocalChar(char16_t c)
{
    // RFC 5322 atext and the dot; anything else (quotes, brackets, commas, blanks) is refused.
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~.").contains(QChar(c));
}

bool isDomainChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'.';
}

}  // namespace

MailMessage feedbackMail(const QString &address, const QString &name, const QString &email, const QString &city,
                         const QString &province, const QString &country, const QString &message)
{
    QString body;
    body += QStringLiteral("您的姓名: ") + name + LF;
    body += QStringLiteral("电子邮件: ") + email + LF;
    body += QStringLiteral("城市: ") + city + LF;
    body += QStringLiteral("省份: ") + province + LF;
    body += QStringLiteral("国家: ") + country + LF;
    body += QStringLiteral("留言: ") + message;
    return {address, QStringLiteral("信息反馈"), body};
}

MailMessage supportMail(const QString &address, const QString &name, const QString &content)
{
    return {address, QStringLiteral("技术支持"),
            QStringLiteral("您的姓名: ") + name + LF + QStringLiteral("支持内容: ") + content};
}

bool isPlainMailAddress(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || address.size() > 254)
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (local.startsWith(u'-') || local.startsWith(u'.') || local.endsWith(u'.') || local.contains(u".."))
        return false;
    for (QChar c : local)
        if (!isLocalChar(c.unicode()))
            return false;
    if (domain.isEmpty() || domain.startsWith(u'.') || domain.endsWith(u'.') || domain.startsWith(u'-') ||
        domain.contains(u".."))
        return false;
    for (QChar c : domain)
        if (!isDomainChar(c.unicode()))
            return false;
    return true;
}

QByteArray encodedSubject(const QString &subject)
{
    QByteArray out;
    QByteArray word;
    const auto flush = [&] {
        if (word.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    // Whole characters per word (RFC 2047 5.3): a surrogate pair is one character.
    for (qsizetype i = 0; i < subject.size();) {
        const qsizetype n = subject.at(i).isHighSurrogate() && i + 1 < subject.size() ? 2 : 1;
        const QByteArray bytes = subject.mid(i, n).toUtf8();
        if (word.size() + bytes.size() > WordBytes)
            flush();
        word += bytes;
        i += n;
    }
    flush();
    return out;
}

QByteArray toSendmailInput(const MailMessage &message)
{
    if (!isPlainMailAddress(message.to))
        return {};
    QByteArray out;
    out += "To: " + message.to.toLatin1() + '\n';
    out += "Subject: " + encodedSubject(message.subject) + '\n';
    out += "MIME-Version: 1.0\n";
    out += "Content-Type: text/plain; charset=UTF-8\n";
    // Base64 keeps the text byte for byte: lines past 998 bytes, a stray CR, "From " at a line
    // start (mbox delivery quotes it) and relays without 8BITMIME all leave it untouched.
    out += "Content-Transfer-Encoding: base64\n";
    out += '\n';
    const QByteArray body = message.body.toUtf8().toBase64();
    for (qsizetype i = 0; i < body.size(); i += BodyLine)
        out += body.mid(i, BodyLine) + '\n';
    return out;
}

}  // namespace korvel
