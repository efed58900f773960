#pragma once
// Hands the files of a second start to the copy already running, as a desktop "open with"
// expects. The running copy listens on a local socket next to its single-instance lock; a second
// start sends its paths there and ends. Only the same user gets through: the socket and its
// folder are the user's alone, and both ends check the other's user id.
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

namespace korvel {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Serves `programName`'s socket, replacing one a crashed copy left behind. Call only while
    // holding the program's SingleInstance lock: that is what makes the replacing safe.
    bool listen(const QString &programName);
    bool isListening() const;

    // Hands `paths` to the copy listening for `programName` and waits, up to `timeoutMs`, until
    // it took the whole message. Relative paths are made absolute against this process's current
    // folder; addresses (http://…) go as they are. Needs no application object. False when
    // nobody listens, the listener is another user, the list is empty or too long, or time ran out.
    static bool send(const QString &programName, const QStringList &paths, int timeoutMs);

    // Where `programName`'s socket lives: beside its lock, unless that path is too long for a
    // socket address.
    static QString socketPath(const QString &programName);

    // The wire form of one message carrying `paths` as they are.
    static QByteArray encode(const QStringList &paths);

    // What a message may hold at most; the listener drops anything larger.
    static constexpr qsizetype kMaxMessageBytes = 1 << 20;
    static constexpr qsizetype kMaxPaths = 10000;

signals:
    // One complete message from a second start, in the order it named the paths.
    void filesReceived(const QStringList &paths);

private:
    void acceptPending();
    void closeListener();
    int listener_ = -1;
    QString listenPath_;
    QSocketNotifier *listenerReady_ = nullptr;
};

}  // namespace korvel
