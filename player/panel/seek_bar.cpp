/*
 * Paints the seek bar with its thumb and turns mouse actions into seeks. The thumb's left edge is
 * kept in the session's state in twips, so painting, hit testing and the rest of the player share
 * one value. pressAt records what was gripped, and that grip decides what moveTo and releaseAt do.
 */
#include "player/panel/seek_bar.h"

#include "framework/skin/twips.h"
#include "player/session/orlena_session.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace korvel {

namespace {

// Keeps the arithmetic finite when the length is still 0.
constexpr double LengthGuard = 0.00000001;

}  // namespace

SeekBar::SeekBar(QWidget *parent, OrlenaSession &session, const QPixmap &bar, const QPixmap &thumb,
                 const QRect &thumbTwips, int travelTwips)
    : QWidget(parent), session_(session), bar_(bar), thumb_(thumb), thumbTwips_(thumbTwips),
      travel_(travelTwips)
{
    setObjectName(QStringLiteral("Picture3"));
    // A press here seeks; it never moves the panel.
    setAttribute(Qt::WA_NoMousePropagation);
}

double SeekBar::dpi() const
{
    // At least 1, so that no conversion divides by zero.
    return std::max(1, logicalDpiX());
}

QRect SeekBar::thumbRect() const
{
    // Only the left edge moves; top and size stay as given to the constructor.
    const double d = dpi();
    return {twipsToPixels(session_.state().SeekThumbLeft, d), twipsToPixels(thumbTwips_.top(), d),
            twipsToPixels(thumbTwips_.width(), d), twipsToPixels(thumbTwips_.height(), d)};
}

void SeekBar::syncThumb()
{
    update();
}

double SeekBar::clampedTwips(const QPointF &pixels) const
{
    // The pointer sets the thumb's left edge, not its middle. With a travel of 4200 at 96 dpi,
    // pixel 300 is 4500 twips and is held at 4200.
    return std::clamp(pixelsToTwips(pixels.x(), dpi()), 0.0, travel_);
}

void SeekBar::pressAt(const QPointF &pixels)
{
    if (!isEnabled())
        return;
    // Tested before the bar, which lies under the thumb. This grip leaves SeekFollow alone, so
    // playback may still move the thumb.
    if (thumbRect().contains(pixels.toPoint())) {
        grip_ = Grip::Thumb;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    grip_ = Grip::Bar;
    session_.state().SeekFollow = QStringLiteral("2");
    session_.state().SeekThumbLeft = clampedTwips(pixels);
    update();
}

void SeekBar::moveTo(const QPointF &pixels)
{
    // Only the dragged thumb follows the pointer, and only over the bar.
    if (grip_ != Grip::Thumb || !rect().contains(pixels.toPoint()))
        return;
    session_.state().SeekThumbLeft = clampedTwips(pixels);
    update();
}

void SeekBar::releaseAt(const QPointF &pixels)
{
    // Copied first, because the grip is cleared on every release, also when no seek follows.
    const Grip grip = grip_;
    grip_ = Grip::None;
    unsetCursor();
    if (grip != Grip::Bar)
        return;
    // The bar holds the mouse from the press, so a release beyond its ends seeks to an end.
    const double x = clampedTwips(pixels);
    MediaPlayer &player = session_.player();
    // The share of the travel becomes the share of the length: 2100 of 4200 twips in a length of
    // 180 seeks to 90.
    player.setPosition(x * (player.length() + LengthGuard) / travel_);
    session_.state().SeekThumbLeft = x;
    session_.state().SeekFollow = QStringLiteral("1");
    update();
}

void SeekBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, bar_);
    p.drawPixmap(thumbRect().topLeft(), thumb_);
}

void SeekBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position());
}

void SeekBar::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event->position());
}

void SeekBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        releaseAt(event->position());
}

}  // namespace korvel
