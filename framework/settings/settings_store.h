#pragma once
// The per-user store of string values both programs share, addressed by application, section
// and key, kept in an INI file at $XDG_CONFIG_HOME/korvel/settings.ini (~/.config by default).
#include <QString>

namespace korvel {

class SettingsStore {
public:
    // The store at the default path, or at `path` (tests).
    SettingsStore();
    explicit SettingsStore(QString path);

    QString path() const { return path_; }

    // The stored text, or `defaultValue` when absent or unreadable. Never creates a value.
    QString read(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue) const;
    // Stores the text; returns whether it landed. Other values are never lost.
    bool write(const QString &application, const QString &section, const QString &key,
               const QString &value) const;

    static QString defaultPath();

private:
    QString path_;
};

// The calls the windows make, on the default store.
QString ReadSetting(const QString &application, const QString &section, const QString &key,
                    const QString &defaultValue);
bool WriteSetting(const QString &application, const QString &section, const QString &key,
                  const QString &value);

}  // namespace korvel
