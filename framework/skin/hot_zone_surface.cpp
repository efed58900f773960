#include "framework/skin/hot_zone_surface.h"

#include "framework/skin/skin_accessibility.h"
#include "framework/skin/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace korvel {

namespace {

// Qt's raster engine shares a copy of about a hundred spans or more (rows, or the pieces of rows
// left between child widgets) among its pool threads. For a skin this size the hand-off costs
// more than the copy, and the first paint also waits for the pool's threads to start; in bands
// of a few rows each copy stays on this thread.
constexpr int BandRows = 16;

// Copies `area` of the pixmap to the same place of the painter, `area` in logical pixels.
void drawInBands(QPainter &p, const QRect &area, const QPixmap &pixmap)
{
    const qreal dpr = pixmap.devicePixelRatio();
    const QRect drawn = area & QRect(QPoint(0, 0), pixmap.deviceIndependentSize().toSize());
    const int rows = qMax(1, int(BandRows / dpr));
    for (int top = drawn.top(); top <= drawn.bottom(); top += rows) {
        const QRect band(drawn.left(), top, drawn.width(), qMin(rows, drawn.bottom() + 1 - top));
        p.drawPixmap(QRectF(band), pixmap,
                     QRectF(band.x() * dpr, band.y() * dpr, band.width() * dpr, band.height() * dpr));
    }
}

}  // namespace

HotZoneSurface::HotZoneSurface(QWidget *parent) : QWidget(parent), drag_(this, DragSurface::Kind::Move)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    installSkinAccessibility();
}

QString HotZoneSurface::zoneName(int zone) const
{
    const QString tip = zones_.tooltip(zone);
    if (!tip.isEmpty())
        return tip;
    const QString command = zones_.command(zone);
    return commandText_ && !command.isEmpty() ? commandText_(command) : command;
}

void HotZoneSurface::setSkin(const QPixmap &normal, const QPixmap &pressed, const ZoneTable &zones)
{
    normal_ = normal;
    pressed_ = pressed;
    zones_ = zones;
    if (!normal_.isNull())
        resize(normal_.deviceIndependentSize().toSize());
    update();
}

double HotZoneSurface::twipsPerPixel() const
{
    return TwipsPerInch / std::max(1, logicalDpiX());
}

QPointF HotZoneSurface::toTwips(const QPointF &pixels) const
{
    const double k = twipsPerPixel();
    return {pixels.x() * k, pixels.y() * k};
}

QRect HotZoneSurface::zoneRectPixels(int index) const
{
    const HotZone &z = zones_.zone(index);
    const double dpi = std::max(1, logicalDpiX());
    const int l = twipsToPixels(z.left, dpi);
    const int t = twipsToPixels(z.top, dpi);
    return QRect(QPoint(l, t), QPoint(twipsToPixels(z.right, dpi) - 1, twipsToPixels(z.bottom, dpi) - 1));
}

void HotZoneSurface::hoverAt(const QPointF &pixels)
{
    const QPointF t = toTwips(pixels);
    hoverZone_ = zones_.hitTest(static_cast<float>(t.x()), static_cast<float>(t.y()));
    if (hoverZone_ < 0) {
        setToolTip(QString());
        QToolTip::hideText();
        drag_.hook();
        unsetCursor();
        return;
    }
    drag_.unhook();
    if (zoneCursor_)
        setCursor(*zoneCursor_);
    // Zones without a tooltip leave the text as it was.
    const QString tip = zones_.tooltip(hoverZone_);
    if (!tip.isEmpty())
        setToolTip(tip);
}

void HotZoneSurface::pressAt(const QPointF &pixels, Qt::MouseButton button)
{
    pressedZone_ = -1;
    if (button != Qt::LeftButton)
        return;
    const QPointF t = toTwips(pixels);
    const float x = static_cast<float>(t.x());
    const float y = static_cast<float>(t.y());
    // Every containing zone is drawn pressed in index order; the last one is the pressed zone.
    for (int i = 0; i < zones_.size(); ++i) {
        if (!zones_.zone(i).contains(x, y))
            continue;
        pressedRects_.append(zoneRectPixels(i));
        pressedZone_ = i;
    }
    update();
}

void HotZoneSurface::releaseLayer()
{
    if (pressedRects_.isEmpty())
        return;
    pressedRects_.clear();
    update();
}

void HotZoneSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (normal_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        drawInBands(p, event->rect(), normal_);
    if (pressed_.isNull())
        return;
    // The temporary layer: a plain copy of each pressed rectangle from the pressed skin.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : pressedRects_)
        drawInBands(p, r, pressed_);
}

void HotZoneSurface::mouseMoveEvent(QMouseEvent *event)
{
    hoverAt(event->position());
}

void HotZoneSurface::mousePressEvent(QMouseEvent *event)
{
    pressActive_ = true;
    pressAt(event->position(), event->button());
}

void HotZoneSurface::mouseReleaseEvent(QMouseEvent *event)
{
    releaseLayer();
    if (!pressActive_ || event->button() != Qt::LeftButton)
        return;
    pressActive_ = false;
    // A click is a press and a release on the same surface.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked(pressedZone_);
}

}  // namespace korvel
