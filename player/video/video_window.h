#pragma once
// The video window (form2): the media player's picture under a tool bar, with the progress bar,
// the seek and volume sliders and the elapsed time below it. It shows what the session's
// position tick leaves in videoDisplay() and turns the user's slider moves into a seek and a
// volume level. The player's full-screen display size makes it a full-screen picture.
#include "framework/skin/skin_window.h"

#include <QList>

class QLabel;
class QProgressBar;
class QSlider;
class QStatusBar;

namespace korvel {

class CommandRegistry;
class LabelButton;
class MediaPlayer;
class OrlenaSession;
class VideoSurface;
class VideoToolbar;

class VideoWindow : public SkinWindow {
    Q_OBJECT
public:
    VideoWindow(OrlenaSession &session, CommandRegistry &commands);
    ~VideoWindow() override;

    // The window commands of Label18 and Label19.
    void minimizeWindow();
    // Normal: maximized, the picture fitted again. Maximized: normal. Minimized: nothing.
    void maximizeOrRestore();

    bool isVideoFullScreen() const { return fullScreen_; }
    // Back to the window as it was before full screen, the player fitted to the video area.
    void leaveFullScreen();

    QProgressBar *progressBar() const { return progress_; }
    QSlider *seekSlider() const { return seek_; }
    QSlider *volumeSlider() const { return volume_; }
    QLabel *timeLabel() const { return time_; }
    QWidget *videoArea() const { return videoArea_; }
    VideoSurface *videoSurface() const { return surface_; }
    const QList<LabelButton *> &toolbarButtons() const;
    const QList<LabelButton *> &windowButtons() const;
    QStatusBar *statusBar() const { return status_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeLowerRow();
    void followPlayer(MediaPlayer *player);
    void playerDisplaySizeChanged(int size);
    void enterFullScreen();
    // The tool bar, the lower row and the status bar: all but the video area.
    void showControls(bool shown);
    void layoutControls();
    void showDisplay();
    void seekTo(int seconds);
    void setVolumeLevel(int level);
    // The display size back to 4 (fit) when a player exists; never makes one.
    void fitPicture();

    OrlenaSession &session_;
    VideoToolbar *toolbar_ = nullptr;
    QWidget *videoArea_ = nullptr;
    QWidget *backdrop_ = nullptr;
    VideoSurface *surface_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QSlider *seek_ = nullptr;
    QWidget *timeBox_ = nullptr;
    QLabel *time_ = nullptr;
    QSlider *volume_ = nullptr;
    QStatusBar *status_ = nullptr;

    bool fullScreen_ = false;
    // Where the window was before full screen, to come back to.
    QRect geometryBefore_;
    bool maximizedBefore_ = false;
};

}  // namespace korvel
