// links: orlena_app korvel_fakes
// Files and folders dropped from a file manager on the panel or the play-list window join the end
// of the play list, and the first of them that opens starts.
#include "player/playlist/playlist_window.h"
#include "player/video/video_window.h"
#include "tests/support/temp_dir.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

using namespace korvel;
using namespace korvel::test;

namespace {

const QString Song = QStringLiteral("/music/song.mp3");

// A drag from a file manager entering `window` and dropped on it; whether the drag was taken.
bool dropOn(QWidget *window, const QStringList &paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

struct DropRig {
    TempDir dir;
    QString folder = dir.file(QStringLiteral("album"));
    QString broken = dir.file(QStringLiteral("album/1 broken.mp3"));
    QString first = dir.file(QStringLiteral("album/2 first.mp3"));
    QString second = dir.file(QStringLiteral("album/3 second.mp3"));
    PlayerRig r;

    DropRig()
    {
        QDir().mkpath(folder);
        for (const QString &f : {broken, first, second, dir.file(QStringLiteral("album/notes.txt"))}) {
            QFile file(f);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The player opens the two good files; the broken one it refuses.
        r.h.media[Song] = 10;
        r.h.media[first] = 10;
        r.h.media[second] = 10;
        r.start();
        r.app->playFiles({Song});
    }
};

TEST(FileDrop, AFolderDroppedOnThePanelJoinsTheListAndItsFirstPlayableFileStarts)
{
    DropRig d;
    ASSERT_TRUE(dropOn(d.r.panel(), {d.folder}));
    ASSERT_TRUE(waitFor([&] { return d.r.session().playlist().size() == 4; }));
    EXPECT_EQ(d.r.session().playlist().entries(), QStringList({Song, d.broken, d.first, d.second}));
    EXPECT_EQ(d.r.session().player().fileName(), d.first);
    EXPECT_EQ(d.r.session().nextEntryIndex, 2);
}

TEST(FileDrop, FilesDroppedOnThePlayListWindowJoinTheList)
{
    DropRig d;
    d.r.app->showPlaylistWindow();
    PlaylistWindow *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PlaylistWindow *>(w))
            window = p;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(dropOn(window, {d.second}));
    ASSERT_TRUE(waitFor([&] { return d.r.session().playlist().size() == 2; }));
    EXPECT_EQ(d.r.session().player().fileName(), d.second);
}

TEST(FileDrop, ADragWithoutLocalFilesIsNotTaken)
{
    DropRig d;
    QMimeData mime;
    mime.setText(QStringLiteral("just text"));
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(d.r.panel(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_FALSE(dropOn(d.r.panel(), {}));
}

}  // namespace

TEST(FileDrop, AFileNamedFromOutsideShowsItsPictureInAWindowThatIsNotMinimized)
{
    const struct {
        const char *how;
        bool named;  // named from outside the program
        std::function<void(DropRig &)> start;
    } ways[] = {
        {"the command line, open with, the running copy, the desktop's open", true,
         [](DropRig &d) { d.r.app->playFiles({d.first}); }},
        {"a drop", true, [](DropRig &d) { ASSERT_TRUE(dropOn(d.r.panel(), {d.first})); }},
        {"OK of the play list", false, [](DropRig &d) {
             d.r.session().playlist().setEntries({d.first});
             d.r.app->showPlaylistWindow();
             ASSERT_TRUE(d.r.app->commands().trigger(QStringLiteral("playlistOk")));
         }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.how);
        DropRig d;
        VideoWindow *video = d.r.app->videoWindow();
        // Where a window manager runs, the video window's first show is minimized.
        video->showMinimized();
        ASSERT_TRUE(video->isMinimized());
        w.start(d);
        ASSERT_TRUE(waitFor([&] { return d.r.session().player().fileName() == d.first; }));
        d.r.h.player->raisePictureFound();
        EXPECT_TRUE(video->isVisible());
        EXPECT_EQ(video->isMinimized(), !w.named);
    }
    // A file without a picture (no picture found) leaves the window as it is.
    DropRig d;
    VideoWindow *video = d.r.app->videoWindow();
    video->showMinimized();
    d.r.app->playFiles({d.second});
    EXPECT_TRUE(video->isMinimized());
    // Nor does a picture found for another file than the one named.
    d.r.session().player().setFileName(d.first);
    d.r.h.player->raisePictureFound();
    EXPECT_TRUE(video->isMinimized());
}
