#include "framework/settings/settings_store.h"

#include "framework/settings/ini_document.h"
#include "framework/settings/settings_file_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <optional>

#include <sys/stat.h>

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

// Both programs' settings fill a few kB. A file far larger is damage, and reading it whole would
// cost every start seconds and gigabytes (a sparse file of any size reads as zeros).
constexpr qint64 kMaxFileBytes = 1 << 20;

struct FileContent {
    enum State { Missing, Read, Unreadable, TooLarge } state = Missing;
    QByteArray data;
};

FileContent readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {info.isSymLink() ? FileContent::Unreadable : FileContent::Missing, {}};
    if (!info.isFile())
        return {FileContent::Unreadable, {}};
    if (info.size() > kMaxFileBytes)
        return {FileContent::TooLarge, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileContent::Unreadable, {}};
    QByteArray data = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {FileContent::Unreadable, {}};
    if (data.size() > kMaxFileBytes)
        return {FileContent::TooLarge, {}};  // grown since it was looked at
    return {FileContent::Read, std::move(data)};
}

// The damaged original stays next to the file, so a hand edit gone wrong can be recovered: a
// copy, or for a file too large to copy, the file itself moved aside.
bool keepDamagedOriginal(const QString &path, bool moveAside)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 100; ++n) {
        QString name = path + QStringLiteral(".corrupt-") + stamp;
        if (n > 0)
            name += u'-' + QString::number(n);
        if (!QFileInfo::exists(name))
            return moveAside ? QFile::rename(path, name) : QFile::copy(path, name);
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

SettingsStore::FileStamp SettingsStore::stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};  // missing, or not reachable: all the same to a reader
    return {true,
            qint64(st.st_dev),
            qint64(st.st_ino),
            qint64(st.st_size),
            qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec),
            qint64(st.st_ctim.tv_sec),
            qint64(st.st_ctim.tv_nsec)};
}

const IniDocument &SettingsStore::document() const
{
    // Stamped before reading: a change during the read shows as a new stamp next time.
    const FileStamp now = stampOf(path_);
    if (cachedStamp_ != now) {
        const FileContent content = readFile(path_);
        remember(now, content.state == FileContent::Read ? IniDocument::parse(content.data)
                                                         : IniDocument());
    }
    return cached_;
}

void SettingsStore::remember(const FileStamp &stamp, IniDocument document) const
{
    cachedStamp_ = stamp;
    cached_ = std::move(document);
}

QString SettingsStore::read(const QString &application, const QString &section,
                            const QString &key, const QString &defaultValue) const
{
    const auto path = keyPath(application, section, key);
    if (!path)
        return defaultValue;
    return document().value(*path).value_or(defaultValue);
}

bool SettingsStore::write(const QString &application, const QString &section, const QString &key,
                          const QString &value)
{
    return writeGroup({{application, section, key, value}});
}

namespace {

std::atomic<SettingsStore::WriteStepHook> writeStepHook{nullptr};

void reach(SettingsStore::WriteStep step)
{
    if (const SettingsStore::WriteStepHook hook = writeStepHook.load())
        hook(step);
}

}  // namespace

void SettingsStore::setWriteStepHook(WriteStepHook hook)
{
    writeStepHook.store(hook);
}

bool SettingsStore::writeGroup(const QList<SettingValue> &values)
{
    QList<std::pair<QString, QString>> changes;
    changes.reserve(values.size());
    for (const SettingValue &v : values) {
        auto path = keyPath(v.application, v.section, v.key);
        if (!path)
            return false;  // before touching anything, so the group stays whole
        changes.append({std::move(*path), v.value});
    }
    if (changes.isEmpty())
        return true;
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;

    // Under the lock, start from what is on disk now, so another program's write since our
    // last read is kept. Always read afresh here: a missed change would lose its values.
    SettingsFileLock lock(path_);
    if (!lock.acquire())
        return false;
    reach(WriteStep::Locked);
    const FileStamp before = stampOf(path_);
    const FileContent current = readFile(path_);
    if (current.state == FileContent::Unreadable)
        return false;  // writing would replace values we cannot see
    const bool tooLarge = current.state == FileContent::TooLarge;
    IniDocument doc = tooLarge ? IniDocument() : IniDocument::parse(current.data);
    const bool damaged = tooLarge || doc.hasDamage();
    bool changed = damaged;
    for (const auto &[path, value] : changes) {
        // An equal value keeps its bytes, as if it had not been written.
        if (damaged || doc.value(path) != value) {
            doc.setValue(path, value);
            changed = true;
        }
    }
    if (!changed) {
        remember(before, std::move(doc));
        return true;
    }

    // Written beside the file and renamed over it: a reader, or a writer killed half-way,
    // never leaves a half file (or half a group) behind.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Only a write that can go on keeps the damaged original aside: a read-only file would
    // otherwise gain a copy at every attempt.
    if (damaged && !keepDamagedOriginal(path_, tooLarge)) {
        out.cancelWriting();
        return false;
    }
    reach(WriteStep::TempOpened);
    const QByteArray bytes = doc.serialize();
    const qsizetype half = bytes.size() / 2;
    if (out.write(bytes.first(half)) != half || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    reach(WriteStep::HalfWritten);
    if (out.write(bytes.sliced(half)) != bytes.size() - half || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    reach(WriteStep::Written);
    if (!out.commit())
        return false;
    reach(WriteStep::Replaced);
    // Still under the lock, so the stamp is that of the file just written.
    remember(stampOf(path_), std::move(doc));
    return true;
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
