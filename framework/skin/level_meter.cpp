#include "framework/skin/level_meter.h"

#include "framework/skin/skin_window.h"
#include "framework/skin/twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvel {

std::optional<int> meterTriggerAt(int pointerRowPx, std::span<const int> triggerTwips, double dpi)
{
    for (std::size_t k = 0; k < triggerTwips.size(); ++k)
        if (twipsToPixels(triggerTwips[k], dpi) == pointerRowPx)
            return static_cast<int>(k);
    return std::nullopt;
}

LevelMeter::LevelMeter(const QPixmap &dark, const QPixmap &lit, std::vector<HotZone> segments,
                       std::vector<int> triggerTwips, std::function<double(double)> levelOf, QWidget *parent)
    : QWidget(parent), dark_(dark), lit_(lit), segments_(std::move(segments)), triggers_(std::move(triggerTwips)),
      levelOf_(std::move(levelOf))
{
    // The drag is the meter's own: the window beneath neither moves nor sees the press.
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void LevelMeter::setCursors(const QCursor &meter, const QCursor &drag)
{
    meterCursor_ = meter;
    dragCursor_ = drag;
    setCursor(dragging_ ? drag : meter);
}

double LevelMeter::dpi() const
{
    if (const auto *skin = qobject_cast<const SkinWindow *>(window()))
        return skin->dpi();
    return std::max(1, logicalDpiY());
}

QRect LevelMeter::segmentRect(int row) const
{
    const HotZone &z = segments_.at(static_cast<std::size_t>(row));
    const double d = dpi();
    // Edges converted one by one, so neighbouring rows meet where their twips meet.
    const int left = twipsToPixels(z.left, d);
    const int top = twipsToPixels(z.top, d);
    return {left, top, twipsToPixels(z.right, d) - left, twipsToPixels(z.bottom, d) - top};
}

void LevelMeter::resetCanvas()
{
    if (size().isEmpty()) {
        canvas_ = QPixmap();
        return;
    }
    const qreal dpr = dark_.isNull() ? devicePixelRatioF() : dark_.devicePixelRatio();
    canvas_ = QPixmap(size() * dpr);
    canvas_.setDevicePixelRatio(dpr);
    canvas_.fill(Qt::black);
    if (dark_.isNull())
        return;
    QPainter p(&canvas_);
    p.drawPixmap(QRectF(rect()), dark_, QRectF(dark_.rect()));
}

void LevelMeter::copyRow(int row, const QPixmap &look)
{
    if (look.isNull() || canvas_.isNull())
        return;
    // The same rectangle of the look copied to the same place; the look is scaled to the meter
    // only where the art and the meter differ in size.
    const QRectF target(segmentRect(row));
    const qreal sx = look.width() / qreal(width());
    const qreal sy = look.height() / qreal(height());
    const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
    QPainter p(&canvas_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(target, look, source);
}

void LevelMeter::dragOverAt(const QPointF &pixels)
{
    const int column = static_cast<int>(std::floor(pixels.x()));
    const int row = static_cast<int>(std::floor(pixels.y()));
    if (column < 0 || column >= width() || row < 0 || row >= height())
        return;
    if (canvas_.isNull())
        resetCanvas();
    const double d = dpi();
    Q_EMIT levelChanged(levelOf_ ? levelOf_(pixelsToTwips(row, d)) : 0.0);

    const int last = static_cast<int>(segments_.size()) - 1;
    if (last < 0)
        return;
    if (const auto k = meterTriggerAt(row, triggers_, d)) {
        const int lit = std::min(*k, last);
        for (int i = lit; i <= last; ++i)
            copyRow(i, dark_);
        for (int i = 0; i <= lit; ++i)
            copyRow(i, lit_);
    } else if (offTriggerRelightsBottom_) {
        copyRow(0, lit_);
    }
    update();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    if (canvas_.isNull())
        resetCanvas();
    QPainter p(this);
    if (canvas_.isNull())
        return;
    p.drawPixmap(0, 0, canvas_);
}

void LevelMeter::resizeEvent(QResizeEvent *)
{
    // A new size starts again from the dark look. A hidden meter gets its resize only when first
    // shown, after it may have been drawn at that size already: that drawing stays.
    if (canvas_.isNull() || canvas_.deviceIndependentSize().toSize() != size())
        resetCanvas();
}

void LevelMeter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    if (dragCursor_)
        setCursor(*dragCursor_);
    dragOverAt(event->position());
}

void LevelMeter::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_)
        dragOverAt(event->position());
}

void LevelMeter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    // Dropping does nothing further.
    dragging_ = false;
    if (meterCursor_)
        setCursor(*meterCursor_);
}

}  // namespace korvel
