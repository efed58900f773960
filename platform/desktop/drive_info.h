#pragma once
// One logical drive: where it is rooted and what kind of medium it is. The type numbers are
// the classic drive-type values, so code that compares them reads alike.
#include <QString>

namespace korvel {

enum DriveType : int {
    DriveUnknown = 0,
    DriveNoRoot = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCdRom = 5,
    DriveRamDisk = 6,
};

struct DriveInfo {
    QString root;         // mount point with a trailing "/", or "cdda:<device>/" (AudioDiscRoot)
    int type = DriveUnknown;
    QString source;       // "/dev/sda1", "server:/export", the CD device …
    QString fileSystem;   // empty for a CD-ROM drive whose disc is not mounted

    bool operator==(const DriveInfo &) const = default;
};

}  // namespace korvel
