#pragma once
// The settings file in memory: values by their full key path ("morvan/s/qzs"), in file order, in
// the INI layout QSettings uses ([morvan] then s\qzs=...). Values nobody changes are written back
// byte for byte, so types QSettings would store ("@Variant(...)", lists) survive our writes.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace korvel {

class IniDocument {
public:
    // Reads every line it can. Lines it cannot (no '=', a section header without ']', bytes that
    // are not UTF-8, control characters) are dropped and make hasDamage() true.
    static IniDocument parse(QByteArrayView data);

    bool hasDamage() const { return damaged_; }
    bool isEmpty() const { return entries_.isEmpty(); }

    std::optional<QString> value(const QString &path) const;
    // Replaces the value in place, or appends the key after the others of its section.
    void setValue(const QString &path, const QString &value);

    // Sections in order of their first key, keys in file order, '\n' line ends.
    QByteArray serialize() const;

private:
    struct Entry {
        QString path;
        QByteArray rawValue;  // as it stands after '=' in the file
    };

    void addParsed(const QString &path, QByteArray rawValue);

    // Entries in order of first appearance; serialize() groups them by section, so a new key
    // is simply appended.
    QList<Entry> entries_;
    QHash<QString, qsizetype> indexOf_;  // path -> position in entries_
    bool damaged_ = false;
};

}  // namespace korvel
