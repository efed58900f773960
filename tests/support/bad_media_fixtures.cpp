/*
 * Builds a temporary folder of damaged or awkward media, such as cut clips, a FIFO, a misnamed
 * file and a sparse giant, plus three broken DVD sources. The constructor makes two good clips
 * with ffmpeg, reads them into memory and derives the cut, misnamed and locked files from those
 * bytes. An entry is registered through add() first and its file is created afterwards from the
 * stored raw path. Failures do not throw: fail() records a message, and add() refuses further
 * entries once ok() is false. The destructor goes through the same entries to undo what would
 * hinder the folder's removal.
 */
#include "tests/support/bad_media_fixtures.h"

#include "tests/support/media_fixtures.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel::test {

namespace {

constexpr qint64 HugeSize = qint64(8) << 30;  // 8 GiB, of which nothing is written
constexpr int Sector = 2048;

// Reads errno, so it has to be called before another system call can change it.
QString posixError(const char *what, const QByteArray &path)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), QFile::decodeName(path),
                                            QString::fromLocal8Bit(std::strerror(errno)));
}

// Takes the path as bytes so that a name which is not valid UTF-8 reaches the file system
// unchanged. A partial write counts as failure.
bool writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    // close() stands first in the condition, so the descriptor is released even when the write
    // fell short.
    return ::close(fd) == 0 && written;
}

// A file that cannot be opened gives an empty array, which the constructor's size check then
// catches.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Low byte first: 2048 (0x800) is stored as 00 08 00 00, where putBe32 stores 00 00 08 00. The
// array must already reach past at + 3.
void putLe32(QByteArray &d, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char(v >> (8 * i));
}

void putBe32(QByteArray &d, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char(v >> (8 * (3 - i)));
}

// One ISO 9660 directory record (both byte orders of its extent and size, as the format has it).
QByteArray isoRecord(const QByteArray &name, quint32 lba, quint32 size, bool dir)
{
    // Rounds the 33 fixed bytes plus the name up to an even length: a 1-byte name gives 34,
    // "VIDEO_TS" gives 41 rounded to 42.
    const int length = (33 + int(name.size()) + 1) / 2 * 2;
    QByteArray r(length, '\0');
    r[0] = char(length);
    putLe32(r, 2, lba);
    putBe32(r, 6, lba);
    putLe32(r, 10, size);
    putBe32(r, 14, size);
    r[25] = dir ? 2 : 0;
    r[28] = 1;  // volume sequence number, both orders
    r[31] = 1;
    r[32] = char(name.size());
    r.replace(33, name.size(), name);
    return r;
}

// An ISO 9660 image whose root holds VIDEO_TS/VIDEO_TS.IFO, ending before the IFO's data, as an
// interrupted copy of a disc would: its directories say "DVD", its content is gone.
QByteArray truncatedDvdIso()
{
    // Sector numbers. The image is 20 sectors (40960 bytes) long, so sector 20, where the IFO is
    // said to start, lies just past its end.
    constexpr quint32 Root = 18, VideoTs = 19, Ifo = 20;
    QByteArray image(int(Ifo) * Sector, '\0');
    QByteArray pvd(Sector, '\0');
    pvd[0] = 1;
    pvd.replace(1, 5, "CD001");
    pvd[6] = 1;
    // The root record has a 1-byte name and so is exactly 34 bytes. Equal lengths matter in each
    // replace here: a longer or shorter piece would shift everything behind it.
    pvd.replace(156, 34, isoRecord(QByteArray(1, '\0'), Root, Sector, true));
    image.replace(16 * Sector, Sector, pvd);
    QByteArray end(Sector, '\0');
    end[0] = char(255);
    end.replace(1, 5, "CD001");
    image.replace(17 * Sector, Sector, end);
    // Names of one byte 0 and one byte 1 are the folder itself and its parent. The root is its own
    // parent, so both records point to sector 18.
    const QByteArray root = isoRecord(QByteArray(1, '\0'), Root, Sector, true) +
                            isoRecord(QByteArray(1, '\1'), Root, Sector, true) +
                            isoRecord("VIDEO_TS", VideoTs, Sector, true);
    image.replace(int(Root) * Sector, root.size(), root);
    const QByteArray videoTs = isoRecord(QByteArray(1, '\0'), VideoTs, Sector, true) +
                               isoRecord(QByteArray(1, '\1'), Root, Sector, true) +
                               isoRecord("VIDEO_TS.IFO;1", Ifo, 4 * Sector, false);
    image.replace(int(VideoTs) * Sector, videoTs.size(), videoTs);
    return image;
}

}  // namespace

