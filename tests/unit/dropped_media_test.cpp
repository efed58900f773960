// links: orlena_app
// What a drop of files and folders adds to the play list.
#include "player/app/dropped_media.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(DroppedMedia, FoldersGiveTheirMediaInWalkOrderAndFilesStayAsDropped)
{
    TempDir dir;
    const QString root = dir.file(QStringLiteral("music"));
    for (const char *name : {"b.mp3", "a.MP3", "notes.txt", "cover.jpg", "live/c.flac", "live/d.wav", ".hidden/e.mp3",
                             "z.avi"})
        touch(root + QLatin1Char('/') + QLatin1String(name));
    // A folder named like a media file is walked into, never listed as a file.
    touch(root + QStringLiteral("/album.mp3/f.mp3"));
    // A link back up the tree is not followed.
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/loop")));
    const QString single = dir.file(QStringLiteral("readme.txt"));
    touch(single);

    const QStringList got = expandDroppedPaths({single, root}, droppedFolderPatterns());
    const QStringList expected = {single,
                                  root + QStringLiteral("/a.MP3"),
                                  root + QStringLiteral("/b.mp3"),
                                  root + QStringLiteral("/z.avi"),
                                  root + QStringLiteral("/album.mp3/f.mp3"),
                                  root + QStringLiteral("/live/c.flac"),
                                  root + QStringLiteral("/live/d.wav")};
    EXPECT_EQ(got, expected);
}

TEST(DroppedMedia, MissingAndEmptyPlacesAddNothingOfTheirOwn)
{
    TempDir dir;
    const QString empty = dir.file(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString gone = dir.file(QStringLiteral("gone.mp3"));
    // A missing file is kept: the player refuses it quietly and the list moves on.
    EXPECT_EQ(expandDroppedPaths({empty, gone}, droppedFolderPatterns()), QStringList{gone});
}

}  // namespace
