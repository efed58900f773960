#include "platform/desktop/single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace {

// The open file is still the one at `path`: a holder removes its file as it goes, and a starter
// that opened the file just before then holds a lock on a file no later starter will see.
bool stillAtPath(int fd, const QByteArray &path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    if (fd_ < 0)
        return;
    // Removed while still locked, so no starter can lock the file on its way out.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

QString SingleInstance::lockPath(const QString &programName)
{
    QString name = programName;
    name.replace(u'/', u'_');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder))
        return folder + QStringLiteral("/korvel-") + name + QStringLiteral(".lock");
    // The shared temporary folder: the user id keeps users apart, as the hand-over socket's does.
    return QDir::tempPath() + QStringLiteral("/korvel-") + name + u'-' + QString::number(::geteuid())
        + QStringLiteral(".lock");
}

bool SingleInstance::acquire(const QString &programName)
{
    if (fd_ >= 0)
        return true;
    const QString path = lockPath(programName);
    const QByteArray native = QFile::encodeName(path);
    // A few turns at most: each retry means a holder went away in between.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        // A lock that cannot be opened, or that another user planted, keeps nobody out: the
        // program runs unguarded rather than not at all.
        if (fd < 0)
            return true;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || opened.st_uid != ::geteuid()) {
            ::close(fd);
            return true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;  // a live holder
        }
        if (stillAtPath(fd, native)) {
            path_ = path;
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

}  // namespace korvel
