#include "framework/skin/skin_window.h"

#include "framework/skin/skin_region.h"
#include "framework/skin/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvel {

SkinWindow::SkinWindow(Qt::WindowFlags extraFlags, bool framed, QWidget *parent)
    : QWidget(parent, Qt::Window | (framed ? Qt::WindowFlags() : Qt::FramelessWindowHint) | extraFlags)
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

SkinWindow::~SkinWindow()
{
    unhookDragSurfaces();
}

void SkinWindow::setVisible(bool visible)
{
    if (!visible || shownOnce_ || layout()) {
        QWidget::setVisible(visible);
        return;
    }
    shownOnce_ = true;
    // Children shown with the window announce themselves to assistive technology before the
    // window maps, and the first announcement connects to the session bus (without a bus, the
    // bus library forks the program to look for a launcher). Held back until the window is
    // mapped, that wait overlaps the server's expose, and the first picture follows at once.
    // They still show before the event loop runs, so that picture has them all.
    QList<QWidget *> heldBack;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        // Those hidden on purpose stay hidden, as the window's own show would leave them.
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        widget->hide();
        heldBack << widget;
    }
    QWidget::setVisible(true);
    for (QWidget *widget : heldBack)
        widget->show();
}

double SkinWindow::dpi() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

int SkinWindow::toPixels(double twips) const
{
    return twipsToPixels(twips, dpi());
}

double SkinWindow::toTwips(double pixels) const
{
    return pixelsToTwips(pixels, dpi());
}

QRect SkinWindow::toPixels(const QRect &twips) const
{
    const double d = dpi();
    return {twipsToPixels(twips.x(), d), twipsToPixels(twips.y(), d), twipsToPixels(twips.width(), d),
            twipsToPixels(twips.height(), d)};
}

QRect SkinWindow::screenPixels()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

bool SkinWindow::shapeTo(const QImage &mask)
{
    return applySkinRegion(this, mask);
}

void SkinWindow::setTopmost(bool on)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing a flag hides a shown window; it comes back where it was.
    if (visible)
        show();
}

void SkinWindow::placeTwips(double left, double top)
{
    const QRect screen = screenPixels();
    move(screen.left() + toPixels(left), screen.top() + toPixels(top));
}

DragSurface *SkinWindow::addDragSurface(QWidget *surface, DragSurface::Kind kind)
{
    auto *drag = new DragSurface(surface, kind);
    drag->hook();
    dragSurfaces_.append(drag);
    return drag;
}

void SkinWindow::unhookDragSurfaces()
{
    for (const auto &drag : dragSurfaces_)
        if (drag)
            drag->unhook();
}

}  // namespace korvel
