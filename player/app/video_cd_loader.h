#pragma once
// Play sequencing of the media player: the video CD loader (one second after it is started it
// turns the disc's segment files into the play list, shows the video window and starts segment
// 1) and the end of each media (the next play-list entry, or the same file in the repeat mode).
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace korvel {

class OrlenaApp;

class VideoCdLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int LastSegment = 20;

    explicit VideoCdLoader(OrlenaApp &app);

    // Timer111: the loader's tick one second from now.
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    QTimer &timer() { return timer_; }
    void tick();

    // The media played to its end.
    void endOfMedia();
    // The media opened but could not be played: the list goes on as at its end, until a whole
    // round of failures in a row (then it rests rather than spin on a list of bad files).
    void mediaFailed();

    // Looks up segments 1 … LastSegment of a video CD folder off the UI thread: the first file
    // name matching "*N*.dat" for each N ("" where none matches), in order.
    void lookUpSegments(const QString &folder, std::function<void(const QStringList &)> done);
    // Segment n of the folder (its full path, or "" where none matches), off the UI thread.
    void lookUpSegment(const QString &folder, int n, std::function<void(const QString &)> done);

private:
    void segmentsFound(const QStringList &names);
    void playNextEntry();

    OrlenaApp &app_;
    QTimer timer_;
    int failuresInARow_ = 0;
};

}  // namespace korvel
