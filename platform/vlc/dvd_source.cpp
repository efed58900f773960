#include "platform/vlc/dvd_source.h"

#include "platform/desktop/cdio_functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <optional>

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

constexpr quint32 kSector = 2048;
// More than any VIDEO_TS.IFO or directory of a real disc; a damaged length reads no further.
constexpr quint32 kMaxRead = 1024 * 1024;

quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return u[0] | u[1] << 8 | u[2] << 16 | quint32(u[3]) << 24;
}

quint32 be32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint32(u[0]) << 24 | u[1] << 16 | u[2] << 8 | u[3];
}

// 2048-byte sectors of a disc image or of the disc in a drive.
class SectorFile {
public:
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever. Reads
    // of files and drives do not change with it; a FIFO then reads short, as no disc.
    explicit SectorFile(const QString &path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~SectorFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SectorFile(const SectorFile &) = delete;
    SectorFile &operator=(const SectorFile &) = delete;

    // `bytes` from the start of sector `lba`, rounded up to whole sectors; empty when short.
    QByteArray read(quint32 lba, quint32 bytes) const
    {
        if (fd_ < 0 || bytes == 0 || bytes > kMaxRead)
            return {};
        QByteArray out(qsizetype((bytes + kSector - 1) / kSector * kSector), Qt::Uninitialized);
        const ssize_t n = ::pread(fd_, out.data(), size_t(out.size()), off_t(lba) * kSector);
        return n == ssize_t(out.size()) ? out : QByteArray();
    }

private:
    int fd_;
};

// One directory record of an ISO 9660 file system.
struct IsoEntry {
    quint32 lba = 0;
    quint32 size = 0;
    bool dir = false;
};

IsoEntry isoEntryAt(const QByteArray &data, qsizetype at)
{
    return {le32(data.constData() + at + 2), le32(data.constData() + at + 10), (uchar(data[at + 25]) & 2) != 0};
}

// The root directory named by the primary volume descriptor (volume descriptors start at sector 16).
std::optional<IsoEntry> isoRoot(const SectorFile &disc)
{
    for (quint32 sector = 16; sector < 16 + 32; ++sector) {
        const QByteArray d = disc.read(sector, kSector);
        if (d.isEmpty() || d.mid(1, 5) != "CD001" || uchar(d[0]) == 255)
            return std::nullopt;
        if (uchar(d[0]) == 1)
            return isoEntryAt(d, 156);
    }
    return std::nullopt;
}

// `name` in directory `dir`, whatever its case, without its ";1" version.
std::optional<IsoEntry> isoFind(const SectorFile &disc, const IsoEntry &dir, const QString &name)
{
    if (!dir.dir)
        return std::nullopt;
    const QByteArray d = disc.read(dir.lba, std::min(dir.size, kMaxRead));
    qsizetype at = 0;
    while (at < d.size()) {
        const int length = uchar(d[at]);
        if (length == 0) {  // records never cross a sector: the rest of this one is padding
            at = (at / kSector + 1) * kSector;
            continue;
        }
        const int nameLength = at + 33 <= d.size() ? uchar(d[at + 32]) : 0;
        if (length < 34 || at + length > d.size() || 33 + nameLength > length)
            break;
        QString entry = QString::fromLatin1(d.constData() + at + 33, nameLength).section(QLatin1Char(';'), 0, 0);
        if (entry.endsWith(QLatin1Char('.')))
            entry.chop(1);
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return isoEntryAt(d, at);
        at += length;
    }
    return std::nullopt;
}

// VIDEO_TS/VIDEO_TS.IFO on an image or a disc; every video DVD carries it in its ISO 9660 file
// system (beside UDF). Null when it is not there.
std::optional<IsoEntry> isoVideoManager(const SectorFile &disc)
{
    const auto root = isoRoot(disc);
    const auto videoTs = root ? isoFind(disc, *root, QStringLiteral("VIDEO_TS")) : std::nullopt;
    const auto ifo = videoTs ? isoFind(disc, *videoTs, QStringLiteral("VIDEO_TS.IFO")) : std::nullopt;
    if (!ifo || ifo->dir)
        return std::nullopt;
    return ifo;
}

// An optical drive tells its tray and disc: an empty, open or busy drive and an audio CD hold no
// film. A device that cannot tell (no optical drive, or no drive at all) is judged by what it
// holds.
bool driveMayHoldFilm(const QString &device)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    const int disc = status == CDS_DISC_OK ? ::ioctl(fd, CDROM_DISC_STATUS, 0) : -1;
    ::close(fd);
    if (status >= 0 && status != CDS_DISC_OK)
        return false;
    return disc != CDS_AUDIO && disc != CDS_NO_DISC;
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
    if (char **devices = cdio().cdio_get_devices(DRIVER_DEVICE)) {
        if (devices[0])
            found = QFile::decodeName(devices[0]);
        cdio().cdio_free_device_list(devices);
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
        return isoVideoManager(SectorFile(path_)).has_value();
    case Kind::Drive:
        return driveMayHoldFilm(path_) && isoVideoManager(SectorFile(path_)).has_value();
    }
    return false;
}

QList<int> DvdSource::titleAngles() const
{
    QByteArray ifo;
    if (kind_ == Kind::Folder) {
        const QString videoTs = childNoCase(QDir(path_), QStringLiteral("VIDEO_TS"));
        QFile f(videoTs.isEmpty() ? QString() : childNoCase(QDir(videoTs), QStringLiteral("VIDEO_TS.IFO")));
        if (f.open(QIODevice::ReadOnly))
            ifo = f.read(kMaxRead);
    } else if (kind_ == Kind::Image || kind_ == Kind::Drive) {
        const SectorFile disc(path_);
        if (const auto entry = isoVideoManager(disc))
            ifo = disc.read(entry->lba, std::min(entry->size, kMaxRead));
    }
    return anglesOfVideoManager(ifo);
}

// The title table (TT_SRPT) sits at the sector named at 0xC4: a 16-bit count, then from byte 8
// one 12-byte entry per title whose second byte is its number of angles.
QList<int> DvdSource::anglesOfVideoManager(const QByteArray &ifo)
{
    QList<int> angles;
    if (!ifo.startsWith("DVDVIDEO-VMG") || ifo.size() < 0xC8)
        return angles;
    const qint64 table = qint64(be32(ifo.constData() + 0xC4)) * kSector;
    if (table <= 0 || table + 8 > ifo.size())
        return angles;
    const int titles = uchar(ifo[table]) << 8 | uchar(ifo[table + 1]);
    for (int t = 0; t < titles && table + 8 + 12 * (t + 1) <= ifo.size(); ++t)
        angles << uchar(ifo[table + 8 + 12 * t + 1]);
    return angles;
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
    return cdio().cdio_eject_media_drive(dev.constData()) == DRIVER_OP_SUCCESS;
}

}  // namespace korvel
