#include "platform/instance/instance_channel.h"

#include "platform/desktop/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <utility>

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

// The socket address of `path`; false when the path is too long for one.
bool addressOf(const QString &path, sockaddr_un *address)
{
    const QByteArray encoded = QFile::encodeName(path);
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address->sun_path))
        return false;
    std::memcpy(address->sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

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

// One accepted connection: reads one message as it arrives, answers a whole one and hangs up.
class Connection : public QObject {
public:
    using Delivery = std::function<void(QStringList)>;

    Connection(int fd, Delivery deliver, QObject *parent)
        : QObject(parent), fd_(fd), ready_(fd, QSocketNotifier::Read, this), deliver_(std::move(deliver))
    {
        connect(&ready_, &QSocketNotifier::activated, this, &Connection::readAvailable);
    }

    // Whatever has arrived so far, also before the first notification.
    void readAvailable()
    {
        char chunk[16384];
        for (;;) {
            const ssize_t n = ::recv(fd_.get(), chunk, sizeof chunk, MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // The sender hung up, or the connection failed, before a whole message.
            if (n <= 0)
                return hangUp();
            switch (reader_.feed(QByteArray(chunk, qsizetype(n)))) {
            case MessageReader::Result::Waiting:
                continue;
            case MessageReader::Result::Malformed:
                return hangUp();
            case MessageReader::Result::Complete:
                ::send(fd_.get(), kAnswer, size_t(kAnswerSize), MSG_NOSIGNAL | MSG_DONTWAIT);
                deliver_(reader_.takePaths());
                return hangUp();
            }
        }
    }

private:
    void hangUp()
    {
        ready_.setEnabled(false);
        ::shutdown(fd_.get(), SHUT_RDWR);
        deleteLater();
    }

    Descriptor fd_;
    QSocketNotifier ready_;
    Delivery deliver_;
    MessageReader reader_;
};

}  // namespace

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel()
{
    closeListener();
}

void InstanceChannel::closeListener()
{
    delete listenerReady_;
    listenerReady_ = nullptr;
    if (listener_ >= 0) {
        ::close(listener_);
        // Ours while we hold the program's lock: no later start meets a socket nobody serves.
        ::unlink(QFile::encodeName(listenPath_).constData());
    }
    listener_ = -1;
}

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
    closeListener();
    sockaddr_un address;
    if (!addressOf(socketPath(programName), &address))
        return false;
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0)
        return false;
    // Only the lock holder gets here, so a socket already at this path is a crashed copy's.
    ::unlink(address.sun_path);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    // The user's alone before anyone can connect: connecting needs the listen below.
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
        ::unlink(address.sun_path);
        return false;
    }
    listener_ = fd.release();
    listenPath_ = socketPath(programName);
    listenerReady_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(listenerReady_, &QSocketNotifier::activated, this, &InstanceChannel::acceptPending);
    return true;
}

bool InstanceChannel::isListening() const
{
    return listener_ >= 0;
}

void InstanceChannel::acceptPending()
{
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!peerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        // Queued, so a receiver may open a dialog or delete this channel without pulling the
        // connection out from under its own notification.
        auto *connection = new Connection(
            fd,
            [this](QStringList paths) {
                QMetaObject::invokeMethod(
                    this, [this, paths = std::move(paths)] { emit filesReceived(paths); }, Qt::QueuedConnection);
            },
            this);
        connection->readAvailable();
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

    sockaddr_un address;
    if (!addressOf(socketPath(programName), &address))
        return false;
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return false;
    // Blocking calls, each bounded by the time left (a zero timeout would mean none at all).
    const auto bounded = [&deadline, &fd] {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        const timeval patience{time_t(left / 1000), suseconds_t(left % 1000 * 1000)};
        return ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience) == 0 &&
               ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) == 0;
    };
    if (!bounded() || ::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    // A socket at our path that another user made is no copy of ours.
    if (!peerIsSameUser(fd.get()))
        return false;
    for (qsizetype sent = 0; sent < message.size();) {
        if (!bounded())
            return false;
        const ssize_t n = ::send(fd.get(), message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    // Written is not taken: only the answer says the running copy has the whole message.
    char answer[kAnswerSize];
    for (qsizetype got = 0; got < kAnswerSize;) {
        if (!bounded())
            return false;
        const ssize_t n = ::recv(fd.get(), answer + got, size_t(kAnswerSize - got), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += n;
    }
    return std::memcmp(answer, kAnswer, size_t(kAnswerSize)) == 0;
}

}  // namespace korvel
