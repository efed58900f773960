#include "framework/settings/settings_store.h"

#include "framework/settings/ini_document.h"
#include "framework/settings/settings_file_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace korvel {

namespace {

std::optional<QString> keyPath(const QString &application, const QString &section,
                               const QString &key)
{
    // '/' and '\' separate levels in the file, so they cannot be part of a name.
    for (const QString *part : {&application, &section, &key}) {
        if (part->isEmpty() || part->contains(u'/') || part->contains(u'\\'))
            return std::nullopt;
    }
    return application + u'/' + section + u'/' + key;
}

struct FileContent {
    enum State { Missing, Read, Unreadable } state = Missing;
    QByteArray data;
};

FileContent readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {info.isSymLink() ? FileContent::Unreadable : FileContent::Missing, {}};
    if (!info.isFile())
        return {FileContent::Unreadable, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileContent::Unreadable, {}};
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {FileContent::Unreadable, {}};
    return {FileContent::Read, std::move(data)};
}

// The damaged original stays next to the file, so a hand edit gone wrong can be recovered.
bool keepDamagedCopy(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 100; ++n) {
        QString name = path + QStringLiteral(".corrupt-") + stamp;
        if (n > 0)
            name += u'-' + QString::number(n);
        if (!QFileInfo::exists(name))
            return QFile::copy(path, name);
    }
    return false;
}

}  // namespace

SettingsStore::SettingsStore() : path_(defaultPath()) {}

SettingsStore::SettingsStore(QString path) : path_(std::move(path)) {}

QString SettingsStore::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/korvel/settings.ini");
}

QString SettingsStore::read(const QString &application, const QString &section,
                            const QString &key, const QString &defaultValue) const
{
    const auto path = keyPath(application, section, key);
    if (!path)
        return defaultValue;
    const FileContent content = readFile(path_);
    if (content.state != FileContent::Read)
        return defaultValue;
    return IniDocument::parse(content.data).value(*path).value_or(defaultValue);
}

bool SettingsStore::write(const QString &application, const QString &section, const QString &key,
                          const QString &value) const
{
    const auto path = keyPath(application, section, key);
    if (!path)
        return false;
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;

    // Under the lock, start from what is on disk now, so another program's write since our
    // last read is kept.
    SettingsFileLock lock(path_);
    if (!lock.acquire())
        return false;
    const FileContent current = readFile(path_);
    if (current.state == FileContent::Unreadable)
        return false;  // writing would replace values we cannot see
    IniDocument doc = IniDocument::parse(current.data);
    if (doc.hasDamage()) {
        if (!keepDamagedCopy(path_))
            return false;
    } else if (doc.value(*path) == value) {
        return true;
    }
    doc.setValue(*path, value);

    // Written beside the file and renamed over it: a reader, or a writer killed half-way,
    // never leaves a half file behind.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = doc.serialize();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

QString ReadSetting(const QString &application, const QString &section, const QString &key,
                    const QString &defaultValue)
{
    return SettingsStore().read(application, section, key, defaultValue);
}

bool WriteSetting(const QString &application, const QString &section, const QString &key,
                  const QString &value)
{
    return SettingsStore().write(application, section, key, value);
}

}  // namespace korvel
