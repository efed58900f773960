// links: korvel_vlc
// A source holds a video DVD only when VIDEO_TS/VIDEO_TS.IFO is on it: what images and devices
// hold is looked up in their ISO 9660 file system, and the title table read from the IFO.
#include "platform/vlc/dvd_source.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Sector size of the images built here; a sector number times this gives the byte offset.
constexpr int kSector = 2048;

// Writes the low byte first: 18 becomes 12 00 00 00 in hex. The array must already reach at + 4
// bytes, as the helper only overwrites.
void putLe32(QByteArray &d, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char(v >> (8 * i) & 0xff);
}

// The same with the high byte first: 18 becomes 00 00 00 12 in hex.
void putBe32(QByteArray &d, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char(v >> (8 * (3 - i)) & 0xff);
}

// An ISO 9660 directory record, both-endian numbers as the standard writes them.
QByteArray record(const QByteArray &name, quint32 lba, quint32 size, bool dir)
{
    // 33 fixed bytes plus the name, padded to an even length. A one-byte name gives 34 with no
    // padding, and "VIDEO_TS" gives 33 + 8 + 1 = 42. Byte 0 repeats this length so that a reader
    // can step to the next record.
    QByteArray r(33 + name.size() + (name.size() % 2 == 0 ? 1 : 0), '\0');
    r[0] = char(r.size());
    putLe32(r, 2, lba);
    putBe32(r, 6, lba);
    putLe32(r, 10, size);
    putBe32(r, 14, size);
    // Flag value 2 marks a directory; a plain file has 0.
    r[25] = dir ? 2 : 0;
    r[28] = 1;  // volume sequence number
    r[32] = char(name.size());
    r.replace(33, name.size(), name);
    return r;
}

struct IsoFile {
    QByteArray path;  // "VIDEO_TS/VIDEO_TS.IFO": one folder level at most
    QByteArray content;
};

// A minimal ISO 9660 image: the primary descriptor at sector 16, the terminator at 17, the root
// directory at 18, one sector for each folder after it, then the files.
QByteArray isoImage(const QList<IsoFile> &files)
{
    // Folders are kept once each, in order of first appearance. That index fixes the folder's
    // sector, 19 for the first, and both the root's records and the folder's own directory rely on
    // it.
    QList<QByteArray> folders;
    for (const IsoFile &f : files) {
        if (f.path.contains('/') && !folders.contains(f.path.split('/').first()))
            folders << f.path.split('/').first();
    }
    const quint32 rootLba = 18;
    quint32 next = rootLba + 1 + quint32(folders.size());
    QList<quint32> fileLba;
    for (const IsoFile &f : files) {
        fileLba << next;
        // Sizes round up to whole sectors, and even an empty file takes one, so no two files share
        // an address. In film.iso, with one folder, files start at sector 20: the 4096-byte IFO
        // fills 20 and 21, "x" goes to 22, and the image is 23 sectors long.
        next += quint32(std::max<qsizetype>(1, (f.content.size() + kSector - 1) / kSector));
    }
    QByteArray image(qsizetype(next) * kSector, '\0');

    // Writes one directory into its sector, starting with the records for itself (name byte 0) and
    // its parent (name byte 1). An empty folder name means the root, which alone lists the
    // folders. The records must fit in 2048 bytes, since each directory is declared as one sector
    // and a longer one would run over the next.
    auto writeDir = [&](quint32 lba, quint32 parent, const QByteArray &folder) {
        QByteArray dir = record(QByteArray(1, '\0'), lba, kSector, true)
                         + record(QByteArray(1, '\1'), parent, kSector, true);
        if (folder.isEmpty()) {
            for (int i = 0; i < folders.size(); ++i)
                dir += record(folders[i], rootLba + 1 + quint32(i), kSector, true);
        }
        for (int i = 0; i < files.size(); ++i) {
            const QList<QByteArray> parts = files[i].path.split('/');
            const QByteArray in = parts.size() > 1 ? parts.first() : QByteArray();
            // ISO 9660 file names carry a version number after a semicolon, so a lookup has to
            // cope with the ";1".
            if (in == folder)
                dir += record(parts.last() + ";1", fileLba[i], quint32(files[i].content.size()), false);
        }
        image.replace(qsizetype(lba) * kSector, dir.size(), dir);
    };
    writeDir(rootLba, rootLba, {});
    for (int i = 0; i < folders.size(); ++i)
        writeDir(rootLba + 1 + quint32(i), rootLba, folders[i]);
    for (int i = 0; i < files.size(); ++i)
        image.replace(qsizetype(fileLba[i]) * kSector, files[i].content.size(), files[i].content);

    QByteArray pvd(kSector, '\0');
    pvd[0] = 1;
    pvd.replace(1, 5, "CD001");
    pvd[6] = 1;
    // The way into the file system: a reader takes the root directory's sector from this record.
    // The replaced span is 34 bytes, exactly the length of a record with a one-byte name, so the
    // descriptor keeps its size.
    pvd.replace(156, 34, record(QByteArray(1, '\0'), rootLba, kSector, true));
    image.replace(16 * kSector, kSector, pvd);
    QByteArray end(kSector, '\0');
    end[0] = char(255);
    end.replace(1, 5, "CD001");
    end[6] = 1;
    image.replace(17 * kSector, kSector, end);
    return image;
}

