#pragma once
// The feedback and support pages of the settings window: their fields, and the send buttons that
// check every field is filled and hand the mail to the system's mail transport. The recipients
// are settings ([korvel] mail\feedback, mail\support). A failed send says nothing, as does a
// good one; the fields keep what was typed.
#include "framework/skin/label_button.h"
#include "framework/text/mail_message.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QAction;
class QPlainTextEdit;
class QLineEdit;
class QWidget;

namespace korvel {

class SettingsStore;
class SkinWindow;
struct MailMessage;
struct OrlenaServices;


// What both pages share: the window and settings they use, the mail transport, and the send
// button with its hover group.
class MailPage : public QObject {
    Q_OBJECT
public:
    ~MailPage() override;

    // The first empty field is named in a message; with none, the mail goes.
    virtual void send() = 0;

    LabelButton *sendButton() const { return sendButton_; }
    const LabelButtonGroup &hoverGroup() const { return hover_; }
    QAction *sendAction() const { return sendAction_; }

protected:
    // The send button runs `sendCommand`, the program's command whose handler calls send()
    // (without one, the page's own action does).
    MailPage(QWidget *frame, SkinWindow &window, SettingsStore &store, OrlenaServices &services);
    void makeSendButton(QWidget *frame, QAction *sendCommand, const char *name, const char *caption, QPoint place);
    // Names the missing field in a message; true when there was one.
    bool missing(bool empty, const char *message);
    void hand(const MailMessage &message);
    QString recipient(const char *key, const char *fallback) const;

    SkinWindow &window_;

private:
    SettingsStore &store_;
    OrlenaServices &services_;
    LabelButtonGroup hover_;
    QAction *sendAction_ = nullptr;
    QPointer<LabelButton> sendButton_;
};

class FeedbackPage : public MailPage {
    Q_OBJECT
public:
    // `frame` is the page's frame (Frame6 in Picture9); the fields and captions go into it.
    FeedbackPage(QWidget *frame, SkinWindow &window, SettingsStore &store, OrlenaServices &services,
                 QAction *sendCommand = nullptr);

    // "发送信息".
    void send() override;

private:
    QLineEdit *name_ = nullptr;      // Text7
    QLineEdit *email_ = nullptr;     // Text8
    QLineEdit *city_ = nullptr;      // Text9
    QLineEdit *province_ = nullptr;  // Text10
    QLineEdit *country_ = nullptr;   // Text11
    QPlainTextEdit *message_ = nullptr;  // Text12
};

class SupportPage : public MailPage {
    Q_OBJECT
public:
    // `frame` is the page's frame (Frame5 in Picture11).
    SupportPage(QWidget *frame, SkinWindow &window, SettingsStore &store, OrlenaServices &services,
                QAction *sendCommand = nullptr);

    // "提交支持": name, then content.
    void send() override;

private:
    QLineEdit *name_ = nullptr;          // Text13
    QPlainTextEdit *content_ = nullptr;  // Text14
};

}  // namespace korvel
