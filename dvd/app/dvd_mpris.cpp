/*
 * Translates between the desktop's media controls and the running player. Reads are answered
 * afresh from the window and the navigator at each call, while only the disc's name and address
 * are kept from construction. Most actions go through the command registry; seeking and volume go
 * straight to the navigator, and raising to the window.
 */
#include "dvd/app/dvd_mpris.h"

#include "dvd/app/dvd_app.h"
#include "dvd/window/dvd_window.h"
#include "framework/components/dvd_time_text.h"

#include <QFileInfo>
#include <QUrl>

namespace korvel {

namespace {

qint64 microseconds(const QString &timeText)
{
    std::int64_t ms = 0;
    // Text that does not parse counts as 0; 90 seconds parses to 90000 ms and gives 90000000.
    return parseDvdTimeText(timeText, &ms) ? ms * 1000 : 0;
}

}  // namespace

DvdMpris::DvdMpris(DvdApp &app, QString source) : app_(app)
{
    // With no source named, the name and address stay empty, and state() reports them so.
    if (source.isEmpty())
        return;
    discUrl_ = QUrl::fromLocalFile(source).toString(QUrl::FullyEncoded);
    // The disc's name is that of its folder (or image); VIDEO_TS itself says nothing.
    QFileInfo info(source);
    // For /films/Holiday/VIDEO_TS the name becomes "Holiday".
    if (info.fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0)
        info = QFileInfo(info.absolutePath());
    // Only a file loses its suffix: holiday.v2.iso gives "holiday.v2", while a folder keeps any
    // dots in its name.
    discName_ = info.isFile() ? info.completeBaseName() : info.fileName();
}

MprisIdentity DvdMpris::identity()
{
    return {QStringLiteral("velmo_dvd"),
            QStringLiteral("Velmo DVD"),
            QStringLiteral("velmo-dvd"),
            {QStringLiteral("file"), QStringLiteral("dvd")},
            {QStringLiteral("application/x-iso9660-image"), QStringLiteral("application/x-cd-image"),
             QStringLiteral("inode/directory"), QStringLiteral("x-content/video-dvd")}};
}

MprisState DvdMpris::state() const
{
    MprisState st;
    const DvdWindow *w = app_.window();
    const DvdNavigator *n = app_.navigator();
    // Before the window and navigator exist, and after unloading, the default state goes out.
    if (!w || !n || app_.unloaded())
        return st;
    if (w->playMarkShown())
        st.status = MprisState::Status::Playing;
    else if (w->pauseMarkShown())
        st.status = MprisState::Status::Paused;
    // Volume, play and pause are filled in before the title check, so they also hold in a disc
    // menu.
    st.volume = mprisVolumeFromHundredthsDb(n->volumeLevel());
    st.canPlay = true;
    st.canPause = true;

    // The window shows a title's length only while a title (not a menu) plays.
    if (!w->titleLoaded())
        return st;
    const int title = n->displayNumberA();
    // The id carries the title number, so a change of title shows up as a new track.
    st.track.id = QStringLiteral("/org/korvel/velmo_dvd/title") + QString::number(title);
    st.track.trackNumber = title;
    st.track.title = discName_;
    st.track.url = discUrl_;
    st.track.lengthUs = microseconds(n->titleLengthText());
    st.canGoNext = true;
    st.canGoPrevious = true;
    // A length that is empty or unreadable comes back as 0, which turns seeking off.
    st.canSeek = st.track.lengthUs > 0;
    return st;
}

qint64 DvdMpris::positionUs() const
{
    const DvdWindow *w = app_.window();
    const DvdNavigator *n = app_.navigator();
    return w && n && w->titleLoaded() ? microseconds(n->elapsedTimeText()) : 0;
}

void DvdMpris::run(const char *command)
{
    app_.commands().trigger(QString::fromLatin1(command));
}

void DvdMpris::raise()
{
    DvdWindow *w = app_.window();
    if (!w || app_.unloaded())
        return;
    // Clears only the minimized bit, so a maximized or full-screen window comes back as it was.
    w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->raise();
    w->activateWindow();
}

void DvdMpris::quit()
{
    run("close");
}

void DvdMpris::play()
{
    run("play");
}

void DvdMpris::pause()
{
    run("pause");
}

void DvdMpris::stop()
{
    run("stop");
}

void DvdMpris::next()
{
    run("nextChapter");
}

void DvdMpris::previous()
{
    run("previousChapter");
}

bool DvdMpris::seekTo(qint64 positionUs)
{
    // The navigator's time jump takes whole seconds, as the bookmarks use it.
    DvdNavigator *n = app_.navigator();
    const DvdWindow *w = app_.window();
    if (!n || !w || !w->titleLoaded())
        return false;
    // Microseconds become milliseconds, then time text: 75500000 is passed on as 75500.
    return n->jumpToTimeText(dvdTimeText(positionUs / 1000)) == DvdError::Ok;
}

bool DvdMpris::openUri(const QString &)
{
    return false;
}

void DvdMpris::setVolume(double volume)
{
    // Needs no loaded title, only a navigator; without one the change is dropped.
    if (DvdNavigator *n = app_.navigator())
        n->setVolumeLevel(hundredthsDbFromMprisVolume(volume));
}

}  // namespace korvel