// A VIDEO_TS.IFO whose title table (at its second sector) lists titles with these angle counts.
QByteArray videoManager(const QList<int> &angles)
{
    QByteArray ifo(2 * kSector, '\0');
    ifo.replace(0, 12, "DVDVIDEO-VMG");
    // The table's place is given as a sector number, high byte first; 1 means byte 2048.
    putBe32(ifo, 0xC4, 1);
    ifo[kSector] = char(angles.size() >> 8);
    ifo[kSector + 1] = char(angles.size() & 0xff);
    for (int t = 0; t < angles.size(); ++t) {
        // Entries follow an 8-byte table header and take 12 bytes each, so the second title's
        // entry starts at 2048 + 8 + 12 = 2068 and its angle count is at 2069.
        const qsizetype entry = kSector + 8 + 12 * t;
        ifo[entry + 1] = char(angles[t]);
        ifo[entry + 3] = 1;            // chapters
        ifo[entry + 6] = char(t + 1);  // title set
    }
    return ifo;
}

// False when the file cannot be opened or is written short. The file closes on return, so the
// content is on disk before a DvdSource looks at it.
bool write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

TEST(DvdDiscContent, OnlyASourceHoldingVideoTsIsADisc)
{
    test::TempDir tmp;
    const QByteArray ifo = videoManager({1, 2});
    QDir().mkpath(tmp.file(QStringLiteral("audio")));
    const test::AudioCdImage audio = test::makeAudioCdImage(tmp.file(QStringLiteral("audio")));
    // The kind is Image in every row; only hasDisc differs. copy.iso shows that case does not
    // matter in the names, and stub.iso that the folder without its VIDEO_TS.IFO is not enough.
    const struct { const char *name; QByteArray content; bool disc; } images[] = {
        {"film.iso", isoImage({{"VIDEO_TS/VIDEO_TS.IFO", ifo}, {"VIDEO_TS/VTS_01_0.IFO", "x"}}), true},
        {"copy.iso", isoImage({{"video_ts/video_ts.ifo", ifo}}), true},
        {"data.iso", isoImage({{"README.TXT", "hello"}, {"DOCS/NOTES.TXT", "notes"}}), false},
        {"stub.iso", isoImage({{"VIDEO_TS/VTS_01_0.VOB", "x"}}), false},
        {"root.iso", isoImage({{"VIDEO_TS.IFO", ifo}}), false},  // not in a VIDEO_TS folder
        {"zeros.iso", QByteArray(40 * kSector, '\0'), false},
    };
    for (const auto &c : images) {
        const QString path = tmp.file(QString::fromLatin1(c.name));
        ASSERT_TRUE(write(path, c.content));
        const DvdSource source = DvdSource::fromPath(path);
        EXPECT_EQ(source.kind(), DvdSource::Kind::Image) << c.name;
        EXPECT_EQ(source.hasDisc(), c.disc) << c.name;
    }

    ASSERT_TRUE(QFile::exists(audio.cuePath));
    // The two devices differ in what a read gives: /dev/null ends at once, /dev/zero yields zeros
    // without end. Neither may be taken for a disc.
    const struct { QString path; DvdSource::Kind kind; } none[] = {
        {audio.cuePath, DvdSource::Kind::Image},  // an audio CD image
        {audio.binPath, DvdSource::Kind::Image},
        {QStringLiteral("/dev/null"), DvdSource::Kind::Drive},  // a device that tells no drive status
        {QStringLiteral("/dev/zero"), DvdSource::Kind::Drive},
    };
    for (const auto &c : none) {
        const DvdSource source = DvdSource::fromPath(c.path);
        EXPECT_EQ(source.kind(), c.kind) << c.path.toStdString();
        EXPECT_FALSE(source.hasDisc()) << c.path.toStdString();
    }
}

TEST(DvdDiscContent, AnglesComeFromTheTitleTableOfAFolderOrAnImage)
{
    test::TempDir tmp;
    // Unequal counts show up a wrong order or a skipped entry; the list's first item belongs to
    // title 1.
    const QList<int> angles = {1, 3, 1, 9};
    ASSERT_TRUE(write(tmp.file(QStringLiteral("film/VIDEO_TS/VIDEO_TS.IFO")), videoManager(angles)));
    const QByteArray image = isoImage({{"VIDEO_TS/VIDEO_TS.IFO", videoManager(angles)}});
    ASSERT_TRUE(write(tmp.file(QStringLiteral("film.iso")), image));
    for (const char *source : {"film", "film/VIDEO_TS", "film.iso"})
        EXPECT_EQ(DvdSource::fromPath(tmp.file(QString::fromLatin1(source))).titleAngles(), angles) << source;
    EXPECT_TRUE(DvdSource::fromPath(tmp.file(QStringLiteral("nothing"))).titleAngles().isEmpty());
}

TEST(DvdDiscContent, ADamagedVideoManagerGivesNoAngles)
{
    const QByteArray good = videoManager({2, 1});
    // The undamaged file has to read properly first, or the empty results below would prove
    // nothing.
    ASSERT_EQ(DvdSource::anglesOfVideoManager(good), (QList<int>{2, 1}));

    QByteArray pastTheEnd = good;
    // Sector 7 would start at byte 14336, while the file has only 4096 bytes.
    putBe32(pastTheEnd, 0xC4, 7);  // table beyond the file
    QByteArray cutShort = good.left(kSector + 8 + 12);  // room for one entry of two
    // The first row is as long as a real IFO here but lacks the DVDVIDEO-VMG mark; the second
    // stops at byte 64, before the table's place at 0xC4. In the last, the table still announces
    // two titles, and the one whole entry is kept.
    const struct { const char *what; QByteArray ifo; QList<int> angles; } cases[] = {
        {"not an IFO", QByteArray(4096, 'x'), {}},
        {"header only", good.left(0x40), {}},
        {"table past the end", pastTheEnd, {}},
        {"cut inside the table", cutShort, {2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DvdSource::anglesOfVideoManager(c.ifo), c.angles) << c.what;
}

}  // namespace
}  // namespace korvel
