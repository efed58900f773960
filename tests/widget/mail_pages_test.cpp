// links: orlena_app korvel_fakes
// The feedback and support pages: which field a send names first, that nothing goes while one is
// empty (a blank counts as filled), the mail handed over with the fields as typed, and the send
// labels' hover colour and click.
#include "framework/skin/skin_window.h"
#include "player/settings/mail_pages.h"
#include "tests/support/qt_printers.h"
#include "tests/widget/orlena_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

// The colour the send labels' captions take under the pointer.
const QColor kHover(84, 128, 201);

// Top-level widgets include hidden ones and those of other windows, so the object name picks out
// this kind of message and isVisible drops boxes that were already closed.
QList<QMessageBox *> shownMessageBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == QLatin1String("mailFieldMissing") &&
                                                        box->isVisible())
            boxes << box;
    return boxes;
}

// The one message a send showed, checked for its look and closed with OK; "" when none showed.
QString takeMessage()
{
    const QList<QMessageBox *> boxes = shownMessageBoxes();
    if (boxes.isEmpty())
        return {};
    // Not fatal, so with several boxes the failure is reported and the loop below still closes
    // them all for the next check.
    EXPECT_EQ(boxes.size(), 1);
    QMessageBox *box = boxes.first();
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Korvel Velmo"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // Read before the click, since closing the box may end its life.
    const QString text = box->text();
    for (QMessageBox *b : boxes)
        b->button(QMessageBox::Ok)->click();
    QApplication::processEvents();
    return text;
}

