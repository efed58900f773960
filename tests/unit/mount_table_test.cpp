// links: korvel_desktop
#include "platform/desktop/drives.h"
#include "platform/desktop/mount_table.h"

#include <gtest/gtest.h>

using namespace korvel;

namespace {

// A desktop with a container runtime, a snap, a USB stick, a mounted video CD, a network share,
// a btrfs home subvolume, a bind mount and a tmpfs over a folder of the root.
const char *const MountInfo =
    "22 28 0:21 / /proc rw,relatime shared:12 - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime shared:2 - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw - devtmpfs udev rw,size=8g\n"
    "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "30 28 0:26 / /run rw - tmpfs tmpfs rw\n"
    "31 28 0:27 /@home /home rw shared:30 - btrfs /dev/sdb1 rw,subvol=/@home\n"
    "32 28 7:3 / /snap/core/1 ro shared:40 - squashfs /dev/loop3 ro\n"
    "33 23 0:30 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
    "34 28 8:17 / /media/user/USB\\040STICK rw shared:50 - vfat /dev/sdc1 rw\n"
    "35 28 11:0 / /media/user/VIDEOCD ro shared:51 - iso9660 /dev/sr0 ro\n"
    "36 28 0:40 / /mnt/share rw - nfs4 server:/export rw\n"
    "37 28 8:2 /srv/music /mnt/music rw - ext4 /dev/sda2 rw\n"
    "38 28 0:41 / /var/lib/docker/overlay2/abc/merged rw - overlay overlay rw,lowerdir=x\n"
    "39 28 1:0 / /mnt/ram rw - ext2 /dev/ram0 rw\n"
    "40 28 8:33 / /mnt/old rw - ext4 /dev/sdd1 rw\n"
    "41 28 0:42 / /mnt/old rw - tmpfs tmpfs rw\n"
    "42 28 0:43 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "43 28 0:44 / /mnt/remote rw - fuse.sshfs me@host:/data rw\n"
    "bad line\n";

int fakeBlockType(unsigned major, unsigned minor, const QString &source)
{
    if (major == 0)
        return source == QLatin1String("/dev/sdb1") ? DriveFixed : DriveUnknown;
    if (major == 11)
        return DriveCdRom;
    if (major == 1)
        return DriveRamDisk;
    if (major == 8 && minor == 17)
        return DriveRemovable;
    return DriveFixed;
}

}  // namespace

TEST(MountTable, ParsesFieldsAndEscapes)
{
    const QList<MountEntry> mounts = MountTable::parse(MountInfo);
    ASSERT_EQ(mounts.size(), 18);  // the bad line is skipped
    const MountEntry &usb = mounts[8];
    EXPECT_EQ(usb.id, 34);
    EXPECT_EQ(usb.parentId, 28);
    EXPECT_EQ(usb.major, 8u);
    EXPECT_EQ(usb.minor, 17u);
    EXPECT_EQ(usb.mountPoint, QStringLiteral("/media/user/USB STICK"));
    EXPECT_EQ(usb.fileSystem, QStringLiteral("vfat"));
    EXPECT_EQ(usb.source, QStringLiteral("/dev/sdc1"));
    EXPECT_EQ(mounts[5].root, QStringLiteral("/@home"));
    EXPECT_EQ(mounts[5].source, QStringLiteral("/dev/sdb1"));
}

TEST(Drives, KeepsRealFileSystemsOnceAndTypesThem)
{
    const QList<DriveInfo> drives = Drives::fromMounts(MountTable::parse(MountInfo), fakeBlockType);
    const QList<DriveInfo> expected = {
        {"/", DriveFixed, "/dev/sda2", "ext4"},
        {"/home/", DriveFixed, "/dev/sdb1", "btrfs"},
        {"/media/user/USB STICK/", DriveRemovable, "/dev/sdc1", "vfat"},
        {"/media/user/VIDEOCD/", DriveCdRom, "/dev/sr0", "iso9660"},
        {"/mnt/ram/", DriveRamDisk, "/dev/ram0", "ext2"},
        {"/mnt/remote/", DriveRemote, "me@host:/data", "fuse.sshfs"},
        {"/mnt/share/", DriveRemote, "server:/export", "nfs4"},
    };
    // Left out: proc, sysfs, devtmpfs, tmpfs, cgroup2, the snap (squashfs), the bind mount of
    // /srv/music (already inside "/"), docker's overlay layer, the gvfs bridge, and /mnt/old,
    // hidden by the tmpfs mounted over it.
    EXPECT_EQ(drives, expected);
}

TEST(Drives, ContainerRootOverlayIsAFixedDrive)
{
    const QByteArray container =
        "500 400 0:50 / / rw - overlay overlay rw,lowerdir=a\n"
        "501 500 0:51 / /proc rw - proc proc rw\n"
        "502 500 254:1 /data/hosts /etc/hosts rw - ext4 /dev/vda1 rw\n";
    const QList<DriveInfo> drives = Drives::fromMounts(MountTable::parse(container), fakeBlockType);
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives[0], (DriveInfo{"/", DriveFixed, "overlay", "overlay"}));
    // A file bind-mounted over a file parses as a drive here; Drives::list() drops non-folders.
    EXPECT_EQ(drives[1].root, QStringLiteral("/etc/hosts/"));
}

TEST(Drives, ThisMachineHasARootDriveAndUnknownRootsHaveNoType)
{
    const QList<DriveInfo> drives = Drives::list();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.front().root, QStringLiteral("/"));
    EXPECT_EQ(Drives::driveType(QStringLiteral("/")), drives.front().type);
    EXPECT_EQ(Drives::driveType(QStringLiteral("/no/such/root/")), static_cast<int>(DriveNoRoot));
}
