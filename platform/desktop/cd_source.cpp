/*
 * Turns a path from the environment, the settings or the drive list into a kind and a path, then
 * into the place where that disc's files appear. configured() hands a named path to fromPath(),
 * which classifies it with stat. Mounts are looked up in root(), so a disc mounted after the
 * source was made can still be found.
 */
#include "platform/desktop/cd_source.h"

#include "framework/settings/settings_store.h"
#include "platform/desktop/audio_disc_root.h"
#include "platform/desktop/drives.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace korvel {

CdSource CdSource::configured()
{
    QString named = qEnvironmentVariable("KORVEL_CD_DEVICE");
    if (named.isEmpty())
        named = ReadSetting(QStringLiteral("korvel"), QStringLiteral("cd"), QStringLiteral("device"), QString());
    // A named path that does not exist yields None; the first drive is not tried instead.
    if (!named.isEmpty())
        return fromPath(named);
    const QStringList drives = Drives::cdromDevices();
    if (drives.isEmpty())
        return {};
    CdSource source;
    source.kind_ = Kind::Drive;
    source.path_ = drives.front();
    return source;
}

CdSource CdSource::fromPath(const QString &path)
{
    CdSource source;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return source;
    // Kinds other than folder, file and block device clear this again, so None goes with an empty
    // path.
    source.path_ = QDir::cleanPath(QDir(path).absolutePath());
    if (S_ISDIR(st.st_mode))
        source.kind_ = Kind::Folder;
    else if (S_ISREG(st.st_mode))
        source.kind_ = Kind::Image;
    else if (S_ISBLK(st.st_mode))
        source.kind_ = Kind::Drive;
    else
        source.path_.clear();
    return source;
}

QString CdSource::root() const
{
    switch (kind_) {
    case Kind::None:
        return {};
    case Kind::Folder:
        return path_.endsWith(QLatin1Char('/')) ? path_ : path_ + QLatin1Char('/');
    case Kind::Image:
        return AudioDiscRoot::rootOf(path_);
    case Kind::Drive:
        return Drives::cdromRoot(path_);
    }
    return {};
}

}  // namespace korvel
