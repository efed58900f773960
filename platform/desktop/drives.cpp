/*
 * Works out the drives from the mount table and from libcdio's device list. list() sends the
 * mounts through fromMounts(), which filters, types and sorts them with the type function it is
 * given, here sysfsBlockDeviceType(). It then appends the CD-ROM devices that cdromRoot() finds no
 * mount point for. driveType() builds the whole list again on each call, so a loop over many roots
 * does better to call list() once.
 */
#include "platform/desktop/drives.h"

#include "platform/desktop/audio_disc_root.h"
#include "platform/desktop/cd_source.h"
#include "platform/desktop/cdio_functions.h"
#include "platform/desktop/cdio_handle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace korvel {

namespace {

// A network mount has no local block device to ask about, so the file system name decides. FUSE
// types are matched with their full name; one not listed here goes on to the block device check.
bool isNetworkFileSystem(const QString &type)
{
    static const QSet<QString> types = {
        QStringLiteral("nfs"),        QStringLiteral("nfs4"),        QStringLiteral("cifs"),
        QStringLiteral("smb3"),       QStringLiteral("smbfs"),       QStringLiteral("ncpfs"),
        QStringLiteral("afs"),        QStringLiteral("ceph"),        QStringLiteral("glusterfs"),
        QStringLiteral("9p"),         QStringLiteral("lustre"),      QStringLiteral("davfs"),
        QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.rclone"), QStringLiteral("fuse.s3fs"),
        QStringLiteral("fuse.glusterfs"),
    };
    return types.contains(type);
}

// Block-device file systems that hold no user files of their own.
bool isExcludedBlockFileSystem(const QString &type)
{
    return type == QLatin1String("squashfs") || type == QLatin1String("swap");
}

QString withSlash(const QString &mountPoint)
{
    return mountPoint.endsWith(QLatin1Char('/')) ? mountPoint : mountPoint + QLatin1Char('/');
}

// The added slash keeps "/database" from counting as inside "/data". "/" needs its own case
// because "//" would be the prefix tested.
bool isInside(const QString &path, const QString &folder)
{
    if (folder == QLatin1String("/") || path == folder)
        return true;
    return path.startsWith(folder + QLatin1Char('/'));
}

QString readSysfs(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // sysfs values end in a newline, so "1\n" must be trimmed before it can equal "1". A file that
    // cannot be read gives the same empty string as an empty one.
    return QString::fromLatin1(f.readAll()).trimmed();
}

int cdromMajor()
{
    return 11;  // SCSI CD-ROM (sr); every optical drive of current kernels shows up as one
}

}  // namespace

int Drives::sysfsBlockDeviceType(unsigned major, unsigned minor, const QString &source)
{
    if (major == 0) {
        // btrfs and FUSE block file systems report an anonymous device: use their source's.
        struct stat st {};
        const QByteArray path = QFile::encodeName(source);
        // A source such as "tmpfs" is no device path and ends here as DriveUnknown, which makes
        // fromMounts() drop the mount unless it is zfs or an overlay at "/".
        if (!source.startsWith(QLatin1String("/dev/")) || ::stat(path.constData(), &st) != 0
            || !S_ISBLK(st.st_mode)) {
            return DriveUnknown;
        }
        major = ::major(st.st_rdev);
        minor = ::minor(st.st_rdev);
    }
    const QString sys = QStringLiteral("/sys/dev/block/%1:%2").arg(major).arg(minor);
    // The sysfs entry is a link, and its target gives the kernel's name and the parent disk. For
    // 8:1 it may end in "block/sda/sda1": the name is "sda1" and the parent folder is "sda".
    const QString resolved = QFileInfo(sys).canonicalFilePath();
    if (resolved.isEmpty())
        return DriveFixed;  // a block device without sysfs (containers): nothing better is known
    // Optical drives are settled before the removable flag is read, since that flag could
    // otherwise turn them into DriveRemovable.
    if (static_cast<int>(major) == cdromMajor() || readSysfs(sys + QStringLiteral("/device/type")) == QLatin1String("5"))
        return DriveCdRom;
    const QString name = QFileInfo(resolved).fileName();
    if (major == 1 || name.startsWith(QLatin1String("zram")))
        return DriveRamDisk;
    // A partition carries no "removable" flag of its own: its disk (the parent folder) does.
    QString removable = readSysfs(sys + QStringLiteral("/removable"));
    if (removable.isEmpty())
        removable = readSysfs(QFileInfo(resolved).path() + QStringLiteral("/removable"));
    return removable == QLatin1String("1") ? DriveRemovable : DriveFixed;
}

