#pragma once
// Wildcard lookup in one folder, as a disc listing answers it: the entries of
// every kind whose names match, in name order. An AudioDiscRoot lists its "TrackNN.cda" names.
#include <QString>
#include <QStringList>

namespace korvel {

class WildcardLookup {
public:
    // The name (not the path) of the first entry of `folder` that matches `pattern`, or "" when
    // none does or the folder cannot be read. `folder` may end with "/"; "" is the current folder.
    static QString firstMatch(const QString &folder, const QString &pattern);
    static QStringList matches(const QString &folder, const QString &pattern);
};

}  // namespace korvel
