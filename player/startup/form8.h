#pragma once
// The splash window, whose load is the player's start-up sequence.
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace korvel {

class OrlenaApp;
class SkinPanel;

class Form8 : public QWidget {
    Q_OBJECT
public:
    explicit Form8(OrlenaApp &app);

    // Start-up: panel, bookmark holder, bookmark menu, then the splash itself.
    void load();
    QTimer &Timer1() { return timer1_; }
    void timer1Tick();

private:
    // Start-up looks for a video CD and an audio CD in the first CD-ROM drive.
    void probeVideoCd(SkinPanel *panel);
    void probeAudioCd(SkinPanel *panel);

public:
protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OrlenaApp &app_;
    QPixmap picture_;
    QTimer timer1_;
};

inline constexpr int SplashMs = 5000;

}  // namespace korvel
