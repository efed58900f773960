/*
 * Filters the surface's mouse events while hooked. A left press goes to startDrag, which first
 * asks the window system to move or resize the window. If that is refused, manualDrag_ is set, and
 * moves and releases are consumed until the left button comes up.
 */
#include "framework/skin/drag_surface.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace korvel {

DragSurface::DragSurface(QWidget *surface, Kind kind) : QObject(surface), surface_(surface), kind_(kind) {}

DragSurface::~DragSurface()
{
    unhook();
}

void DragSurface::hook()
{
    if (hooked_ || !surface_)
        return;
    surface_->installEventFilter(this);
    hooked_ = true;
}

void DragSurface::unhook()
{
    if (!hooked_)
        return;
    // Null when the surface is already being destroyed and deletes this object as its child.
    if (surface_)
        surface_->removeEventFilter(this);
    hooked_ = false;
    // Ends a manual drag under way, since its release would no longer reach the filter.
    manualDrag_ = false;
}

bool DragSurface::startDrag(const QPoint &globalPos)
{
    QWidget *top = surface_ ? surface_->window() : nullptr;
    if (!top)
        return false;
    QWindow *handle = top->windowHandle();
    const bool byWindowManager =
        handle && (kind_ == Kind::Move ? handle->startSystemMove()
                                       : handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge));
    if (byWindowManager)
        return true;
    // A bare X server (or a platform without system moves): follow the pointer ourselves.
    manualDrag_ = true;
    pressGlobal_ = globalPos;
    // pos() is the frame's position, which move() takes; geometry() would add the frame.
    startGeometry_ = QRect(top->pos(), top->size());
    return true;
}

bool DragSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != surface_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair comes as a double click, so it must start a drag too.
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        startDrag(me->globalPosition().toPoint());
        return true;  // swallowed: no press, no click for the surface
    }
    case QEvent::MouseMove: {
        if (!manualDrag_)
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        QWidget *top = surface_->window();
        // Taken from the press in global coordinates, since local ones shift as the window moves.
        // Pressed at x 500 and now at 520, a window that began at 100 goes to 120; a 300 wide one
        // dragged 150 left with minimum 200 stops at 200.
        const QPoint delta = me->globalPosition().toPoint() - pressGlobal_;
        if (kind_ == Kind::Move)
            top->move(startGeometry_.topLeft() + delta);
        else
            top->resize(std::max(top->minimumWidth(), startGeometry_.width() + delta.x()),
                        std::max(top->minimumHeight(), startGeometry_.height() + delta.y()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!manualDrag_)
            return false;
        // Another button's release is swallowed too, but the drag goes on.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            manualDrag_ = false;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace korvel
