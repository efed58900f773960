#pragma once
// The CD audio device the player drives, an MCI-style device: modes, commands,
// track rules and time formats. Silent: failures are reported by the return value only.
#include <QObject>
#include <QString>

namespace korvel {

class CdAudio : public QObject {
    Q_OBJECT
public:
    enum Mode { NotOpen = 524, Stopped = 525, Playing = 526, Paused = 529 };
    enum TimeFormat { Milliseconds = 0, Tmsf = 10 };

    using QObject::QObject;
    ~CdAudio() override = default;

    // Id 23: "open", "play", "pause", "stop", "close", "eject", "prev", "next".
    virtual bool command(const QString &name) = 0;
    virtual int mode() const = 0;                  // 35
    virtual bool setFrom(qint64 position) = 0;     // 29, in the current time format
    virtual int timeFormat() const = 0;            // 39
    virtual bool setTimeFormat(int format) = 0;
    // Id 37: milliseconds, or with Tmsf the packed track/min/sec/frame (track in the low byte).
    virtual qint64 position() const = 0;
    virtual int track() const = 0;                 // 41
    virtual bool setTrack(int track) = 0;
    virtual int tracks() const = 0;                // 42
    virtual qint64 trackLength() const = 0;        // 43, milliseconds
    virtual qint64 trackStart() const = 0;         // 44, milliseconds from the disc start
    virtual bool silent() const = 0;               // 40
    virtual bool setSilent(bool on) = 0;
};

}  // namespace korvel
