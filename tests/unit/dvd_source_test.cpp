// links: korvel_vlc
// Telling drives, DVD folders and disc images apart, and whether each holds a disc.
#include "platform/vlc/dvd_source.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// One byte is enough content by default, because a folder counts as a disc once its IFO file
// exists. A failed ASSERT here leaves only this helper; the calling test runs on.
void touch(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Twenty zeroed sectors with just an identifier at byte 32769, one past the start of sector 16,
// where a volume descriptor keeps it. No directory stands behind it, so nothing can be looked up
// in the image.
QByteArray imageWith(const QByteArray &descriptor)
{
    QByteArray data(20 * 2048, '\0');
    data.replace(16 * 2048 + 1, descriptor.size(), descriptor);
    return data;
}

TEST(DvdSource, KindPathAndDiscFollowWhatIsOnDisk)
{
    test::TempDir tmp;
    const QString root = tmp.path();
    touch(root + QStringLiteral("/movie/VIDEO_TS/VIDEO_TS.IFO"));
    touch(root + QStringLiteral("/copy/video_ts/video_ts.ifo"));
    QDir().mkpath(root + QStringLiteral("/empty"));
    touch(root + QStringLiteral("/movie.iso"), imageWith("CD001"));
    touch(root + QStringLiteral("/udf.img"), imageWith("NSR02"));
    touch(root + QStringLiteral("/notes.txt"), QByteArray(40 * 2048, 'a'));
    touch(root + QStringLiteral("/tiny.iso"), "CD001");

    using K = DvdSource::Kind;
    // Naming the VIDEO_TS folder itself, with or without a trailing slash, gives the folder above
    // it as the path. The suffix does not decide the kind: notes.txt is an Image too. It is long
    // enough to have a sector 16 but holds no identifier there, while tiny.iso has the
    // identifier's text but ends after five bytes. A missing path is kept as given; an empty one
    // is None, not Missing.
    const struct { QString given; K kind; QString path; bool disc; } cases[] = {
        {root + QStringLiteral("/movie"), K::Folder, root + QStringLiteral("/movie"), true},
        {root + QStringLiteral("/movie/VIDEO_TS"), K::Folder, root + QStringLiteral("/movie"), true},
        {root + QStringLiteral("/movie/VIDEO_TS/"), K::Folder, root + QStringLiteral("/movie"), true},
        {root + QStringLiteral("/copy"), K::Folder, root + QStringLiteral("/copy"), true},
        {root + QStringLiteral("/empty"), K::Folder, root + QStringLiteral("/empty"), false},
        // A file system without VIDEO_TS/VIDEO_TS.IFO on it is a data disc.
        {root + QStringLiteral("/movie.iso"), K::Image, root + QStringLiteral("/movie.iso"), false},
        {root + QStringLiteral("/udf.img"), K::Image, root + QStringLiteral("/udf.img"), false},
        {root + QStringLiteral("/notes.txt"), K::Image, root + QStringLiteral("/notes.txt"), false},
        {root + QStringLiteral("/tiny.iso"), K::Image, root + QStringLiteral("/tiny.iso"), false},
        {root + QStringLiteral("/gone"), K::Missing, root + QStringLiteral("/gone"), false},
        {QString(), K::None, QString(), false},
    };
    for (const auto &c : cases) {
        const DvdSource s = DvdSource::fromPath(c.given);
        EXPECT_EQ(s.kind(), c.kind) << c.given.toStdString();
        EXPECT_EQ(s.path(), c.path) << c.given.toStdString();
        EXPECT_EQ(s.hasDisc(), c.disc) << c.given.toStdString();
        EXPECT_FALSE(s.eject()) << "only drives open a tray";
    }
}

TEST(DvdSource, AddressEscapesThePath)
{
    const struct { const char *path; const char *mrl; } cases[] = {
        {"/dev/sr0", "dvd:///dev/sr0"},
        {"/media/My Films/Disc #1", "dvd:///media/My%20Films/Disc%20%231"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const DvdSource s = DvdSource::fromPath(QString::fromUtf8(c.path));
        EXPECT_EQ(s.mrl(), QString::fromUtf8(c.mrl)) << c.path;
    }
}

}  // namespace
}  // namespace korvel
