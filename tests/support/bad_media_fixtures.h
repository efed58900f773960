#pragma once
// A folder of bad inputs made at test time, for checking that neither program crashes or hangs
// on them: media cut short, empty and mislabelled files, a name that is not UTF-8, a huge sparse
// file, an unreadable file, a folder and a FIFO named like media, a CD image without its data,
// and DVD images that are empty or cut short.
#include "tests/support/temp_dir.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace korvel::test {

struct BadEntry {
    enum class Kind {
        MediaCutInHalf,    // plays part of the way, then ends
        MediaCutTo100Bytes,
        ZeroBytes,
        WrongExtension,    // real media or plain text under a media name
        NotUtf8Name,
        HugeSparse,
        Unreadable,
        Folder,
        Fifo,
        CueWithoutData,
    };
    Kind kind;
    QString label;       // for failure messages
    QByteArray rawPath;  // the bytes the file system holds
    // The path as either program sees it once its command line or a listing is decoded (names
    // that are not UTF-8 come through with replacement characters, as QFile::decodeName gives).
    QString path() const;
};

class BadMediaCorpus {
public:
    // Makes the corpus in a fresh folder; ok() says whether every entry was made.
    BadMediaCorpus();
    ~BadMediaCorpus();
    BadMediaCorpus(const BadMediaCorpus &) = delete;
    BadMediaCorpus &operator=(const BadMediaCorpus &) = delete;

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString folder() const { return dir_.path(); }

    // Every media-named bad entry, in the order they were made.
    const QList<BadEntry> &entries() const { return entries_; }
    // The `.cue` whose data file is missing (also among entries()).
    QString missingDataCue() const { return missingDataCue_; }
    // velmo-dvd's bad discs: an empty `.iso`, an ISO image cut short after its directories,
    // a folder without VIDEO_TS. The FIFO and the unreadable file are shared with entries().
    QString emptyIso() const { return emptyIso_; }
    QString truncatedIso() const { return truncatedIso_; }
    QString folderWithoutVideoTs() const { return noVideoTs_; }
    const BadEntry *entry(BadEntry::Kind kind) const;

    // chmod 000 keeps nobody but root out: false when this process reads such files anyway.
    static bool unreadableIsUnreadable();

private:
    void fail(const QString &why);
    bool add(BadEntry::Kind kind, const QString &label, const QByteArray &rawName);

    TempDir dir_;
    QString error_;
    QList<BadEntry> entries_;
    QString missingDataCue_;
    QString emptyIso_;
    QString truncatedIso_;
    QString noVideoTs_;
};

}  // namespace korvel::test
