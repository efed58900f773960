#pragma once
// Mouse input as the window system delivers it, for skinned windows on the offscreen platform.
#include "framework/skin/hot_zone_surface.h"

#include <QApplication>
#include <QMouseEvent>

namespace korvel::test {

// One mouse event at a place in pixels of a widget.
inline void sendMouse(QWidget *w, QEvent::Type type, const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The centre of a zone, in pixels of the skin surface.
inline QPointF zoneCentre(const HotZoneSurface &surface, int zone)
{
    const HotZone &z = surface.zones().zone(zone);
    const double twipsPerPixel = 1440.0 / surface.logicalDpiX();
    return {(z.left + z.right) / 2.0 / twipsPerPixel, (z.top + z.bottom) / 2.0 / twipsPerPixel};
}

}  // namespace korvel::test