QList<DriveInfo> Drives::fromMounts(const QList<MountEntry> &mounts, const BlockDeviceType &blockType)
{
    struct Kept {
        MountEntry mount;
        DriveInfo drive;
    };
    // A later mount at the same point hides the earlier one, whatever kind it is.
    QHash<QString, qsizetype> lastAt;
    // Inserting an existing key replaces its value, so each mount point ends up with its highest
    // index. With "/mnt" at 3 and 7, the map holds 7 and the loop below skips 3.
    for (qsizetype i = 0; i < mounts.size(); ++i)
        lastAt.insert(mounts[i].mountPoint, i);
    QList<Kept> kept;
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        const MountEntry &m = mounts[i];
        if (lastAt.value(m.mountPoint) != i)
            continue;
        DriveInfo d{withSlash(m.mountPoint), DriveUnknown, m.source, m.fileSystem};
        if (isNetworkFileSystem(m.fileSystem)) {
            d.type = DriveRemote;
        } else if (isExcludedBlockFileSystem(m.fileSystem)) {
            continue;
        } else {
            // The type function is a parameter, so the filtering can run on a made-up mount list
            // without touching sysfs.
            d.type = blockType(m.major, m.minor, m.source);
            if (d.type == DriveUnknown) {
                const bool systemRoot = m.mountPoint == QLatin1String("/")
                    && (m.fileSystem == QLatin1String("overlay") || m.fileSystem == QLatin1String("zfs"));
                // zfs is kept at any mount point, overlay only at "/". Other mounts without a
                // block device, such as proc or tmpfs, are dropped.
                if (!systemRoot && m.fileSystem != QLatin1String("zfs"))
                    continue;
                d.type = DriveFixed;
            }
        }
        // A bind mount of a folder of a drive already listed would list its files twice.
        const bool bindOfKept = std::any_of(kept.begin(), kept.end(), [&](const Kept &k) {
            // Major 0 is left out because anonymous device numbers do not name a disk. Example:
            // 8:1 is kept with root "/", so a later mount of 8:1 with root "/srv/data" is dropped.
            // The test looks at mounts kept so far, so it depends on mount table order and has to
            // run before the sort.
            return k.mount.major == m.major && k.mount.minor == m.minor && m.major != 0
                && isInside(m.root, k.mount.root);
        });
        if (bindOfKept)
            continue;
        kept.append(Kept{m, d});
    }
    QList<DriveInfo> drives;
    for (const Kept &k : kept)
        drives.append(k.drive);
    std::stable_sort(drives.begin(), drives.end(), [](const DriveInfo &a, const DriveInfo &b) {
        if ((a.root == QLatin1String("/")) != (b.root == QLatin1String("/")))
            return a.root == QLatin1String("/");
        return a.root < b.root;
    });
    return drives;
}

QList<DriveInfo> Drives::list()
{
    const QString forced = qEnvironmentVariable("KORVEL_DRIVES");
    // The forced list returns before mounts or CD-ROM drives are looked at, and its folders are
    // not checked for existence. "/a::/b" gives "/a/" and "/b/".
    if (!forced.isEmpty()) {
        QList<DriveInfo> drives;
        for (const QString &folder : forced.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            drives.append(DriveInfo{withSlash(folder), DriveFixed, folder, QString()});
        return drives;
    }
    QList<DriveInfo> drives;
    for (const DriveInfo &d : fromMounts(MountTable::current(), &Drives::sysfsBlockDeviceType)) {
        // Files bind-mounted over files (a container's /etc/hosts) are no drives.
        if (QFileInfo(d.root).isDir())
            drives.append(d);
    }
    for (const QString &device : cdromDevices()) {
        const QString root = cdromRoot(device);
        // A mounted disc has its mount point as root and came in through fromMounts() above;
        // adding it here would list it twice.
        if (AudioDiscRoot::isAudioDiscPath(root))
            drives.append(DriveInfo{root, DriveCdRom, device, QString()});
    }
    return drives;
}

int Drives::driveType(const QString &root)
{
    for (const DriveInfo &d : list()) {
        // The comparison is exact and roots end in a slash, so "/media/usb" gives DriveNoRoot even
        // when "/media/usb/" is a drive.
        if (d.root == root)
            return d.type;
    }
    return DriveNoRoot;
}

QStringList Drives::cdromDevices()
{
    // Comes before the first libcdio query so that its log handler is already replaced when
    // devices are probed.
    CdioHandle::initialize();
    QStringList devices;
    // The list ends with a null pointer and belongs to the caller, so it is freed after the loop;
    // entries passed over with continue do not skip that.
    if (char **list = cdio().cdio_get_devices(DRIVER_DEVICE)) {
        for (char **p = list; *p; ++p) {
            // /dev/cdrom and /dev/sr0 are one drive: keep the resolved name once.
            const QString resolved = QFileInfo(QFile::decodeName(*p)).canonicalFilePath();
            struct stat st {};
            if (resolved.isEmpty() || ::stat(QFile::encodeName(resolved).constData(), &st) != 0
                || !S_ISBLK(st.st_mode)) {
                continue;
            }
            if (!devices.contains(resolved))
                devices.append(resolved);
        }
        cdio().cdio_free_device_list(list);
    }
    // sr2 before sr10: by name length, then by name.
    std::sort(devices.begin(), devices.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return devices;
}

QString Drives::cdromRoot(const QString &device)
{
    struct stat dev {};
    if (::stat(QFile::encodeName(device).constData(), &dev) == 0 && S_ISBLK(dev.st_mode)) {
        const unsigned major = ::major(dev.st_rdev);
        const unsigned minor = ::minor(dev.st_rdev);
        QString mountPoint;
        for (const MountEntry &m : MountTable::current()) {
            // Device numbers are compared rather than names, so a link such as /dev/cdrom finds
            // the mount made through /dev/sr0. Requiring root "/" passes over bind mounts that
            // show just one folder of the disc.
            if (m.major == major && m.minor == minor && m.root == QLatin1String("/"))
                mountPoint = m.mountPoint;  // the last one is the one that shows
        }
        if (!mountPoint.isEmpty())
            return withSlash(mountPoint);
    }
    // Reached for an unmounted disc and also when the device cannot be examined.
    return AudioDiscRoot::rootOf(device);
}

QString FindCdDrive()
{
    return CdSource::configured().root();
}

}  // namespace korvel
