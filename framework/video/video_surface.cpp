#include "framework/video/video_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace korvel {

VideoSurface::VideoSurface(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted here (picture or black), so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void VideoSurface::setFrameSource(FrameSource source)
{
    source_ = std::move(source);
    update();
}

bool VideoSurface::setZoomMode(int mode)
{
    if (mode != Fit && mode != ZoomIn && mode != ZoomOut)
        return false;
    if (mode != zoom_) {
        zoom_ = mode;
        update();
    }
    return true;
}

void VideoSurface::setSmoothScaling(bool on)
{
    smooth_ = on;
    update();
}

void VideoSurface::frameUpdated()
{
    // A picture where the last one was repaints only its own area: the black around it is
    // already on the screen, and a smaller area is less to send to the display.
    const QRect drawn = drawnRect(source_ ? source_() : QImage());
    if (!drawn.isEmpty() && drawn == lastDrawn_)
        update(drawn & rect());
    else
        update();
}

QRect VideoSurface::drawnRect(const QImage &frame) const
{
    // Whole pixels, so the black around and the picture meet without a seam.
    return pictureRect(frame.size(), pixelAspectOf(frame), size(), zoom_).toRect();
}

double VideoSurface::pixelAspectOf(const QImage &frame)
{
    const int x = frame.dotsPerMeterX();
    const int y = frame.dotsPerMeterY();
    return x > 0 && y > 0 ? static_cast<double>(y) / x : 1.0;
}

QRectF VideoSurface::pictureRect(const QSize &frame, double pixelAspect, const QSize &area, int zoom)
{
    if (frame.isEmpty() || area.isEmpty() || !(pixelAspect > 0.0))
        return {};
    const double shownWidth = frame.width() * pixelAspect;
    const double scale = std::min(area.width() / shownWidth, area.height() / static_cast<double>(frame.height()));
    double factor = 1.0;
    if (zoom == ZoomIn)
        factor = kZoomInFactor;
    else if (zoom == ZoomOut)
        factor = kZoomOutFactor;
    const QSizeF size(shownWidth * scale * factor, frame.height() * scale * factor);
    const QPointF centre(area.width() / 2.0, area.height() / 2.0);
    return {centre - QPointF(size.width() / 2.0, size.height() / 2.0), size};
}

void VideoSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage frame = source_ ? source_() : QImage();
    const QRect drawn = drawnRect(frame);
    // The picture changed its place after only its old area was asked for: the rest follows.
    if (drawn != lastDrawn_ && !QRegion(rect()).subtracted(event->region()).isEmpty())
        update();
    lastDrawn_ = drawn;
    if (drawn.isEmpty()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    for (const QRect &r : event->region().subtracted(QRegion(drawn)))
        painter.fillRect(r, Qt::black);
    if (drawn.size() == frame.size()) {
        // 1:1: a plain copy, no transform.
        painter.drawImage(drawn.topLeft(), frame);
        return;
    }
    const bool enlarged = drawn.width() > frame.width() || drawn.height() > frame.height();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth_ && enlarged);
    painter.drawImage(drawn, frame);
}

}  // namespace korvel
