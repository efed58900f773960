#pragma once
// The capture wall (Form4): a live copy of the video on the whole screen, with the frames
// grabbed from it one cell at a time (Timer11), all cells following it together, or the wall
// frozen so a cell can be saved as a bitmap. The tool bar runs commands of the registry; the
// pop-up menu qpp sets the pace and the mode. Sixteen screens (15 cells) or four (3 cells).
#include "framework/skin/skin_window.h"
#include "player/capture/capture_grid.h"
#include "player/capture/capture_menu.h"

#include <QList>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;

namespace korvel {

class CaptureCell;
class CaptureToolbar;
class CommandRegistry;
class LabelButton;
class MediaPlayer;
class OutlineShape;
class VideoSurface;

class CaptureWall : public SkinWindow {
    Q_OBJECT
public:
    using Screens = capture_grid::Screens;
    static constexpr int LoadGrabMs = 600;
    static constexpr int StartupMs = 8000;

    CaptureWall(std::unique_ptr<MediaPlayer> live, CommandRegistry &commands, Screens screens);
    ~CaptureWall() override;

    // Opening: the live player starts on the file at the position, grabbing starts, and the wall
    // comes up on top with "请稍等……" and the live player muted until the start-up tick.
    void start(const QString &file, double position);
    // The closing steps before the wall goes: menu items enabled, grab pace back to 500 ms and
    // off, follow mode off, the live player stopped.
    void prepareClose();

    // The save dialog; returns the chosen path or "" when cancelled. Replaceable, so a test
    // answers it.
    std::function<QString()> askSavePath;

    // Timer handlers, called directly by tests.
    void grabTick();
    void followFrame();
    void startupTick();

    // The menu's items.
    void choose(CaptureMenu::Item item);
    // The tool bar's commands.
    void rewind();
    void play();
    void fastForward();
    void pause();
    void stop();
    void toggleSaveMode();
    void popUpMenu();
    // A click on cell n: in save mode, asks where and writes its buffer. True when a file was written.
    bool saveCell(int n);

    Screens screens() const { return screens_; }
    MediaPlayer &livePlayer() { return *live_; }
    QTimer &grabTimer() { return grabTimer_; }
    QTimer &startupTimer() { return startupTimer_; }
    CaptureMenu *menu() const { return menu_; }
    int cellCount() const { return int(cells_.size()); }
    CaptureCell *cell(int n) const { return cells_.value(n - 1); }
    OutlineShape *cellOutline(int n) const { return cellOutlines_.value(n - 1); }
    const QList<LabelButton *> &toolbarButtons() const;
    QLabel *statusLine() const { return status_; }
    QLabel *waitText() const;
    QWidget *wallArea() const { return area_; }
    VideoSurface *liveSurface() const { return surface_; }
    int cellCounter() const { return counter_; }
    bool following() const { return following_; }
    bool saveMode() const { return saveMode_; }
    // The size of a grabbed picture: the live player's, in pixels.
    QSize grabSize() const { return grabSize_; }
    // The status line's text for a mode, with this wall's number of screens.
    QString statusText(const char *what) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeWall();
    void setSaveMode(bool on);
    void cellHovered(CaptureCell *cell);
    // The live player's picture as it shows in its place: fitted, black around it.
    QImage grabBlock() const;

    Screens screens_;
    std::unique_ptr<MediaPlayer> live_;
    QTimer grabTimer_;     // Timer11
    QTimer startupTimer_;  // Timer2
    QWidget *content_ = nullptr;  // the wall as designed, centred on a larger screen
    CaptureToolbar *toolbar_ = nullptr;
    QLabel *status_ = nullptr;
    QWidget *area_ = nullptr;
    QWidget *liveHolder_ = nullptr;
    VideoSurface *surface_ = nullptr;
    QList<CaptureCell *> cells_;
    QList<OutlineShape *> cellOutlines_;
    CaptureMenu *menu_ = nullptr;
    QSize grabSize_;
    int counter_ = 0;        // CellCounter: the cell grabbed last, 0 before the first
    bool following_ = false; // the follow mode (Timer1): every new frame goes to every cell
    bool saveMode_ = false;  // the wall area black, grabbing off, cells saved on a click
};

}  // namespace korvel
