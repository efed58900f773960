#include "platform/vlc/dvd_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cdio/cdio.h>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace {

// Finds `name` in `dir` whatever its case (discs are written in upper case, copies often not).
QString childNoCase(const QDir &dir, const QString &name)
{
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return {};
}

bool isVideoTsFolder(const QString &path)
{
    return !childNoCase(QDir(path), QStringLiteral("VIDEO_TS.IFO")).isEmpty();
}

// The volume descriptors of ISO 9660 ("CD001") or UDF ("BEA01", "NSR02/03") start at sector 16.
bool looksLikeDiscImage(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(16 * 2048 + 1))
        return false;
    const QByteArray id = f.read(5);
    return id == "CD001" || id == "BEA01" || id == "NSR02" || id == "NSR03";
}

}  // namespace

DvdSource DvdSource::fromPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {Kind::Missing, path};
    if (S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode))
        return {Kind::Drive, path};
    if (S_ISDIR(st.st_mode)) {
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        // Given the VIDEO_TS folder itself: the engine wants the folder holding it.
        return {Kind::Folder, isVideoTsFolder(clean) ? QFileInfo(clean).path() : clean};
    }
    return {Kind::Image, QFileInfo(path).absoluteFilePath()};
}

QString DvdSource::firstDrive()
{
    QString found;
    if (char **devices = cdio_get_devices(DRIVER_DEVICE)) {
        if (devices[0])
            found = QFile::decodeName(devices[0]);
        cdio_free_device_list(devices);
    }
    if (!found.isEmpty())
        return found;
    for (int i = 0; i < 4; ++i) {
        const QString dev = QStringLiteral("/dev/sr%1").arg(i);
        if (QFileInfo::exists(dev))
            return dev;
    }
    return {};
}

bool DvdSource::hasDisc() const
{
    switch (kind_) {
    case Kind::None:
    case Kind::Missing:
        return false;
    case Kind::Folder: {
        const QString videoTs = childNoCase(QDir(path_), QStringLiteral("VIDEO_TS"));
        return !videoTs.isEmpty() && isVideoTsFolder(videoTs);
    }
    case Kind::Image:
        return looksLikeDiscImage(path_);
    case Kind::Drive: {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
        ::close(fd);
        // A device that is no optical drive (a USB stick holding a disc image) has no tray
        // status; it is read as it is.
        return status == CDS_DISC_OK || status < 0;
    }
    }
    return false;
}

QString DvdSource::mrl() const
{
    if (path_.isEmpty())
        return {};
    return QStringLiteral("dvd://") + QString::fromLatin1(QUrl::toPercentEncoding(path_, "/"));
}

bool DvdSource::eject() const
{
    if (kind_ != Kind::Drive)
        return false;
    QByteArray dev = QFile::encodeName(path_);
    return cdio_eject_media_drive(dev.constData()) == DRIVER_OP_SUCCESS;
}

}  // namespace korvel
