#pragma once
// The DVD program's one window (Form1): the panel skin cut to its mask, the video area showing the
// navigator's pictures, the idle picture over it, the display strip's times and numbers, the
// volume meter, the playing and paused marks and the RETURN overlay of the MENU zone; in
// full-screen and free-window mode a plain rectangle of video under its two tool bars, with a
// grip that resizes the free window. It reports the zone a click ran on and the meter's drags;
// the program's commands do the rest.
#include "framework/skin/hot_zone_surface.h"
#include "framework/skin/skin_window.h"

#include <QPointer>
#include <QTimer>

class QLabel;

namespace korvel {

class CommandRegistry;
class DragSurface;
class DvdNavigator;
class DvdToolbar;
class LevelMeter;
class VideoSurface;

class DvdWindow : public SkinWindow {
    Q_OBJECT
public:
    enum class Mode { Panel, FullScreen, FreeWindow };

    DvdWindow();
    ~DvdWindow() override;

    // The skin pictures the window decodes before its first show, in the order it does.
    static QStringList firstShowPictures();

    // The commands the two tool bars' buttons run; the bars are made when a mode first shows them.
    void setToolbarCommands(CommandRegistry &commands);
    DvdToolbar *mainToolbar() const { return mainToolbar_; }
    DvdToolbar *settingsToolbar() const { return settingsToolbar_; }
    // One tool bar at 0, 0 and shown, the other hidden.
    void showMainToolbar();
    void showSettingsToolbar();

    Mode mode() const { return mode_; }
    // Set by entering free-window mode, cleared by the return to panel mode: while set the video
    // and the bars follow the window's size (also in full screen entered from the free window).
    bool freeLayout() const { return freeLayout_; }
    // The three modes, each from whichever mode the window is in.
    void enterFullScreen();
    void enterFreeWindow();
    void returnToPanel();
    QLabel *grip() const { return grip_; }
    LevelMeter *volumeMeter() const { return meter_; }

    // The navigator whose pictures fill the video area and whose state the display shows.
    void setNavigator(DvdNavigator *navigator);

    // Sizes the window to its mask, cuts it to the mask's outline and centres it on the screen by
    // that final size. False when the mask gave no region (the window is then a rectangle).
    bool shapeAndCentre();
    void setHeightTwips(int twips);

    HotZoneSurface *surface() const { return surface_; }
    VideoSurface *video() const { return video_; }

    // Timer1: the display refresh, every 90 ms while enabled.
    QTimer &displayTimer() { return displayTimer_; }
    // Its work: the title length, and while a title is loaded the times, numbers and animation.
    void displayTick();

    // The animation box (Picture4) and the cell it shows; the counter names the last cell shown
    // by a display tick.
    void showAnimationCell(int cell);
    void setAnimationShown(bool shown);
    int animationCounter() const { return animationCounter_; }
    void setAnimationCounter(int counter) { animationCounter_ = counter; }

    // The title-loaded test: the length text (Label41) differs from "00:00:00".
    bool titleLoaded() const;
    QString lengthText() const;
    QString elapsedText() const;
    // Length and elapsed time back to "00:00:00": nothing stale stays after stop or eject.
    void clearTimes();

    void setIdleShown(bool shown);          // Picture12
    void setPlayMarkShown(bool shown);      // Image1
    void setPauseMarkShown(bool shown);     // Image2
    void setReturnOverlayShown(bool shown); // Picture11
    void setToolbarReturnShown(bool shown); // Picture7
    bool toolbarReturnShown() const;
    bool idleShown() const;
    bool playMarkShown() const;
    bool pauseMarkShown() const;
    bool returnOverlayShown() const;

Q_SIGNALS:
    // A click ended on the skin surface; `zone` was pressed (-1: none).
    void zoneClicked(int zone);
    // A click on the RETURN overlay of the MENU zone.
    void returnOverlayClicked();
    // The window system asked the window to close (the close sequence decides what happens).
    void closeRequested();
    // A drag over the volume meter at this height, in twips from the meter's top.
    void volumeDragged(double yTwips);
    // A double-click on the picture in full screen: the user wants the panel back.
    void panelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *text(const char *name, const QPoint &at, const QString &initial);
    QLabel *picture(const char *name, const QString &file, const QRect &at, bool shown);
    LevelMeter *makeVolumeMeter();
    void showOneToolbar(DvdToolbar *shown, DvdToolbar *hidden);
    void ensureToolbars();
    // Video, skin surface, bars and grip to the window's size (full-screen and free-window mode).
    void layoutToWindow();
    void hideLists();
    // Widens a free window to show the whole main bar.
    void fitMainToolbar();
    // What the video area takes in each mode: the panel's pictures lie over the video, in the
    // other modes the video covers them and only the lists lie over it.
    void stackForMode();
    bool videoTakesMouse(QEvent *event);

    HotZoneSurface *surface_ = nullptr;
    VideoSurface *video_ = nullptr;
    QLabel *idle_ = nullptr;
    QLabel *animation_ = nullptr;
    LevelMeter *meter_ = nullptr;
    QLabel *elapsed_ = nullptr;
    QLabel *length_ = nullptr;
    QLabel *titleNumber_ = nullptr;
    QLabel *chapterNumber_ = nullptr;
    QLabel *playMark_ = nullptr;
    QLabel *pauseMark_ = nullptr;
    QLabel *returnOverlay_ = nullptr;
    CommandRegistry *commands_ = nullptr;
    DvdToolbar *mainToolbar_ = nullptr;
    DvdToolbar *settingsToolbar_ = nullptr;
    QLabel *grip_ = nullptr;
    DragSurface *gripDrag_ = nullptr;
    QImage animationStrip_;
    QTimer displayTimer_;
    QPointer<DvdNavigator> navigator_;
    int animationCounter_ = 0;
    bool overlayPressed_ = false;
    Mode mode_ = Mode::Panel;
    bool freeLayout_ = false;
    bool toolbarReturn_ = false;  // Picture7, also while the bars are not made yet
    // Where the window was before full screen, to come back to.
    QRect beforeFullScreen_;
};

}  // namespace korvel
