#pragma once
// A stand-in for either program's writing, for kill trials: the test program started again,
// writing bookmarks (and, as the player, the skin choice and a play-list file) in a loop through
// the programs' own store and list code, much faster than a person can make the programs write.
// It prints one line for each write that landed, and ends when its input closes or it is killed.
//
// Lines: "ready", then per landed write "b <seq> <slot>" (a bookmark), "s <seq>" (the skin
// value), "p <seq>" (the list file); "x <kind> <seq>" when a write was refused. The player writes
// b, s, p for each seq in turn; the DVD program writes b only. The seq of a run starts at the
// number it is given and counts up by one.
#include "framework/settings/bookmark_record.h"
#include "framework/settings/dvd_bookmark_record.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace korvel::test {

enum class KillWriterRole { Player, Dvd };

// Starts the writer for `role` on the settings file (and, for the player, the list file).
void startKillWriter(QProcess &process, KillWriterRole role, const QString &settingsPath, const QString &listPath,
                     qint64 firstSeq);

// What the writer writes for a given seq, so a reader can tell exactly which write it sees.
BookmarkRecord killWriterPlayerBookmark(qint64 seq);
DvdBookmarkRecord killWriterDvdBookmark(qint64 seq);
QString killWriterSkin(qint64 seq);
QStringList killWriterList(qint64 seq);

}  // namespace korvel::test
