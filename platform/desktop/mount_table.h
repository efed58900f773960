#pragma once
// The mounts of this process as /proc/self/mountinfo lists them.
#include <QByteArray>
#include <QList>
#include <QString>

namespace korvel {

struct MountEntry {
    int id = 0;
    int parentId = 0;
    unsigned major = 0;
    unsigned minor = 0;
    QString root;        // folder of the file system shown at the mount point ("/" for all of it)
    QString mountPoint;
    QString fileSystem;  // "ext4", "nfs4", "fuse.sshfs" …
    QString source;      // "/dev/sda1", "server:/export" …
};

class MountTable {
public:
    // Lines that do not parse are skipped; octal escapes ("\040") are decoded.
    static QList<MountEntry> parse(const QByteArray &mountinfo);
    static QList<MountEntry> current();
};

}  // namespace korvel
