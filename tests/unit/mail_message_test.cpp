// The feedback and support mails: bodies byte for byte, and the message handed to sendmail, whose
// headers hold only the configured address and the encoded subject.
#include "framework/text/mail_message.h"
#include "tests/support/qt_printers.h"

#include <QList>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace korvel;

namespace {

// Texts a user may type that a shell or a mail transport would take for something else.
const QString kHostile = QStringLiteral("$(rm -rf ~); a|b & `id` \"q\" 'x' <y> %s \\n");

// A message cut at its first blank line, with the header lines stripped of their breaks. Both
// parts stay empty if there is no blank line, so comparing the headers then fails.
struct Parsed {
    QList<QByteArray> headers;
    QByteArray body;
};

Parsed parse(const QByteArray &input)
{
    Parsed p;
    // The index of the first of the two breaks. For "A: 1\n\nxy" it is 4: the header is the 4
    // bytes before it, and the body starts at 4 + 2.
    const qsizetype blank = input.indexOf("\n\n");
    if (blank < 0)
        return p;
    p.headers = input.left(blank).split('\n');
    p.body = input.mid(blank + 2);
    return p;
}

// The subject back from its encoded words (each "=?UTF-8?B?...?=", folded onto new lines).
QString decodeSubject(const QByteArray &field)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    // Bytes from all words are joined before decoding, which would hide a character split between
    // two words. The subject test therefore also decodes line by line, where a split character
    // shows up as a replacement character.
    QByteArray bytes;
    for (const QRegularExpressionMatch &m : word.globalMatch(QString::fromLatin1(field)))
        bytes += QByteArray::fromBase64(m.captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

}  // namespace

TEST(MailBodies, FeedbackJoinsLabelsAndFieldsAsTyped)
{
    // The spaces around the name and the breaks closing the message must survive, so nothing may
    // be trimmed: the label's own space and the typed one make two in the expected body.
    const MailMessage m = feedbackMail(QStringLiteral("fb@example.org"), QStringLiteral(" 张三 "), QStringLiteral("a@b"),
                                       QStringLiteral("北京"), QStringLiteral("河北"), kHostile,
                                       QStringLiteral("第一行\n.\nFrom me\n\n"));
    EXPECT_EQ(m.to, QStringLiteral("fb@example.org"));
    EXPECT_EQ(m.subject, QStringLiteral("信息反馈"));
    EXPECT_EQ(m.body, QStringLiteral("您的姓名:  张三 \n电子邮件: a@b\n城市: 北京\n省份: 河北\n国家: ") + kHostile +
                          QStringLiteral("\n留言: 第一行\n.\nFrom me\n\n"));
    // Four characters of three bytes each, plus colon and space, make 14. Spelling out the bytes
    // checks the label without relying on how this source file is encoded.
    EXPECT_EQ(m.body.toUtf8().left(14), QByteArray("\xE6\x82\xA8\xE7\x9A\x84\xE5\xA7\x93\xE5\x90\x8D: "));
}

TEST(MailBodies, SupportJoinsNameAndContentWithNoClosingBreak)
{
    // Empty fields keep their labels, as the last check shows, and a name of one space stays next
    // to the label's own.
    const MailMessage m = supportMail(QStringLiteral("s@example.org"), QStringLiteral(" "), QStringLiteral("无法播放"));
    EXPECT_EQ(m.subject, QStringLiteral("技术支持"));
    EXPECT_EQ(m.body, QStringLiteral("您的姓名:  \n支持内容: 无法播放"));
    EXPECT_EQ(supportMail({}, {}, {}).body, QStringLiteral("您的姓名: \n支持内容: "));
}

TEST(MailAddress, OnlyOnePlainAddressPasses)
{
    // The refused ones include breaks that would start a new header, a comma that would add a
    // recipient, and a leading hyphen that a mail program could take for an option. An apostrophe
    // is allowed, so the check must not simply refuse whatever a shell treats specially.
    const struct {
        const char *address;
        bool plain;
    } cases[] = {
        {"feedback@korvel.example", true},
        {"first.last+tag@mail-1.example.org", true},
        {"o'neil@example.org", true},
        {"", false},
        {"nobody", false},
        {"@example.org", false},
        {"a@", false},
        {"a@b@c", false},
        {"a@example.org\nBcc: victim@example.org", false},
        {"a@example.org\r", false},
        {"a@example.org, b@example.org", false},
        {"Someone <a@example.org>", false},
        {"a b@example.org", false},
        {"-oQ/tmp@example.org", false},
        {"a@-example.org", false},
        {"a..b@example.org", false},
        {"a@example..org", false},
        {"\"a\"@example.org", false},
        {"a@exa$(id)mple.org", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isPlainMailAddress(QString::fromUtf8(c.address)), c.plain) << c.address;
}

TEST(SendmailInput, HeadersThenBase64Body)
{
    // The 400 repeated characters are 1200 bytes, or 1600 in base64, so the body has to be wrapped
    // over more than twenty lines.
    const MailMessage m = feedbackMail(QStringLiteral("fb@example.org"), kHostile, kHostile, kHostile, kHostile, kHostile,
                                       QStringLiteral("多行留言\n.\nFrom the start\r\n") + QString(400, u'长'));
    const QByteArray input = toSendmailInput(m);
    const Parsed p = parse(input);
    // Comparing whole lists also fixes the order and rules out extra headers. The subject's 12
    // bytes become 16 base64 characters without padding and fit in one word.
    EXPECT_EQ(p.headers, (QList<QByteArray>{"To: fb@example.org", "Subject: =?UTF-8?B?5L+h5oGv5Y+N6aaI?=",
                                            "MIME-Version: 1.0", "Content-Type: text/plain; charset=UTF-8",
                                            "Content-Transfer-Encoding: base64"}));
    // LF only, lines within 76 columns, and the body back byte for byte.
    EXPECT_FALSE(input.contains('\r'));
    for (const QByteArray &line : p.body.split('\n'))
        EXPECT_LE(line.size(), 76);
    EXPECT_TRUE(p.body.endsWith('\n'));
    // The strict decoding below gives up at any character outside the base64 alphabet, line breaks
    // included, so they are taken out first.
    const QByteArray joined = QByteArray(p.body).replace('\n', QByteArray());
    EXPECT_EQ(QByteArray::fromBase64(joined, QByteArray::AbortOnBase64DecodingErrors), m.body.toUtf8());
    // No line of the message can end it early or be taken for an mbox separator.
    EXPECT_FALSE(input.contains("\n.\n"));
    EXPECT_FALSE(input.contains("\nFrom "));
    // Searches headers and body alike: typed text may appear only in encoded form.
    EXPECT_FALSE(input.contains("rm -rf"));
}

TEST(SendmailInput, RefusesAnAddressThatIsNotPlain)
{
    for (const char *address :
         {"a@example.org\nBcc: b@example.org", "a@example.org\r\n", "a@example.org, b@example.org", ""}) {
        const MailMessage m{QString::fromUtf8(address), QStringLiteral("信息反馈"), QStringLiteral("x")};
        // Refusal shows as an empty result, which a caller has to check for before handing it on.
        // Subject and body are acceptable here, so the address alone is the cause.
        EXPECT_TRUE(toSendmailInput(m).isEmpty()) << address;
    }
}

TEST(EncodedSubject, WordsDecodeBackAndStayShort)
{
    const QString cases[] = {
        QStringLiteral("信息反馈"),
        QStringLiteral("技术支持"),
        QStringLiteral("plain ascii"),
        QString(40, u'支'),                          // 120 bytes: several words
        QStringLiteral("🎵") + QString(11, u'x') + QStringLiteral("🎵🎵🎵🎵🎵🎵🎵🎵"),  // four-byte characters at a boundary
        QString(),
    };
    for (const QString &subject : cases) {
        const QByteArray field = encodedSubject(subject);
        EXPECT_EQ(decodeSubject(field), subject);
        const QList<QByteArray> lines = field.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // encodedSubject() leaves out the header name, yet its nine columns count towards the
            // first line's 76.
            const QByteArray line = i == 0 ? "Subject: " + lines[i] : lines[i];
            EXPECT_LE(line.size(), 76) << line.constData();
            if (i > 0) {
                // A continuation line without leading white space would be read as a new header.
                EXPECT_TRUE(line.startsWith(' '));  // folded
            }
            // Each word holds whole characters: it decodes on its own.
            EXPECT_FALSE(decodeSubject(lines[i]).contains(QChar::ReplacementCharacter)) << line.constData();
        }
    }
    // 120 bytes make 160 base64 characters, more than two lines of 76 can hold, so there must be
    // at least three lines and two breaks.
    EXPECT_GT(encodedSubject(QString(40, u'支')).count('\n'), 1);
}
