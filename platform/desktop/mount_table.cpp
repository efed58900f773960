#include "platform/desktop/mount_table.h"

#include <QFile>

namespace korvel {

namespace {

// mountinfo escapes space, tab, newline and backslash as a backslash and three octal digits.
QString unescape(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out.append(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.append(c);
        }
    }
    return QFile::decodeName(out);
}

}  // namespace

QList<MountEntry> MountTable::parse(const QByteArray &mountinfo)
{
    QList<MountEntry> mounts;
    for (const QByteArray &line : mountinfo.split('\n')) {
        // id parent major:minor root mount-point options [optional…] - type source super-options
        const QList<QByteArray> f = line.simplified().split(' ');
        const qsizetype dash = f.indexOf(QByteArray("-"));
        if (f.size() < 6 || dash < 6 || dash + 2 >= f.size())
            continue;
        MountEntry m;
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        m.id = f[0].toInt(&ok1);
        m.parentId = f[1].toInt(&ok2);
        const QList<QByteArray> dev = f[2].split(':');
        if (dev.size() != 2)
            continue;
        m.major = dev[0].toUInt(&ok3);
        m.minor = dev[1].toUInt(&ok4);
        if (!(ok1 && ok2 && ok3 && ok4))
            continue;
        m.root = unescape(f[3]);
        m.mountPoint = unescape(f[4]);
        m.fileSystem = unescape(f[dash + 1]);
        m.source = unescape(f[dash + 2]);
        mounts.append(m);
    }
    return mounts;
}

QList<MountEntry> MountTable::current()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A proc file reports size 0: read until the end instead of by size.
    return parse(file.readAll());
}

}  // namespace korvel
