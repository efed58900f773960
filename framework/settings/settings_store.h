#pragma once
// The per-user store of string values both programs share, addressed by application, section
// and key, kept in an INI file at $XDG_CONFIG_HOME/korvel/settings.ini (~/.config by default).
// Each program holds one store and hands it to its windows. It keeps the file parsed in memory
// and reads it again only when it changed on disk, since the other program writes it too.
// UI thread only.
#include "framework/settings/ini_document.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvel {

struct SettingValue {
    QString application;
    QString section;
    QString key;
    QString value;
};

class SettingsStore {
public:
    // The store at the default path, or at `path` (tests).
    SettingsStore();
    explicit SettingsStore(QString path);
    Q_DISABLE_COPY_MOVE(SettingsStore)

    QString path() const { return path_; }

    // The stored text, or `defaultValue` when absent or unreadable. Never creates a value.
    QString read(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue) const;
    // Stores the text; returns whether it landed. Other values are never lost.
    bool write(const QString &application, const QString &section, const QString &key,
               const QString &value);
    // Stores all the values in one replacement of the file, or none of them (a name that cannot
    // be stored, a file that cannot be read or replaced). Returns whether they landed.
    bool writeGroup(const QList<SettingValue> &values);

    static QString defaultPath();

    // The steps of a write that replaces the file, in order. A test that kills a writer hooks
    // them to stop it at a chosen one; the programs leave the hook unset.
    enum class WriteStep { Locked, TempOpened, HalfWritten, Written, Replaced };
    using WriteStepHook = void (*)(WriteStep);
    static void setWriteStepHook(WriteStepHook hook);

private:
    // What stat() says of the file; any difference means it may have changed. Nanosecond times
    // and the inode tell apart two rewrites of equal size within one second (a rename-over
    // writer, as we and QSettings are, always gives a new inode). Only an in-place rewrite of
    // equal size within one tick of the file system's clock goes unseen.
    struct FileStamp {
        bool exists = false;
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedSec = 0;
        qint64 modifiedNsec = 0;
        qint64 changedSec = 0;
        qint64 changedNsec = 0;
        friend bool operator==(const FileStamp &, const FileStamp &) = default;
    };
    static FileStamp stampOf(const QString &path);

    const IniDocument &document() const;
    void remember(const FileStamp &stamp, IniDocument document) const;

    QString path_;
    mutable std::optional<FileStamp> cachedStamp_;
    mutable IniDocument cached_;
};

// The default-store shortcut: a store at the default path, made and read afresh on every call
// (so any thread may call it). Kept until every caller is handed its program's store.
QString ReadSetting(const QString &application, const QString &section, const QString &key,
                    const QString &defaultValue);
bool WriteSetting(const QString &application, const QString &section, const QString &key,
                  const QString &value);

}  // namespace korvel
