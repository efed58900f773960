#pragma once
// The feedback and support mails: their bodies from fixed labels and the fields as typed, and
// the message handed to sendmail. Only the configured address and the fixed subject reach a
// header; whatever the user typed stays in the body.
#include <QByteArray>
#include <QString>

namespace korvel {

// Where the mails go unless the settings ([korvel] mail\feedback, mail\support) say otherwise:
// a reserved domain, so nothing reaches a stranger before real addresses are set.
inline constexpr const char *DefaultFeedbackAddress = "feedback@korvel.example";
inline constexpr const char *DefaultSupportAddress = "support@korvel.example";

struct MailMessage {
    QString to;
    QString subject;
    QString body;
    friend bool operator==(const MailMessage &, const MailMessage &) = default;
};

// Bodies joined with LF, fields as typed: nothing trimmed, no closing line break.
MailMessage feedbackMail(const QString &address, const QString &name, const QString &email, const QString &city,
                         const QString &province, const QString &country, const QString &message);
MailMessage supportMail(const QString &address, const QString &name, const QString &content);

// One bare address (local@domain): no display name, no list, no blank or control character, and
// no leading '-' (it is also a program argument, where it would read as an option).
bool isPlainMailAddress(const QString &address);

// The subject as RFC 2047 encoded words (UTF-8, base64), one per line after the first, each
// holding whole characters and short enough for a 76-column header line.
QByteArray encodedSubject(const QString &subject);

// The message for `sendmail -t -oi` (LF line ends). Empty when the address is not a plain one.
QByteArray toSendmailInput(const MailMessage &message);

}  // namespace korvel