// Sent straight to the widget with no button held, so the place of the real pointer does not
// matter.
void moveOver(QWidget *w)
{
    const QPointF at(2, 2);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Keys as a keyboard with an input method gives them: one character of text each.
void type(QWidget *w, const QString &text)
{
    // The key code is unknown, so the widget has only the event's text to go by. It is sent one
    // QChar at a time, so a character outside the basic plane would arrive as two halves.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Read from the palette, not from pixels, so font and smoothing have no effect.
QColor captionColour(QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

struct MailPagesTest : ::testing::Test {
    MailPagesTest()
    {
        // The pages are member initialisers, so they have already built their controls when the
        // frames get their places here.
        window.resize(window.toPixels(QRect(0, 0, 5835, 5385)).size());
        feedbackFrame->setGeometry(window.toPixels(QRect(120, 1080, 5535, 2535)));
        supportFrame->setGeometry(window.toPixels(QRect(120, 1080, 5535, 2535)));
        window.show();
    }
    // A failed ASSERT here keeps the test body from running, so the tests use line() and multi()
    // without checking for null.
    void SetUp() override
    {
        for (const char *name : {"Text7", "Text8", "Text9", "Text10", "Text11"})
            ASSERT_NE(line(feedbackFrame, name), nullptr) << name;
        ASSERT_NE(multi(feedbackFrame, "Text12"), nullptr);
        ASSERT_NE(line(supportFrame, "Text13"), nullptr);
        ASSERT_NE(multi(supportFrame, "Text14"), nullptr);
    }
    ~MailPagesTest() override
    {
        // Message boxes are top-level and outlive the fixture's window. One left by a test that
        // stopped early would be taken for the next test's message.
        while (!shownMessageBoxes().isEmpty())
            takeMessage();
    }

    QLineEdit *line(QWidget *frame, const char *name) const
    {
        return frame->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QPlainTextEdit *multi(QWidget *frame, const char *name) const
    {
        return frame->findChild<QPlainTextEdit *>(QString::fromLatin1(name));
    }

    // Fields Text7 … Text12 in order.
    void fillFeedback(const QStringList &texts)
    {
        const char *names[] = {"Text7", "Text8", "Text9", "Text10", "Text11"};
        // value() gives an empty string past the end of the list, so a short list also clears the
        // rest: {x, x} fills Text7 and Text8 and empties the other four.
        for (int i = 0; i < 5; ++i)
            line(feedbackFrame, names[i])->setText(texts.value(i));
        multi(feedbackFrame, "Text12")->setPlainText(texts.value(5));
    }

    // The order matters: members are built from top to bottom and destroyed in reverse. The
    // services come from the harness, the frames need the window and the pages need them all; at
    // the end the window and its frames go while the store still exists.
    OrlenaHarness harness;
    OrlenaServices services = harness.services();
    SkinWindow window;
    QWidget *feedbackFrame = new QWidget(&window);
    QWidget *supportFrame = new QWidget(&window);
    FeedbackPage *feedback = new FeedbackPage(feedbackFrame, window, harness.store, services);
    SupportPage *support = new SupportPage(supportFrame, window, harness.store, services);
};

}  // namespace

TEST_F(MailPagesTest, FeedbackNamesTheFirstEmptyFieldAndSendsNothing)
{
    const QString x = QStringLiteral("x");
    // Each longer list moves the message on by one field, which fixes the order of the checks. In
    // the last case only Text10 is empty, so filled fields after a gap must not hide it.
    const struct {
        QStringList fields;  // Text7 … Text12
        const char *message;
    } cases[] = {
        {{}, "请填写您的真实姓名"},
        {{{}, x, x, x, x, x}, "请填写您的真实姓名"},
        {{x}, "请填写您的电子邮件地址"},
        {{x, x}, "请正确填写您所在的城市"},
        {{x, x, x}, "请正确填写您所在的省份"},
        {{x, x, x, x}, "请正确填写您所在的国家"},
        {{x, x, x, x, x}, "请填写您的留言"},
        {{x, x, x, {}, x, x}, "请正确填写您所在的省份"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields.join(u'|').toStdString());
        fillFeedback(c.fields);
        // send() returns while its message is still open, so takeMessage can look at it and close
        // it before the next case.
        feedback->send();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(c.message));
        EXPECT_TRUE(harness.mails.isEmpty());
    }
}

TEST_F(MailPagesTest, SupportNamesTheNameThenTheContent)
{
    // With both fields empty or only the name empty the name is asked for, so it is checked before
    // the content.
    const struct {
        const char *name, *content, *message;
    } cases[] = {
        {"", "", "请填写您的真实姓名"},
        {"", "内容", "请填写您的真实姓名"},
        {"张三", "", "请填写您需要支持的内容"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        line(supportFrame, "Text13")->setText(QString::fromUtf8(c.name));
        multi(supportFrame, "Text14")->setPlainText(QString::fromUtf8(c.content));
        support->send();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(c.message));
        EXPECT_TRUE(harness.mails.isEmpty());
    }
}

TEST_F(MailPagesTest, BlanksCountAsFilledAndGoAsTyped)
{
    const QString blank = QStringLiteral(" ");
    fillFeedback({blank, blank, blank, blank, blank, blank});
    feedback->send();
    line(supportFrame, "Text13")->setText(blank);
    multi(supportFrame, "Text14")->setPlainText(blank);
    support->send();
    // One check covers both sends, as a box from either would still be open.
    EXPECT_EQ(takeMessage(), QString());
    ASSERT_EQ(harness.mails.size(), 2);
    // Nothing was written to the store here, so both mails go to the built-in addresses.
    EXPECT_EQ(harness.mails[0], feedbackMail(QString::fromLatin1(DefaultFeedbackAddress), blank, blank, blank, blank,
                                             blank, blank));
    EXPECT_EQ(harness.mails[1], supportMail(QString::fromLatin1(DefaultSupportAddress), blank, blank));
}

TEST_F(MailPagesTest, AFullSendCarriesTheFieldsAsTypedToTheConfiguredAddress)
{
    // Written after the pages were built, so the test passes only if a page looks up its address
    // later than that.
    ASSERT_TRUE(harness.store.write(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("feedback"),
                                    QStringLiteral("team@example.org")));
    ASSERT_TRUE(harness.store.write(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("support"),
                                    QStringLiteral("help@example.org")));
    // Five values for six fields: Text12 is left empty and typed below. The fifth looks like a
    // shell command and must arrive as plain text.
    fillFeedback({QStringLiteral(" 李四"), QStringLiteral("li@example.org"), QStringLiteral("杭州"), QStringLiteral("浙江"),
                  QStringLiteral("$(rm -rf ~);`id`")});
    // Typed: two lines, a line holding a dot, a no-break space and a break at the end.
    QPlainTextEdit *message = multi(feedbackFrame, "Text12");
    message->setFocus();
    type(message, QStringLiteral("第一行"));
    QTest::keyClick(message, Qt::Key_Return);
    QTest::keyClick(message, Qt::Key_Period);
    // Shift and Return put a line separator into the text instead of a new paragraph; the mail
    // must show both as a line break.
    QTest::keyClick(message, Qt::Key_Return, Qt::ShiftModifier);
    type(message, QStringLiteral("a\u00a0b"));
    QTest::keyClick(message, Qt::Key_Return);
    feedback->send();

    line(supportFrame, "Text13")->setText(QStringLiteral("王五"));
    multi(supportFrame, "Text14")->setPlainText(QStringLiteral("播放 VCD 时\n没有声音"));
    support->send();

    EXPECT_EQ(takeMessage(), QString());
    ASSERT_EQ(harness.mails.size(), 2);
    EXPECT_EQ(harness.mails[0].to, QStringLiteral("team@example.org"));
    // The name shows two spaces, one from the label and one typed. toPlainText would turn the
    // no-break space into an ordinary one, so the page must read Text12 in a way that keeps it.
    // The break typed last stays too.
    EXPECT_EQ(harness.mails[0].body, QStringLiteral("您的姓名:  李四\n电子邮件: li@example.org\n城市: 杭州\n省份: 浙江\n"
                                                    "国家: $(rm -rf ~);`id`\n留言: 第一行\n.\na\u00a0b\n"));
    EXPECT_EQ(harness.mails[1], supportMail(QStringLiteral("help@example.org"), QStringLiteral("王五"),
                                            QStringLiteral("播放 VCD 时\n没有声音")));
    // The fields keep what was typed.
    EXPECT_EQ(line(feedbackFrame, "Text7")->text(), QStringLiteral(" 李四"));
    EXPECT_EQ(multi(supportFrame, "Text14")->toPlainText(), QStringLiteral("播放 VCD 时\n没有声音"));
}

TEST_F(MailPagesTest, SendLabelsTakeTheHoverColourAndSendOnClick)
{
    // Each label sits in its own frame, and a move over that frame is what takes the hover colour
    // away again.
    for (auto [frame, label] : {std::pair{feedbackFrame, "Label30"}, std::pair{supportFrame, "Label42"}}) {
        SCOPED_TRACE(label);
        auto *button = frame->findChild<LabelButton *>(QString::fromLatin1(label));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(captionColour(button), QColor(Qt::black));
        moveOver(button);
        EXPECT_EQ(captionColour(button), kHover);
        moveOver(frame);
        EXPECT_EQ(captionColour(button), QColor(Qt::black));
        moveOver(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));
        // All fields are empty, so the request for the name proves that the click reached send().
        // It also closes the box before the second label's turn.
        EXPECT_EQ(takeMessage(), QStringLiteral("请填写您的真实姓名"));
    }
}

TEST_F(MailPagesTest, WithoutATransportASendIsSilent)
{
    // Both fields are filled below, so the check for empty ones passes and the send gets as far as
    // the absent transport. It must show no message and leave the name in place.
    services.sendMail = nullptr;
    line(supportFrame, "Text13")->setText(QStringLiteral("a"));
    multi(supportFrame, "Text14")->setPlainText(QStringLiteral("b"));
    support->send();
    EXPECT_EQ(takeMessage(), QString());
    EXPECT_EQ(line(supportFrame, "Text13")->text(), QStringLiteral("a"));
}
