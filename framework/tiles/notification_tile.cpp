/*
 * Places, shapes and paints a frameless picture window that closes itself. The constructor does
 * the loading and placing, so showTile() only shows the window and starts the timer; the tick
 * calls close(), and closeEvent() runs the unload() hook before it emits unloaded(). Closing also
 * deletes the object, so a tile has to be created with new and serves until its first close.
 */
#include "framework/tiles/notification_tile.h"

#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_region.h"
#include "framework/skin/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace korvel {

NotificationTile::NotificationTile(const TileLook &look, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                  | (look.topmost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      look_(look)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    timer_.setInterval(TileLifetimeMs);
    timer_.setSingleShot(false);
    // The lambda calls the virtual timerTick(), so a subclass's override runs on the tick.
    connect(&timer_, &QTimer::timeout, this, [this] { timerTick(); });

    // The load: place by the designed size, then size and cut to the mask. A missing picture
    // still leaves a rectangle that closes on time.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // placement() counts from a screen corner at (0, 0); the offset is needed when the primary
    // screen starts elsewhere on the desktop.
    move(screenRect.topLeft() + placement(look_, screenRect.size(), dpi));
    const QImage mask = skinMask(look_.mask);
    if (mask.isNull())
        resize(twipsToPixels(look_.designedTwips.width(), dpi), twipsToPixels(look_.designedTwips.height(), dpi));
    applySkinRegion(this, mask);
    picture_ = skinPixmap(look_.picture, screen ? screen->devicePixelRatio() : 1.0);
}

QPoint NotificationTile::placement(const TileLook &look, const QSize &screenPixels, double dpi)
{
    // At 96 dpi a pixel is 15 twips: 768 pixels are 11520 twips, and a height of 735 with a margin
    // of 1000 puts the top at 9785 twips, about pixel 652.
    const double screenHeight = pixelsToTwips(screenPixels.height(), dpi);
    const double top = screenHeight - look.designedTwips.height() - look.bottomMargin;
    // screen width - (screen width - designed width + c): a fixed distance from the left edge.
    const double left = look.designedTwips.width() - look.leftOffset;
    return {twipsToPixels(left, dpi), twipsToPixels(top, dpi)};
}

void NotificationTile::showTile()
{
    show();
    raise();
    timer_.start();
}

void NotificationTile::timerTick()
{
    // The timer repeats, so without this stop it could tick again.
    timer_.stop();
    close();
}

void NotificationTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), QColor(40, 40, 48));
    else
        p.drawPixmap(0, 0, picture_);
}

void NotificationTile::closeEvent(QCloseEvent *event)
{
    // Covers a tile closed by other means before its time is up.
    timer_.stop();
    unload();
    Q_EMIT unloaded();
    event->accept();
}

}  // namespace korvel
