#pragma once
// Hands a mail to the system's mail transport: the configured sendmail command (no shell; the
// message on its standard input), or where that program is missing, xdg-email, which opens the
// user's mail program with the message filled in. Asynchronous: the UI thread never waits for
// the child, and a child that outlives the time limit is killed (that child alone).
#include "framework/text/mail_message.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>

class QProcess;

namespace korvel {

class MailClient : public QObject {
    Q_OBJECT
public:
    static constexpr const char *DefaultCommand = "/usr/sbin/sendmail -t -oi";
    static constexpr std::chrono::milliseconds DefaultTimeLimit{30000};

    explicit MailClient(QObject *parent = nullptr);
    ~MailClient() override;

    // The sendmail command line: words split at blanks, double quotes keep blanks in a word
    // (QProcess::splitCommand); never run through a shell.
    void setCommand(const QString &command) { command_ = command; }
    QString command() const { return command_; }
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }

    // Starts handing the message over. False when nothing could be started (an address that is
    // not a plain one, neither program present); finished() follows every call, queued then.
    bool send(const MailMessage &message);

    // Sends still running.
    int pending() const { return pending_; }

signals:
    void finished(bool ok);

private:
    struct Run {
        QString program;
        QStringList arguments;
        QByteArray input;
    };
    // What a send runs now: nothing for an address that is not a plain one or when neither
    // program is present.
    bool prepare(const MailMessage &message, Run &run) const;
    void fail();

    QString command_ = QString::fromLatin1(DefaultCommand);
    std::chrono::milliseconds timeLimit_ = DefaultTimeLimit;
    int pending_ = 0;
};

}  // namespace korvel
