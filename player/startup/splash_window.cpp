/*
 * Shows a picture in a frameless, topmost window centred on the primary screen. The constructor
 * sets only the interval, so the code that shows the splash must also start timer(). The first
 * tick then closes the window, and WA_DeleteOnClose deletes it, so it has to be created with new.
 */
#include "player/startup/splash_window.h"

#include "framework/skin/skin_picture.h"
#include "framework/skin/twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace korvel {

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form8"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // A twip is 1/1440 inch, so 96 dpi gives 588 by 237 pixels.
    resize(twipsToPixels(8820, dpi), twipsToPixels(3555, dpi));
    if (screen)
        move(screen->geometry().center() - rect().center());
    timer_.setInterval(SplashMs);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::timerTick);
}

void SplashWindow::timerTick()
{
    timer_.stop();
    close();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    // Loaded at the first paint: the splash shows after the panel, which should not wait for it.
    if (picture_.isNull())
        picture_ = skinPixmap(QStringLiteral("splash.png"), devicePixelRatioF());
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), QColor(24, 26, 32));
    else
        p.drawPixmap(rect(), picture_);
}

}  // namespace korvel
