#pragma once
// The splash window (Form8): topmost, centred, its picture, closed by its 5000 ms timer.
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace korvel {

inline constexpr int SplashMs = 5000;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    // Runs from the load; nothing else ends the splash early.
    QTimer &timer() { return timer_; }
    // The timer's first tick stops it and closes the splash.
    void timerTick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
    QTimer timer_;
};

}  // namespace korvel