// For display and for Qt calls. The decoded text may not lead back to a file whose name is not
// UTF-8, so system calls use rawPath.
QString BadEntry::path() const
{
    return QFile::decodeName(rawPath);
}

BadMediaCorpus::BadMediaCorpus()
{
    if (!dir_.isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return;
    }
    const QString clips = dir_.file(QStringLiteral(".clips"));
    QDir().mkpath(clips);
    const QString mp3 = clips + QStringLiteral("/whole.mp3");
    const QString mpeg = clips + QStringLiteral("/whole.mpg");
    if (!makeMediaClip(mp3, ClipKind::Mp3, 2) || !makeMediaClip(mpeg, ClipKind::Mpeg1Video, 2)) {
        fail(QStringLiteral("ffmpeg could not make the clips"));
        return;
    }
    const QByteArray mp3Bytes = readAll(mp3);
    const QByteArray mpegBytes = readAll(mpeg);
    // The whole clips go once their bytes are in memory, so no intact source file is left beside
    // the bad ones.
    QDir(clips).removeRecursively();
    // Also covers a clip that could not be read, and guarantees that the 100-byte cuts really are
    // shorter than their sources.
    if (mp3Bytes.size() < 1000 || mpegBytes.size() < 1000) {
        fail(QStringLiteral("the clips came out empty"));
        return;
    }

    using K = BadEntry::Kind;
    // entries_.last() is the new entry only because add() has just returned true.
    const auto file = [this](K kind, const QString &label, const QByteArray &name, const QByteArray &bytes) {
        if (add(kind, label, name) && !writeRaw(entries_.last().rawPath, bytes))
            fail(posixError("cannot write", entries_.last().rawPath));
    };
    file(K::MediaCutInHalf, QStringLiteral("mp3 cut in half"), "half.mp3", mp3Bytes.left(mp3Bytes.size() / 2));
    file(K::MediaCutInHalf, QStringLiteral("mpeg cut in half"), "half.mpg", mpegBytes.left(mpegBytes.size() / 2));
    file(K::MediaCutTo100Bytes, QStringLiteral("mp3 cut to 100 bytes"), "head.mp3", mp3Bytes.left(100));
    file(K::MediaCutTo100Bytes, QStringLiteral("mpeg cut to 100 bytes"), "head.mpg", mpegBytes.left(100));
    file(K::ZeroBytes, QStringLiteral("zero bytes"), "empty.mp3", {});
    file(K::WrongExtension, QStringLiteral("mp3 named .mpg"), "song.mpg", mp3Bytes);
    file(K::WrongExtension, QStringLiteral("text named .mp3"), "notes.mp3",
         "These are notes, not sound.\nSecond line.\n");
    // Bytes 0xff 0xfe start no UTF-8 character: the name cannot be decoded as it stands.
    file(K::NotUtf8Name, QStringLiteral("name not UTF-8"), QByteArray("\xff\xfe") + ".mp3", mp3Bytes);
    file(K::Unreadable, QStringLiteral("unreadable (mode 000)"), "locked.mp3", mp3Bytes);
    // The mode is taken away after the bytes are written, as a file of mode 000 could not be
    // opened for writing by an ordinary user. Without the ok() test, last() could be a different
    // entry or none at all.
    if (ok() && ::chmod(entries_.last().rawPath.constData(), 0) != 0)
        fail(posixError("cannot chmod", entries_.last().rawPath));

    if (add(K::HugeSparse, QStringLiteral("8 GiB sparse file"), "huge.avi")) {
        const int fd = ::open(entries_.last().rawPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // ftruncate sets the length without writing data, so the file takes up next to no disk
        // space. The message is built before close(), which could replace errno.
        if (fd < 0 || ::ftruncate(fd, HugeSize) != 0)
            fail(posixError("cannot make sparse", entries_.last().rawPath));
        if (fd >= 0)
            ::close(fd);
    }
    if (add(K::Folder, QStringLiteral("folder named .mp3"), "folder.mp3") &&
        ::mkdir(entries_.last().rawPath.constData(), 0755) != 0)
        fail(posixError("cannot make folder", entries_.last().rawPath));
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait
    // forever.
    if (add(K::Fifo, QStringLiteral("FIFO named .mp3"), "x.mp3") && ::mkfifo(entries_.last().rawPath.constData(), 0644) != 0)
        fail(posixError("cannot make FIFO", entries_.last().rawPath));
    file(K::CueWithoutData, QStringLiteral("CUE without its data file"), "album.cue",
         "FILE \"album.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
         "  TRACK 02 AUDIO\r\n    INDEX 01 00:02:00\r\n");
    if (const BadEntry *cue = entry(K::CueWithoutData))
        missingDataCue_ = cue->path();

    // velmo-dvd's own: the discs live in a folder apart, so a search of the corpus never sees them.
    const QString dvd = dir_.file(QStringLiteral(".dvd"));
    QDir().mkpath(dvd);
    emptyIso_ = dvd + QStringLiteral("/empty.iso");
    truncatedIso_ = dvd + QStringLiteral("/cut.iso");
    // A folder with AUDIO_TS but no VIDEO_TS inside.
    noVideoTs_ = dvd + QStringLiteral("/film");
    if (!writeRaw(QFile::encodeName(emptyIso_), {}) || !writeRaw(QFile::encodeName(truncatedIso_), truncatedDvdIso()) ||
        !QDir().mkpath(noVideoTs_ + QStringLiteral("/AUDIO_TS")))
        fail(QStringLiteral("cannot write the DVD images"));
}

// The body runs before dir_ is destroyed, so these repairs precede the folder's removal. Results
// are ignored, since an entry may be listed although its file was never made.
BadMediaCorpus::~BadMediaCorpus()
{
    // Left to the folder's own removal these would stay: a name Qt cannot spell back, a file
    // only root may touch.
    for (const BadEntry &e : entries_) {
        if (e.kind == BadEntry::Kind::NotUtf8Name)
            ::unlink(e.rawPath.constData());
        if (e.kind == BadEntry::Kind::Unreadable)
            ::chmod(e.rawPath.constData(), 0644);
    }
}

// Only registers the entry and creates nothing on disk. The raw name is joined on as bytes,
// without passing through QString, which would not preserve 0xff 0xfe.
bool BadMediaCorpus::add(BadEntry::Kind kind, const QString &label, const QByteArray &rawName)
{
    if (!ok())
        return false;
    entries_.append({kind, label, QFile::encodeName(dir_.path()) + '/' + rawName});
    return true;
}

// Keeps the first message, since later failures are often just consequences of it.
void BadMediaCorpus::fail(const QString &why)
{
    if (error_.isEmpty())
        error_ = why;
}

// Gives the first entry of a kind: MediaCutInHalf yields half.mp3, not half.mpg. The result is
// null when none was added, and it points into entries_, so it must not outlive the corpus.
const BadEntry *BadMediaCorpus::entry(BadEntry::Kind kind) const
{
    for (const BadEntry &e : entries_)
        if (e.kind == kind)
            return &e;
    return nullptr;
}

// Root can read a file whatever its mode bits say, so under root the mode 000 entry opens normally
// and expectations about it do not hold.
bool BadMediaCorpus::unreadableIsUnreadable()
{
    return ::geteuid() != 0;
}

}  // namespace korvel::test
