#pragma once
// The logical drives of this machine: mounted volumes and CD-ROM devices.
//
// A drive is a mounted file system that holds user files:
//  - a file system on a block device (disks, USB sticks, mounted discs, loop-mounted images),
//    except squashfs (read-only package images such as snaps);
//  - a network file system (nfs, cifs/smb, sshfs, 9p, ceph …): type remote;
//  - the root of a container or live system (overlay at "/", zfs).
// Pseudo file systems (proc, sysfs, tmpfs, devpts, cgroup, overlay layers, FUSE bridges …)
// are not drives. A later mount at the same point hides the earlier one, and a bind mount of
// a folder of a drive already listed is left out, so a walk over all drives finds every file
// once (each walk stays on its own file system).
// Each CD-ROM drive whose disc is not mounted is a drive too, rooted at its AudioDiscRoot.
// Order: "/" first, then by mount point; CD-ROM drives without a mounted disc last.
// KORVEL_DRIVES (folders separated by ':') replaces the list with those folders as fixed
// drives, for tests.
#include "platform/desktop/drive_info.h"
#include "platform/desktop/mount_table.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace korvel {

class Drives {
public:
    // The type of the block device major:minor (behind `source`), or DriveUnknown when the
    // mount has no block device. The default asks /sys/dev/block.
    using BlockDeviceType = std::function<int(unsigned major, unsigned minor, const QString &source)>;

    static QList<DriveInfo> fromMounts(const QList<MountEntry> &mounts, const BlockDeviceType &blockType);
    static int sysfsBlockDeviceType(unsigned major, unsigned minor, const QString &source);

    static QList<DriveInfo> list();
    // DriveNoRoot for a path that is not the root of a drive.
    static int driveType(const QString &root);
    // The CD-ROM drives of this machine, ready or not (device paths, resolved, in name order).
    static QStringList cdromDevices();
    // Where a CD-ROM drive's disc shows its files: the mount point of a mounted (data) disc,
    // otherwise the drive's AudioDiscRoot.
    static QString cdromRoot(const QString &device);
};

// The root of the first CD-ROM drive, "" when there is none. KORVEL_CD_DEVICE or the setting
// korvel/cd/device may name another drive, a BIN/CUE image (its AudioDiscRoot) or a folder
// that acts as a disc (the folder with a trailing "/"); see CdSource.
// The root is a real path: paths are case-sensitive here, so it is never upper-cased.
QString FindCdDrive();

}  // namespace korvel
