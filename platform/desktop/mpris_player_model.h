#pragma once
// What a program shows of itself to the desktop's media controls (panels, media keys,
// playerctl) over MPRIS: its state as a plain value, cheap to read and compare, and its actions.
// Each program implements it next to its application object and runs the actions through its
// own command registry, as its buttons do.
#include <QString>
#include <QStringList>

namespace korvel {

struct MprisTrack {
    QString id;           // a D-Bus object path naming the track; "" while there is none
    QString title;
    QString url;
    qint64 lengthUs = 0;  // 0 while unknown
    int trackNumber = 0;  // 0: none
    bool operator==(const MprisTrack &) const = default;
};

struct MprisState {
    enum class Status { Stopped, Paused, Playing };
    Status status = Status::Stopped;
    MprisTrack track;
    double volume = 1.0;  // 0 silent .. 1 loudest
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;
    bool operator==(const MprisState &) const = default;
};

// The fixed description of a program on the bus.
struct MprisIdentity {
    QString busSuffix;     // org.mpris.MediaPlayer2.<busSuffix>
    QString identity;      // the name a panel shows
    QString desktopEntry;  // the .desktop file's name without its extension
    QStringList uriSchemes;
    QStringList mimeTypes;
};

class MprisPlayerModel {
public:
    virtual ~MprisPlayerModel() = default;

    virtual MprisState state() const = 0;
    // Kept out of the state: it moves all the time and nobody is told it changed.
    virtual qint64 positionUs() const = 0;

    virtual void raise() = 0;
    virtual void quit() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // Moves within the current track; false when it cannot.
    virtual bool seekTo(qint64 positionUs) = 0;
    // False for an address the program does not open.
    virtual bool openUri(const QString &uri) = 0;
    virtual void setVolume(double volume) = 0;
};

// Volume 0..1 as a libvlc volume slider reads, so panels move it as VLC's own slider does: the
// amplitude is volume cubed, which makes hundredths of a decibel = 6000 * log10(volume).
// -10000 (the quietest the programs know) and below read 0; 0 and above read 1.
double mprisVolumeFromHundredthsDb(int hundredthsDb);
int hundredthsDbFromMprisVolume(double volume);

}  // namespace korvel
