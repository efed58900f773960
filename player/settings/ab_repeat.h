#pragma once
// The settings window's A-B repeat: a start mark and an end mark taken from the playing file,
// and a loop that jumps back to the start mark whenever the panel's elapsed text shows the end
// mark, or has gone past it since the last look (the panel refreshes once a second, and a late
// refresh skips a second's text). The marks live here and go with the window; the loop drives the session's player and
// the panel's seek bar and repeat mark.
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

#include <functional>
#include <optional>

class QWidget;

namespace korvel {

class OrlenaSession;

class AbRepeat : public QObject {
    Q_OBJECT
public:
    // `messageParent` gives the window the "no marks" message is shown over (null: none).
    AbRepeat(OrlenaSession &session, std::function<QWidget *()> messageParent, QObject *parent = nullptr);
    ~AbRepeat() override;

    // "起点": the start mark at the player's position.
    void setStart();
    // "终点": the end mark at the player's position, to the second.
    void setEnd();
    // "循环" / "停止": the loop on, or off when it runs.
    void toggleLoop();
    // What "停止" does; nothing when no loop runs (the window's unload ends a loop with it).
    void endLoop();
    bool running() const { return running_; }

    QString startMarkText() const { return startText_; }  // Label17
    QString endMarkText() const { return endText_; }      // Label16
    QString loopCaption() const;                          // Label10
    // The start mark in seconds; none until "起点" with a file playing.
    std::optional<double> startMark() const { return startMark_; }

    QTimer &timer() { return timer_; }  // Timer2
    // The loop test, every 200 ms while the loop runs.
    void tick();

Q_SIGNALS:
    // A mark text or the loop caption changed.
    void changed();

private:
    bool hasFile() const;
    void jumpToStart();

    OrlenaSession &session_;
    std::function<QWidget *()> messageParent_;
    std::optional<double> startMark_;
    QString startText_;
    QString endText_;
    bool running_ = false;
    // The panel's elapsed text when the loop last jumped: the panel shows it until its next
    // refresh, and a start mark in the end mark's second shows it again after the jump, so the
    // test waits until the text has moved on.
    std::optional<QString> shownAtJump_;
    // The elapsed seconds at the last loop test since the last jump.
    std::optional<std::int64_t> lastSeen_;
    QTimer timer_;
};

}  // namespace korvel
