#include "platform/instance/instance_channel.h"

#include "platform/desktop/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>

namespace korvel {

namespace {

// A message: this line, the number of paths on a line, then per path its UTF-8 length in bytes
// on a line and those bytes (a path may hold a newline). The listener answers kAnswer once it
// has the whole message, then closes: one message per connection.
// Plain arrays: a second start may send from a static initializer, before other globals exist.
constexpr char kMagic[] = "korvel-open 1";
constexpr char kAnswer[] = "ok\n";
constexpr qsizetype kAnswerSize = sizeof kAnswer - 1;
// Longer than the magic line or any number we accept: no newline by then means garbage.
constexpr qsizetype kMaxLine = 32;

// The user id the other end had when it connected (or, seen from a client, when it listened).
bool peerIsSameUser(qintptr descriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    return peer.uid == ::geteuid();
}

qint64 decimal(const QByteArray &line)
{
    if (line.isEmpty() || line.size() > 10)
        return -1;
    for (const char c : line) {
        if (c < '0' || c > '9')
            return -1;
    }
    return line.toLongLong();
}

// "scheme://…" is an address for the player, not a file name relative to anything.
bool isAddress(const QString &argument)
{
    const qsizetype separator = argument.indexOf(QStringLiteral("://"));
    if (separator < 1)
        return false;
    for (qsizetype i = 0; i < separator; ++i) {
        const char16_t c = argument.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!(letter || (i > 0 && other)))
            return false;
    }
    return true;
}

QStringList absoluteArguments(const QStringList &arguments)
{
    const QDir here = QDir::current();
    QStringList result;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        result.append(isAddress(argument) ? argument : QDir::cleanPath(here.absoluteFilePath(argument)));
    }
    return result;
}

// Takes one message as it trickles in, in pieces of any size.
class MessageReader {
public:
    enum class Result { Waiting, Complete, Malformed };

    Result feed(const QByteArray &chunk);
    QStringList takePaths() { return std::move(paths_); }

private:
    enum class Step { Magic, Count, Length, Path };

    Result malformed()
    {
        done_ = true;
        return Result::Malformed;
    }
    Result readLine(const QByteArray &line);

    Step step_ = Step::Magic;
    QByteArray pending_;
    qsizetype received_ = 0;
    qint64 count_ = 0;
    qint64 pathBytes_ = 0;
    QStringList paths_;
    bool done_ = false;
};

MessageReader::Result MessageReader::feed(const QByteArray &chunk)
{
    // The connection closes after one message; whatever follows it means nothing.
    if (done_)
        return Result::Waiting;
    received_ += chunk.size();
    if (received_ > InstanceChannel::kMaxMessageBytes)
        return malformed();
    pending_ += chunk;
    for (;;) {
        if (step_ == Step::Path) {
            if (pending_.size() < pathBytes_)
                return Result::Waiting;
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString path = utf8.decode(QByteArrayView(pending_).first(pathBytes_));
            if (utf8.hasError())
                return malformed();
            pending_.remove(0, pathBytes_);
            paths_.append(path);
            if (paths_.size() == count_) {
                done_ = true;
                return Result::Complete;
            }
            step_ = Step::Length;
            continue;
        }
        const qsizetype end = pending_.indexOf('\n');
        if (end < 0)
            return pending_.size() > kMaxLine ? malformed() : Result::Waiting;
        if (end > kMaxLine)
            return malformed();
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        if (readLine(line) == Result::Malformed)
            return Result::Malformed;
    }
}

MessageReader::Result MessageReader::readLine(const QByteArray &line)
{
    switch (step_) {
    case Step::Magic:
        if (line != kMagic)
            return malformed();
        step_ = Step::Count;
        break;
    case Step::Count:
        count_ = decimal(line);
        if (count_ < 1 || count_ > InstanceChannel::kMaxPaths)
            return malformed();
        step_ = Step::Length;
        break;
    case Step::Length:
        pathBytes_ = decimal(line);
        // Refused at once: no point in reading a path the budget cannot hold.
        if (pathBytes_ < 1 || pathBytes_ > InstanceChannel::kMaxMessageBytes - (received_ - pending_.size()))
            return malformed();
        step_ = Step::Path;
        break;
    case Step::Path:
        break;
    }
    return Result::Waiting;
}

}  // namespace

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::socketPath(const QString &programName)
{
    const QFileInfo lock(SingleInstance::lockPath(programName));
    const QString base = lock.completeBaseName();
    const QString path = lock.path() + u'/' + base + QStringLiteral(".socket");
    // A socket address holds little more than a hundred bytes. A runtime folder too deep for it
    // gives way to the shared temporary folder, where the user id keeps users apart.
    if (QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return path;
    return QDir::tempPath() + u'/' + base + u'-' + QString::number(::geteuid()) + QStringLiteral(".socket");
}

QByteArray InstanceChannel::encode(const QStringList &paths)
{
    QByteArray message = QByteArray(kMagic) + '\n' + QByteArray::number(paths.size()) + '\n';
    for (const QString &path : paths) {
        const QByteArray utf8 = path.toUtf8();
        message += QByteArray::number(utf8.size()) + '\n' + utf8;
    }
    return message;
}

bool InstanceChannel::listen(const QString &programName)
{
    delete server_;
    server_ = nullptr;
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = socketPath(programName);
    // Only the lock holder gets here, so a socket already at this path is a crashed copy's.
    QLocalServer::removeServer(path);
    if (!server->listen(path))
        return false;
    connect(server.get(), &QLocalServer::newConnection, this, &InstanceChannel::acceptPending);
    server_ = server.release();
    return true;
}

bool InstanceChannel::isListening() const
{
    return server_ && server_->isListening();
}

void InstanceChannel::acceptPending()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto reader = std::make_shared<MessageReader>();
        const auto read = [this, socket, reader] {
            switch (reader->feed(socket->readAll())) {
            case MessageReader::Result::Waiting:
                return;
            case MessageReader::Result::Malformed:
                socket->abort();
                return;
            case MessageReader::Result::Complete:
                break;
            }
            socket->write(kAnswer, kAnswerSize);
            socket->disconnectFromServer();
            // Queued, so a receiver may open a dialog or delete this channel without pulling
            // the socket out from under its own signal.
            QMetaObject::invokeMethod(
                this, [this, paths = reader->takePaths()] { emit filesReceived(paths); },
                Qt::QueuedConnection);
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        if (socket->bytesAvailable() > 0)
            read();
    }
}

bool InstanceChannel::send(const QString &programName, const QStringList &paths, int timeoutMs)
{
    const QStringList absolute = absoluteArguments(paths);
    if (absolute.isEmpty() || absolute.size() > kMaxPaths)
        return false;
    const QByteArray message = encode(absolute);
    if (message.size() > kMaxMessageBytes)
        return false;

    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    const auto left = [&deadline] { return int(qMax<qint64>(0, deadline.remainingTime())); };
    QLocalSocket socket;
    socket.connectToServer(socketPath(programName));
    if (!socket.waitForConnected(left()))
        return false;
    // A socket at our path that another user made is no copy of ours.
    if (!peerIsSameUser(socket.socketDescriptor()))
        return false;
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(left()))
            return false;
    }
    // Written is not taken: only the answer says the running copy has the whole message.
    while (socket.bytesAvailable() < kAnswerSize) {
        if (!socket.waitForReadyRead(left()))
            return false;
    }
    return socket.read(kAnswerSize) == kAnswer;
}

}  // namespace korvel
