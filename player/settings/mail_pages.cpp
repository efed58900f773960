/*
 * Builds two mail forms inside frames given by the caller and turns what is typed there into a
 * mail. Captions and fields come from layout tables, and the shared base adds the send button. Its
 * action leads to send(), which tests the fields in order, stops at the first empty one, and
 * otherwise composes the mail and passes it to the services' transport. The pages hold references
 * to the window, the settings store and the services, so these must outlive them.
 */
#include "player/settings/mail_pages.h"

#include "framework/settings/settings_store.h"
#include "framework/skin/skin_window.h"
#include "framework/text/mail_message.h"
#include "player/session/orlena_services.h"
#include "player/settings/mail_layout.h"
#include "player/settings/settings_layout.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace korvel {

namespace {

namespace ml = mail_layout;

QFont captionFont(SkinWindow &window)
{
    QFont font = window.font();
    font.setPixelSize(window.toPixels(ml::CaptionTwips));
    return font;
}

// The field of a row with its caption beside it. A caption is only text: it takes no pointer,
// so moving over it counts as moving over the frame.
QWidget *makeField(QWidget *frame, SkinWindow &window, const ml::Field &row)
{
    auto *caption = new QLabel(QString::fromUtf8(row.caption), frame);
    caption->setGeometry(window.toPixels(row.captionPlace));
    caption->setFont(captionFont(window));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->show();

    QWidget *field = nullptr;
    if (row.multiLine) {
        auto *edit = new QPlainTextEdit(frame);
        edit->setTabChangesFocus(true);
        field = edit;
    } else {
        field = new QLineEdit(frame);
    }
    field->setObjectName(QString::fromLatin1(row.name));
    field->setGeometry(window.toPixels(row.place));
    field->show();
    return field;
}

// The text as typed. QPlainTextEdit::toPlainText() would also turn no-break spaces into blanks;
// only the paragraph and line separators become LF here.
QString typedText(const QPlainTextEdit *edit)
{
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// Named so a test or an accessibility tool finds it; the window stays usable meanwhile.
void tellMissing(SkinWindow &window, const char *text)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Korvel Velmo"), QString::fromUtf8(text),
                                QMessageBox::Ok, &window);
    box->setObjectName(QStringLiteral("mailFieldMissing"));
    // open() returns at once, so the box has to live on the heap and delete itself when it is
    // closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

MailPage::MailPage(QWidget *frame, SkinWindow &window, SettingsStore &store, OrlenaServices &services)
    : QObject(frame), window_(window), store_(store), services_(services),
      hover_(LabelButtonGroup::Feedback::Text, LabelButtonGroup::Trigger::Click)
{
}

// The send button points at this page's hover group: it goes with the page.
MailPage::~MailPage()
{
    // Page and button both hang on the frame, so either may go first. If the button is already
    // gone, the QPointer is null and the delete does nothing; otherwise it goes here, while hover_
    // still exists.
    delete sendButton_.data();
}

void MailPage::makeSendButton(QWidget *frame, QAction *sendCommand, const char *name, const char *caption,
                              QPoint place)
{
    namespace sl = settings_layout;
    sendAction_ = sendCommand;
    // A command passed in is not connected here: its handler is expected to call send(), and a
    // second connection would send the mail twice.
    if (!sendAction_) {
        sendAction_ = new QAction(QString::fromUtf8(caption), this);
        connect(sendAction_, &QAction::triggered, this, &MailPage::send);
    }
    hover_.setTextColors(QColor::fromRgb(sl::CaptionHoverRgb), QColor::fromRgb(sl::CaptionRgb));
    hover_.watchBackground(frame);
    const QFont font = captionFont(window_);
    const QString text = QString::fromUtf8(caption);
    // The table gives just a corner, so an empty rectangle carries it through the twips
    // conversion. The size is the caption measured in the font set below, plus 2 pixels each way.
    const QRect rect(window_.toPixels(QRect(place, QSize())).topLeft(),
                     QFontMetrics(font).size(Qt::TextSingleLine, text) + QSize(2, 2));
    sendButton_ = new LabelButton(&hover_, frame, rect, QString(), sendAction_);
    sendButton_->setObjectName(QString::fromLatin1(name));
    sendButton_->setFont(font);
    sendButton_->setText(text);
    sendButton_->setCursor(Qt::PointingHandCursor);
    sendButton_->show();
}

bool MailPage::missing(bool empty, const char *message)
{
    // Returning the test unchanged lets send() chain its calls with ||: the first true one shows
    // its message and the rest are skipped, so one click opens at most one box.
    if (empty)
        tellMissing(window_, message);
    return empty;
}

QString MailPage::recipient(const char *key, const char *fallback) const
{
    return store_.read(QStringLiteral("korvel"), QStringLiteral("mail"), QString::fromLatin1(key),
                       QString::fromLatin1(fallback));
}

void MailPage::hand(const MailMessage &message)
{
    // Without a transport the mail is dropped silently.
    if (services_.sendMail)
        services_.sendMail(message);
}

FeedbackPage::FeedbackPage(QWidget *frame, SkinWindow &window, SettingsStore &store, OrlenaServices &services,
                           QAction *sendCommand)
    : MailPage(frame, window, store, services)
{
    QWidget *fields[std::size(ml::FeedbackFields)];
    for (std::size_t i = 0; i < std::size(ml::FeedbackFields); ++i)
        fields[i] = makeField(frame, window, ml::FeedbackFields[i]);
    // The indexes and casts depend on the table: row 5 is the one multi-line row. A reordered row,
    // or a changed multiLine flag, would put a field under the wrong name or make its cast null,
    // and send() does not test for null.
    name_ = qobject_cast<QLineEdit *>(fields[0]);
    email_ = qobject_cast<QLineEdit *>(fields[1]);
    city_ = qobject_cast<QLineEdit *>(fields[2]);
    province_ = qobject_cast<QLineEdit *>(fields[3]);
    country_ = qobject_cast<QLineEdit *>(fields[4]);
    message_ = qobject_cast<QPlainTextEdit *>(fields[5]);
    makeSendButton(frame, sendCommand, "Label30", "发送信息", ml::FeedbackSend);
}

void FeedbackPage::send()
{
    // isEmpty() does not trim, so a single blank counts as filled.
    if (missing(name_->text().isEmpty(), "请填写您的真实姓名") ||
        missing(email_->text().isEmpty(), "请填写您的电子邮件地址") ||
        missing(city_->text().isEmpty(), "请正确填写您所在的城市") ||
        missing(province_->text().isEmpty(), "请正确填写您所在的省份") ||
        missing(country_->text().isEmpty(), "请正确填写您所在的国家") ||
        missing(message_->document()->isEmpty(), "请填写您的留言"))
        return;
    hand(feedbackMail(recipient("feedback", DefaultFeedbackAddress), name_->text(), email_->text(), city_->text(),
                      province_->text(), country_->text(), typedText(message_)));
}

SupportPage::SupportPage(QWidget *frame, SkinWindow &window, SettingsStore &store, OrlenaServices &services,
                         QAction *sendCommand)
    : MailPage(frame, window, store, services)
{
    name_ = qobject_cast<QLineEdit *>(makeField(frame, window, ml::SupportFields[0]));
    content_ = qobject_cast<QPlainTextEdit *>(makeField(frame, window, ml::SupportFields[1]));
    makeSendButton(frame, sendCommand, "Label42", "提交支持", ml::SupportSend);
}

void SupportPage::send()
{
    if (missing(name_->text().isEmpty(), "请填写您的真实姓名") ||
        missing(content_->document()->isEmpty(), "请填写您需要支持的内容"))
        return;
    // The recipient is looked up at each send, so the page keeps no address of its own.
    hand(supportMail(recipient("support", DefaultSupportAddress), name_->text(), typedText(content_)));
}

}  // namespace korvel
