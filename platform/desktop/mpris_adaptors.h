/*
 * Declares the D-Bus surface of the player: the property names, slots, signal and even the slots'
 * parameter names are what clients see, so renaming one changes the protocol. Both adaptors are
 * children of the MprisService and reach the model through it. No property has a NOTIFY signal, so
 * these declarations alone announce no change to clients.
 */
#pragma once
// The two MPRIS interfaces as Qt D-Bus adaptors of the MprisService object: Qt answers the
// property reads and writes and the introspection from these declarations.
#include "platform/desktop/mpris_player_model.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace korvel {

class MprisService;

inline constexpr char kMprisPath[] = "/org/mpris/MediaPlayer2";
// Stands in for an empty track id, since an empty string is not a valid D-Bus object path.
inline constexpr char kMprisNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

QString mprisStatusText(MprisState::Status status);
// The a{sv} metadata of a track (an empty track gives only the no-track id).
QVariantMap mprisMetadata(const MprisTrack &track);

class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    // The service becomes the QObject parent and deletes its adaptors, so create them with new.
    explicit MprisRootAdaptor(MprisService &service);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // Tells clients not to look for the optional TrackList interface.
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public Q_SLOTS:
    void Raise();
    void Quit();

private:
    MprisService &service_;
};

// MinimumRate and MaximumRate both read rate(), so clients see a range of 1.0 to 1.0, a fixed
// speed. Rate stays writable because MPRIS lets a client write 0 to it.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MprisPlayerAdaptor(MprisService &service);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    void setRate(double rate);
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    // MPRIS clients take the other Can flags as meaningful only while this is true.
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    void OpenUri(const QString &Uri);

Q_SIGNALS:
    // None of the slots above emits this itself. Clients usually count the position on by
    // themselves, and this signal gives them the new one after a jump.
    void Seeked(qlonglong Position);

private:
    MprisService &service_;
};

}  // namespace korvel
