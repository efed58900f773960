#include "player/app/video_cd_loader.h"

#include "framework/tasks/background_call.h"
#include "player/app/orlena_app.h"
#include "player/app/position_tick.h"
#include "player/video/video_window.h"

#include <algorithm>

namespace korvel {

namespace {

QString segmentPattern(int n)
{
    return QStringLiteral("*%1*.dat").arg(n);
}

}  // namespace

VideoCdLoader::VideoCdLoader(OrlenaApp &app) : app_(app)
{
    timer_.setObjectName(QStringLiteral("Timer111"));
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &VideoCdLoader::tick);
}

void VideoCdLoader::lookUpSegments(const QString &folder, std::function<void(const QStringList &)> done)
{
    std::function<QStringList()> work = [firstMatch = app_.services().firstMatch, folder] {
        QStringList names;
        for (int n = 1; n <= LastSegment; ++n)
            names.append(firstMatch ? firstMatch(folder, segmentPattern(n)) : QString());
        return names;
    };
    runInBackground<QStringList>(this, std::move(work), [done = std::move(done)](QStringList names) { done(names); });
}

void VideoCdLoader::lookUpSegment(const QString &folder, int n, std::function<void(const QString &)> done)
{
    std::function<QString()> work = [firstMatch = app_.services().firstMatch, folder, n] {
        const QString name = firstMatch ? firstMatch(folder, segmentPattern(n)) : QString();
        return name.isEmpty() ? QString() : folder + name;
    };
    runInBackground<QString>(this, std::move(work), [done = std::move(done)](QString path) { done(path); });
}

void VideoCdLoader::tick()
{
    OrlenaSession &session = app_.session();
    const PanelState &st = session.state();
    // Something opened a file since the loader was started: that file stays, and so does the
    // play list.
    if (!session.playerFileName().isEmpty()) {
        timer_.stop();
        return;
    }
    if (st.VcdProbe.isEmpty() || st.VcdProbe == st.VcdFolder) {
        if (VideoWindow *video = app_.videoWindowIfLoaded())
            video->showMinimized();
        timer_.stop();
        return;
    }
    timer_.stop();
    app_.showVideoWindow();
    lookUpSegments(st.VcdFolder, [this](const QStringList &names) { segmentsFound(names); });
}

void VideoCdLoader::segmentsFound(const QStringList &names)
{
    OrlenaSession &session = app_.session();
    PanelState &st = session.state();
    QStringList list;
    for (const QString &name : names)
        if (!name.isEmpty())
            list.append(st.VcdFolder + name);
    session.playlist().setEntries(list);
    // The last lookup stays in VcdProbe, as every segment lookup leaves it.
    st.VcdProbe = st.VcdFolder + names.value(LastSegment - 1);
    session.nextEntryIndex = 0;
    // Segment 1 starts with the list, in the same step, so the start flag never shows "1" to a
    // click while the lookups are out.
    MediaPlayer &player = session.player();
    player.setFileName(st.VcdFolder + names.value(0));
    st.TitleText = app_.vendorHomePage();
    session.displayTimer().start();
    session.setMark(OrlenaSession::PlayMark, true);
    session.setMark(OrlenaSession::PauseMark, false);
    session.vcdStartFlag = QStringLiteral("2");
    player.play();
    session.notifyChanged();
}

void VideoCdLoader::endOfMedia()
{
    OrlenaSession &session = app_.session();
    MediaPlayer &player = session.player();
    failuresInARow_ = 0;
    if (session.state().LoopMode != QLatin1String("1")) {
        // The repeat mode: the same media starts again.
        player.play();
        return;
    }
    playNextEntry();
}

void VideoCdLoader::mediaFailed()
{
    OrlenaSession &session = app_.session();
    // In the repeat mode the same file would only fail again.
    if (session.state().LoopMode != QLatin1String("1"))
        return;
    if (++failuresInARow_ >= std::max(session.playlist().size(), 1)) {
        failuresInARow_ = 0;
        return;
    }
    playNextEntry();
}

void VideoCdLoader::playNextEntry()
{
    OrlenaSession &session = app_.session();
    MediaPlayer &player = session.player();
    const QStringList list = session.playlist().entries();
    const int n = static_cast<int>(list.size());
    // The entry after the current one, or the first when there is none (an index an earlier,
    // longer list left behind included). Entries that no longer open are passed over, once round
    // the list at most.
    int first = session.nextEntryIndex + 1;
    if (first < 0 || first >= n)
        first = 0;
    for (int step = 0; step < n; ++step) {
        const int index = (first + step) % n;
        if (player.setFileName(list.at(index)) && !player.fileName().isEmpty()) {
            session.nextEntryIndex = index;
            player.play();
            return;
        }
    }
    session.nextEntryIndex = 0;
    // Nothing left to play (an empty list, or no entry opens): the ended file closes, and the
    // panel, the video window and the desktop's controls show that nothing plays.
    player.setFileName(QString());
    app_.positionTick().tick();
    session.showStopped();
    session.notifyChanged();
}

}  // namespace korvel
