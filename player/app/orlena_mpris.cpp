#include "player/app/orlena_mpris.h"

#include "player/app/orlena_app.h"

#include <QFileInfo>
#include <QUrl>

#include <cmath>

namespace korvel {

namespace {

constexpr double kMicroseconds = 1e6;

bool cdActive(const OrlenaSession &session)
{
    const int mode = session.cdMode();
    return mode == CdAudio::Playing || mode == CdAudio::Paused;
}

}  // namespace

MprisIdentity OrlenaMpris::identity()
{
    return {QStringLiteral("orlena"),
            QStringLiteral("Orlena"),
            QStringLiteral("orlena"),
            {QStringLiteral("file")},
            {QStringLiteral("audio/mpeg"), QStringLiteral("audio/x-wav"), QStringLiteral("audio/wav"),
             QStringLiteral("audio/flac"), QStringLiteral("audio/ogg"), QStringLiteral("audio/x-vorbis+ogg"),
             QStringLiteral("audio/mp4"), QStringLiteral("audio/x-ms-wma"), QStringLiteral("video/mpeg"),
             QStringLiteral("video/mp4"), QStringLiteral("video/x-msvideo"), QStringLiteral("video/x-matroska"),
             QStringLiteral("video/x-ms-wmv"), QStringLiteral("video/quicktime")}};
}

MprisState OrlenaMpris::state() const
{
    OrlenaSession &session = app_.session();
    MprisState st;
    if (session.mark(OrlenaSession::PlayMark))
        st.status = MprisState::Status::Playing;
    else if (session.mark(OrlenaSession::PauseMark))
        st.status = MprisState::Status::Paused;

    const QString file = session.playerFileName();
    const bool cd = cdActive(session);
    if (!file.isEmpty()) {
        // An id per file: a path element may hold only letters, digits and '_'.
        st.track.id = QStringLiteral("/org/korvel/orlena/file/f") + QString::number(qHash(file), 16);
        st.track.title = QFileInfo(file).completeBaseName();
        st.track.url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
        st.track.lengthUs = std::llround(session.player().length() * kMicroseconds);
    } else if (cd) {
        st.track.trackNumber = session.state().TrackNumber.toInt();
        st.track.id = QStringLiteral("/org/korvel/orlena/cd/track") + QString::number(st.track.trackNumber);
    }
    if (session.hasPlayer())
        st.volume = mprisVolumeFromHundredthsDb(session.player().volume());

    const bool loaded = !file.isEmpty() || cd;
    // With a drive, play looks for a disc in it, as the panel's button does.
    st.canPlay = loaded || session.cdMode() != CdAudio::NotOpen || !session.state().CdRoot.isEmpty();
    st.canPause = loaded;
    st.canGoNext = loaded;
    st.canGoPrevious = loaded;
    // A-B repeat holds the seek bar, and with it every move in the file.
    st.canSeek = !file.isEmpty() && st.track.lengthUs > 0 && session.state().SeekBarEnabled;
    return st;
}

qint64 OrlenaMpris::positionUs() const
{
    OrlenaSession &session = app_.session();
    if (session.playerFileName().isEmpty())
        return 0;
    return std::llround(session.player().position() * kMicroseconds);
}

void OrlenaMpris::run(const char *command)
{
    app_.commands().trigger(QString::fromLatin1(command));
}

void OrlenaMpris::raise()
{
    run("mainPanel");
}

void OrlenaMpris::quit()
{
    run("close");
}

void OrlenaMpris::play()
{
    run("play");
}

void OrlenaMpris::pause()
{
    run("pause");
}

void OrlenaMpris::stop()
{
    run("stop");
}

void OrlenaMpris::next()
{
    run("next");
}

void OrlenaMpris::previous()
{
    run("previous");
}

bool OrlenaMpris::seekTo(qint64 positionUs)
{
    // A move to a given place is what the seek slider does; no command takes a place.
    OrlenaSession &session = app_.session();
    if (session.playerFileName().isEmpty())
        return false;
    return session.player().setPosition(positionUs / kMicroseconds);
}

bool OrlenaMpris::openUri(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    // A folder, a FIFO or a device is no media file: refused before anything that plays stops.
    if (!QFileInfo(path).isFile())
        return false;
    app_.playFiles({path});
    return true;
}

void OrlenaMpris::setVolume(double volume)
{
    app_.session().player().setVolume(hundredthsDbFromMprisVolume(volume));
}

}  // namespace korvel
