/*
 * Answers the MPRIS property reads and method calls by passing them to the MprisService, its
 * identity and its player model. The adaptors store no playback state, so a read gives what the
 * model holds at that moment. Player commands act on the model or the service first and call
 * refresh() afterwards, so the service looks at the state after the command. Two free functions
 * turn a status and a track into the form MPRIS clients expect.
 */
#include "platform/desktop/mpris_adaptors.h"

#include "platform/desktop/mpris_service.h"

#include <QDBusObjectPath>

#include <algorithm>

namespace korvel {

QString mprisStatusText(MprisState::Status status)
{
    switch (status) {
    case MprisState::Status::Playing: return QStringLiteral("Playing");
    case MprisState::Status::Paused: return QStringLiteral("Paused");
    case MprisState::Status::Stopped: break;
    }
    // Reached by Stopped and by a value outside the enumerators, so there is text for either.
    return QStringLiteral("Stopped");
}

QVariantMap mprisMetadata(const MprisTrack &track)
{
    QVariantMap map;
    const QString id = track.id.isEmpty() ? QString::fromLatin1(kMprisNoTrack) : track.id;
    // Wrapped as an object path because MPRIS types the track id that way; a plain QString would
    // travel as a D-Bus string.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(id)));
    if (track.id.isEmpty())
        return map;
    // Unknown values are left out instead of sent as 0 or empty text: a track with an id, length
    // 0, no title or url and number 3 gives just mpris:trackid and xesam:trackNumber. The explicit
    // qlonglong makes the length a 64-bit D-Bus integer.
    if (track.lengthUs > 0)
        map.insert(QStringLiteral("mpris:length"), QVariant::fromValue<qlonglong>(track.lengthUs));
    if (!track.title.isEmpty())
        map.insert(QStringLiteral("xesam:title"), track.title);
    if (!track.url.isEmpty())
        map.insert(QStringLiteral("xesam:url"), track.url);
    if (track.trackNumber > 0)
        map.insert(QStringLiteral("xesam:trackNumber"), track.trackNumber);
    return map;
}

// ---- org.mpris.MediaPlayer2 ----------------------------------------------------------------

MprisRootAdaptor::MprisRootAdaptor(MprisService &service) : QDBusAbstractAdaptor(&service), service_(service) {}

QString MprisRootAdaptor::identity() const
{
    return service_.identity().identity;
}

QString MprisRootAdaptor::desktopEntry() const
{
    return service_.identity().desktopEntry;
}

QStringList MprisRootAdaptor::supportedUriSchemes() const
{
    return service_.identity().uriSchemes;
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    return service_.identity().mimeTypes;
}

void MprisRootAdaptor::Raise()
{
    service_.model().raise();
}

void MprisRootAdaptor::Quit()
{
    service_.model().quit();
}

// ---- org.mpris.MediaPlayer2.Player ---------------------------------------------------------

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService &service) : QDBusAbstractAdaptor(&service), service_(service) {}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return mprisStatusText(service_.model().state().status);
}

void MprisPlayerAdaptor::setRate(double rate)
{
    // One speed only; a rate of 0 means pause.
    if (rate == 0.0) {
        // Other rates, such as 2.0, change nothing, and rate() goes on answering 1.0.
        service_.model().pause();
        service_.refresh();
    }
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return mprisMetadata(service_.model().state().track);
}

double MprisPlayerAdaptor::volume() const
{
    return service_.model().state().volume;
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    // Clients may write a volume outside the range: 1.7 reaches the model as 1.0 and -0.2 as 0.0.
    service_.model().setVolume(std::clamp(volume, 0.0, 1.0));
    service_.refresh();
}

qlonglong MprisPlayerAdaptor::position() const
{
    // Asked of the model directly, not taken from state() like the other playback values.
    return service_.model().positionUs();
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return service_.model().state().canGoNext;
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return service_.model().state().canGoPrevious;
}

bool MprisPlayerAdaptor::canPlay() const
{
    return service_.model().state().canPlay;
}

bool MprisPlayerAdaptor::canPause() const
{
    return service_.model().state().canPause;
}

bool MprisPlayerAdaptor::canSeek() const
{
    return service_.model().state().canSeek;
}

void MprisPlayerAdaptor::Next()
{
    // A command the state does not allow is dropped without a D-Bus error, as MPRIS asks;
    // refresh() runs either way.
    if (service_.model().state().canGoNext)
        service_.model().next();
    service_.refresh();
}

void MprisPlayerAdaptor::Previous()
{
    if (service_.model().state().canGoPrevious)
        service_.model().previous();
    service_.refresh();
}

void MprisPlayerAdaptor::Pause()
{
    if (service_.model().state().canPause)
        service_.model().pause();
    service_.refresh();
}

void MprisPlayerAdaptor::PlayPause()
{
    // Goes to the service instead of the model, and no flag is checked at this point.
    service_.playPause();
    service_.refresh();
}

void MprisPlayerAdaptor::Stop()
{
    service_.model().stop();
    service_.refresh();
}

void MprisPlayerAdaptor::Play()
{
    if (service_.model().state().canPlay)
        service_.model().play();
    service_.refresh();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    // MPRIS gives the offset in microseconds, negative for backwards; it is passed on as received.
    service_.seekBy(Offset);
    service_.refresh();
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    // MPRIS sends the track id along so that a position meant for an earlier track can be told
    // from one for the current track.
    service_.setPosition(TrackId.path(), Position);
    service_.refresh();
}

void MprisPlayerAdaptor::OpenUri(const QString &Uri)
{
    service_.model().openUri(Uri);
    service_.refresh();
}

}  // namespace korvel
