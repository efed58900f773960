#include "platform/desktop/mail_client.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace korvel {

namespace {

// A program named with a path is taken as it is; a bare name is looked up on PATH.
QString findProgram(const QString &program)
{
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

}  // namespace

MailClient::MailClient(QObject *parent) : QObject(parent) {}

// A child still running goes with its QProcess, which belongs to this client.
MailClient::~MailClient() = default;

bool MailClient::prepare(const MailMessage &message, Run &run) const
{
    run.input = toSendmailInput(message);
    if (run.input.isEmpty())
        return false;
    QStringList words = QProcess::splitCommand(command_);
    if (!words.isEmpty()) {
        run.program = findProgram(words.takeFirst());
        run.arguments = words;
        if (!run.program.isEmpty())
            return true;
    }
    // No transport on this machine: the user's mail program gets the message to send.
    run.program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    run.arguments = {QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                     QStringLiteral("--body"),  message.body,                 message.to};
    run.input.clear();
    return !run.program.isEmpty();
}

void MailClient::fail()
{
    // Queued, so a caller always hears the result after send() returned, as for a real send.
    QMetaObject::invokeMethod(this, [this] { emit finished(false); }, Qt::QueuedConnection);
}

bool MailClient::send(const MailMessage &message)
{
    Run run;
    if (!prepare(message, run)) {
        fail();
        return false;
    }

    auto *process = new QProcess(this);
    // Nobody reads what the child prints: a full pipe must not stall it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);

    ++pending_;
    auto reported = std::make_shared<bool>(false);
    const auto report = [this, process, reported](bool ok) {
        if (*reported)
            return;
        *reported = true;
        --pending_;
        process->deleteLater();
        emit finished(ok);
    };
    connect(process, &QProcess::finished, this, [report](int code, QProcess::ExitStatus status) {
        report(status == QProcess::NormalExit && code == 0);
    });
    connect(process, &QProcess::errorOccurred, this, [report](QProcess::ProcessError error) {
        // A crash or a kill also ends in finished(); only a child that never ran ends here.
        if (error == QProcess::FailedToStart)
            report(false);
    });
    // A transport that hangs (a dead relay, a log-on prompt nobody answers) is ended: this child
    // alone, by its own process id.
    connect(limit, &QTimer::timeout, process, [process] { process->kill(); });

    process->start(run.program, run.arguments);
    if (*reported)  // it could not start
        return true;
    // Buffered and written as the pipe takes it. The end of input ends the message (with -oi a
    // line holding a single dot does not); xdg-email reads nothing and sees the end at once.
    process->write(run.input);
    process->closeWriteChannel();
    limit->start(timeLimit_);
    return true;
}

}  // namespace korvel
