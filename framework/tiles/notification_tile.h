#pragma once
// A small shaped status window that shows one picture near the bottom-left corner of the screen
// and closes itself 2000 ms after it was shown.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace korvel {

struct TileLook {
    QString picture;      // e.g. "tiles/play.png"
    QString mask;         // e.g. "tiles/play_mask.bmp"
    QSize designedTwips;  // the designed window size, used for placement
    int leftOffset;       // c: left = designed width - c
    int bottomMargin;     // twips between the designed bottom edge and the screen bottom
    bool topmost;
};

inline constexpr int TileLifetimeMs = 2000;

class NotificationTile : public QWidget {
    Q_OBJECT
public:
    explicit NotificationTile(const TileLook &look, QWidget *parent = nullptr);

    // Show it and (re)start its 2000 ms timer, the order every caller uses.
    void showTile();
    // The timer's work: stop the timer and close (unload) the tile; some tiles differ.
    virtual void timerTick();

    QTimer &timer() { return timer_; }
    const TileLook &look() const { return look_; }
    // Where the tile's load puts it, in screen pixels, for a screen of that size (logical px).
    static QPoint placement(const TileLook &look, const QSize &screenPixels, double dpi = 96.0);

Q_SIGNALS:
    // The tile closed (its unload ran); it is deleted afterwards.
    void unloaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Extension point: runs when the tile closes, before it is destroyed.
    virtual void unload() {}

private:
    TileLook look_;
    QPixmap picture_;
    QTimer timer_;
};

}  // namespace korvel
