#pragma once
// The DVD navigator velmo-dvd drives. Calls return an error code (0 = worked); queries return
// their value and 0 / "00:00:00" when the engine cannot tell.
#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>

namespace korvel {

// The picture a zoom mode shows: for zoom in (1) the centre two thirds of `frame`, which the
// widget fitting it shows 1.5 times larger; for 0 and 2 the whole picture.
inline QImage dvdZoomedFrame(const QImage &frame, int mode)
{
    if (mode != 1 || frame.width() < 3 || frame.height() < 3)
        return frame;
    const int w = frame.width() * 2 / 3;
    const int h = frame.height() * 2 / 3;
    return frame.copy((frame.width() - w) / 2, (frame.height() - h) / 2, w, h);
}

namespace DvdError {
inline constexpr std::uint32_t Ok = 0;
inline constexpr std::uint32_t NoDecoder = 0x80040FF9u;
inline constexpr std::uint32_t NoDisc = 0x80040FF3u;
inline constexpr std::uint32_t Failed = 0x80004005u;
}  // namespace DvdError

class DvdNavigator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DvdNavigator() override = default;

    virtual std::uint32_t startPlayback() = 0;   // 2
    virtual std::uint32_t pausePlayback() = 0;   // 3
    virtual std::uint32_t stopPlayback() = 0;    // 4
    virtual std::uint32_t jumpToTitle(int title) = 0;      // 5, from 1
    virtual std::uint32_t jumpToChapter(int chapter) = 0;  // 7, from 1
    virtual std::uint32_t jumpToTimeText(const QString &time) = 0;  // 9
    virtual std::uint32_t scanBackward(double rate) = 0;   // 10
    virtual std::uint32_t scanForward(double rate) = 0;    // 11
    virtual std::uint32_t openDiscMenu(int menu) = 0;      // 12 (3 = root)
    virtual std::uint32_t leaveDiscMenu() = 0;             // 13
    virtual int chapterCount(int title) const = 0;         // 14
    virtual std::uint32_t menuButtonUp() = 0;              // 18
    virtual std::uint32_t menuButtonDown() = 0;            // 19
    virtual std::uint32_t menuButtonLeft() = 0;            // 20
    virtual std::uint32_t menuButtonRight() = 0;           // 21
    virtual std::uint32_t menuButtonActivate() = 0;        // 22
    virtual std::uint32_t nextChapter() = 0;               // 28
    virtual std::uint32_t previousChapter() = 0;           // 29
    virtual std::uint32_t menuGoBack() = 0;                // 30
    // Id 34: fails (empty result, false) when there is no such stream.
    virtual bool subtitleStreamText(int stream, QString *text) const = 0;
    virtual int displayNumberA() const = 0;                // 35: current title
    virtual int displayNumberB() const = 0;                // 36: current chapter
    virtual QString elapsedTimeText() const = 0;           // 38
    virtual QString titleLengthText() const = 0;           // 49
    virtual int titleCount() const = 0;                    // 42
    virtual int subtitleStreamCount() const = 0;           // 48
    virtual int angleCount() const = 0;                    // 55
    virtual int audioStreamCount() const = 0;              // 56
    virtual std::uint32_t setSubtitleStream(int index) = 0;  // 46
    virtual std::uint32_t setAudioStream(int index) = 0;     // 57
    virtual std::uint32_t setAngleNumber(int index) = 0;     // 54
    // Id 64: hundredths of a decibel, 0 loudest down to -10000 (silent).
    virtual int volumeLevel() const = 0;
    virtual std::uint32_t setVolumeLevel(int hundredthsDb) = 0;
    virtual std::uint32_t ejectDisc() = 0;                 // 84
    // Id 97: 0 neither, 1 zoom in, 2 zoom out. The navigator applies the mode to the picture
    // it gives (currentFrame, see dvdZoomedFrame): zoom in shows the centre enlarged, zoom out
    // after it the whole picture again. A widget showing currentFrame() fits it as it is and
    // zooms nothing itself.
    virtual int zoomMode() const = 0;
    virtual std::uint32_t setZoomMode(int mode) = 0;
    virtual std::uint32_t menuSessionBegin() = 0;          // 100
    virtual std::uint32_t menuSessionEnd() = 0;            // 102
    virtual std::uint32_t saveSnapshot() = 0;              // 103

    virtual QImage currentFrame() const = 0;

Q_SIGNALS:
    // A new picture is ready in currentFrame() (on the UI thread).
    void frameReady();
    // The disc's titles or the playing title's streams became known or changed: an engine reads
    // them some time after playback starts (on the UI thread).
    void discContentsChanged();
    void zoomModeChanged(int mode);
};

}  // namespace korvel
