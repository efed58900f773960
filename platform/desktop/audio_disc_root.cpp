/*
 * Wraps a drive or image path as a virtual folder path, and unwraps it while the inner path still
 * names a block device or regular file.
 */
#include "platform/desktop/audio_disc_root.h"

#include <QFile>
#include <sys/stat.h>

namespace korvel {

namespace {

const QLatin1String Scheme("cdda:");

}  // namespace

QString AudioDiscRoot::rootOf(const QString &source)
{
    return Scheme + source + QLatin1Char('/');
}

bool AudioDiscRoot::isAudioDiscPath(const QString &path)
{
    return path.startsWith(Scheme);
}

QString AudioDiscRoot::sourceOf(const QString &folder)
{
    if (!isAudioDiscPath(folder) || !folder.endsWith(QLatin1Char('/')))
        return {};
    // "cdda:/dev/sr0/" has 14 characters; less 5 and 1, the 8 of "/dev/sr0" remain.
    const QString source = folder.mid(Scheme.size(), folder.size() - Scheme.size() - 1);
    // "cdda:/dev/sr0/mpegav/" leaves "/dev/sr0/mpegav", which is neither a drive nor an image.
    struct stat st {};
    const QByteArray path = QFile::encodeName(source);
    if (source.isEmpty() || ::stat(path.constData(), &st) != 0)
        return {};
    // stat() follows links, so a symbolic link to a drive is accepted.
    if (!S_ISBLK(st.st_mode) && !S_ISREG(st.st_mode))
        return {};
    return source;
}

}  // namespace korvel
