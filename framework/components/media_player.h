#pragma once
// The media player the programs drive: files, video-CD segments, streams.
// Every call returns whether it worked; none throws. Engine events arrive on the UI thread.
#include <QImage>
#include <QObject>
#include <QString>

namespace korvel {

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum DisplaySize { FullScreen = 3, FitToControl = 4 };

    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Id 1026. Setting a path opens and starts it; "" closes. A path that does not exist or
    // cannot be read is refused at once and fileName() then reads "".
    virtual bool setFileName(const QString &path) = 0;
    virtual QString fileName() const = 0;

    // Id 1027, seconds. A position written before the media can seek is applied once it can.
    virtual double position() const = 0;
    virtual bool setPosition(double seconds) = 0;
    // Id 1003, seconds; 0 until known.
    virtual double length() const = 0;

    virtual bool play() = 0;   // 2001
    virtual bool pause() = 0;  // 2002
    virtual bool stop() = 0;   // 2003

    virtual double rate() const = 0;  // 1028
    virtual bool setRate(double rate) = 0;
    // Id 19: hundredths of a decibel, 0 loudest, negative quieter.
    virtual int volume() const = 0;
    virtual bool setVolume(int hundredthsDb) = 0;
    // Id 20: -10000 (left only) .. 10000 (right only).
    virtual int balance() const = 0;
    virtual bool setBalance(int balance) = 0;
    virtual bool mute() const = 0;  // 1089
    virtual bool setMute(bool on) = 0;
    virtual int displaySize() const = 0;  // 1032
    virtual bool setDisplaySize(int size) = 0;
    // Id 1021: whether the picture follows the window's keys and clicks (input passthrough);
    // the position tick switches it off while no CD is open.
    virtual bool inputEnabled() const = 0;
    virtual bool setInputEnabled(bool on) = 0;

    // The latest decoded picture (null image when idle); the capture wall and snapshots copy it.
    virtual QImage currentFrame() const = 0;

Q_SIGNALS:
    // Event 10: the loaded media played to its end; raised once per end, on the UI thread.
    void endOfMedia(int reason);
    // The loaded media opened but nothing in it could be played (a file cut short, not media
    // at all, a stream that did not connect); raised once per start instead of an end, on the
    // UI thread.
    void mediaFailed();
    // The loaded media has a picture: its first video stream was found. Raised once per start,
    // on the UI thread; media without a picture never raise it.
    void pictureFound();
    // A new picture is ready in currentFrame().
    void frameReady();
    // The display size changed (3 asks the hosting window for full screen).
    void displaySizeChanged(int size);
};

}  // namespace korvel
