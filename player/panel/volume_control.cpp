#include "player/panel/volume_control.h"

#include "framework/skin/knob_levels.h"
#include "framework/skin/twips.h"
#include "framework/text/time_text.h"
#include "player/session/orlena_session.h"
#include "player/tables/panel_zone_tables.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace korvel {

namespace {

// The strips are drawn in the knob picture 115 twips above their place on the skin.
constexpr int KnobStripLeft = 75;
constexpr int KnobStripShift = 115;
// The slider's thumb travels over the slider width less its own width.
constexpr int SliderTravel = 885;
// A key moves the slider by a twelfth of its travel, as the knob has twelve steps.
constexpr double SliderKeyStep = SliderTravel / 12.0;

}  // namespace

VolumeControl::VolumeControl(QWidget *parent, OrlenaSession &session, const panel_layout::SkinLayout &layout,
                             const QPixmap &picture, const QPixmap &thumb, const QPixmap &normal,
                             const QPixmap &pressed, const ZoneTable &zones)
    : QWidget(parent), session_(session), layout_(layout), picture_(picture), thumb_(thumb), normal_(normal),
      pressed_(pressed), zones_(zones), knob_(layout.hasExpansion)
{
    setObjectName(QStringLiteral("Picture8"));
    setToolTip(QStringLiteral("音量设置"));
    // The presses are the control's own: the strips beneath never see them and the panel does
    // not move.
    setAttribute(Qt::WA_NoMousePropagation);
    // The player starts at full volume: the slider's thumb starts at its right end.
    if (!knob_)
        thumbLeft_ = SliderTravel;
}

double VolumeControl::dpi() const
{
    return std::max(1, logicalDpiY());
}

void VolumeControl::dragOverAt(const QPointF &pixels)
{
    if (!rect().contains(pixels.toPoint()))
        return;
    if (knob_)
        knobAt(pixelsToTwips(pixels.y(), dpi()), static_cast<int>(pixels.y()));
    else
        sliderAt(pixelsToTwips(pixels.x(), dpi()));
}

double VolumeControl::knobRowNow() const
{
    // The knob sets the player's volume to minus its row; before any drag the player is at
    // full volume, row 0.
    return session_.hasPlayer() ? -session_.player().volume() : 0.0;
}

void VolumeControl::step(int direction)
{
    const double d = dpi();
    if (!knob_) {
        const double x = std::clamp(thumbLeft_ + direction * SliderKeyStep, 0.0, double(SliderTravel));
        sliderAt(x);
        return;
    }
    // The knob's stops: its top (full volume) and the thirteen strips' rows, top to bottom.
    const double row = knobRowNow();
    double next = row;
    if (direction > 0) {
        next = 0;
        for (int k = KnobStripCount - 1; k >= 0; --k)
            if (const double r = KnobLowestLevelRow - KnobLevelStep * k; r < row - 0.5)
                next = r;
    } else {
        for (int k = 0; k < KnobStripCount; ++k)
            if (const double r = KnobLowestLevelRow - KnobLevelStep * k; r > row + 0.5)
                next = r;
    }
    if (next == row)
        return;
    knobAt(next, twipsToPixels(next, d));
    // The top stop lies above the strips: all of them light there.
    if (next == 0) {
        litLevel_ = KnobStripCount - 1;
        update();
    }
}

void VolumeControl::knobAt(double yTwips, int rowPx)
{
    const double level = 720.0 - yTwips;
    // Below the lowest level the tone control stays at silence instead of going negative.
    session_.tone().setLevel(std::max(0.0, level));
    session_.setVolumeSliderValue(static_cast<int>(std::max<std::int64_t>(0, roundHalfEven(level))));
    session_.player().setVolume(static_cast<int>(roundHalfEven(-yTwips)));
    if (const auto k = knobLevelAt(rowPx, dpi())) {
        litLevel_ = *k;
        update();
    }
}

void VolumeControl::sliderAt(double xTwips)
{
    if (xTwips > SliderTravel)
        return;
    thumbLeft_ = xTwips;
    session_.player().setVolume(static_cast<int>(roundHalfEven(xTwips - SliderTravel)));
    session_.tone().setLevel(xTwips);
    session_.setVolumeSliderValue(static_cast<int>(roundHalfEven(xTwips)));
    update();
}

void VolumeControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    const double d = dpi();
    if (!knob_) {
        p.drawPixmap(twipsToPixels(thumbLeft_, d), twipsToPixels(layout_.volumeThumb.top, d), thumb_);
        return;
    }
    if (litLevel_ < 0)
        return;
    // Lit strips from the pressed skin, the rest from the normal skin, each copied to its place.
    for (int i = FirstSkinVolumeStripFirst; i <= FirstSkinVolumeStripLast; ++i) {
        const HotZone &z = zones_.zone(i);
        const QPixmap &look = i <= FirstSkinVolumeStripFirst + litLevel_ ? pressed_ : normal_;
        const QRectF target(twipsToPixels(KnobStripLeft, d), twipsToPixels(z.top - KnobStripShift, d),
                            twipsToPixels(z.right - z.left, d), twipsToPixels(z.bottom - z.top, d));
        const qreal dpr = look.devicePixelRatio();
        const QRectF source(twipsToPixels(z.left, d) * dpr, twipsToPixels(z.top, d) * dpr, target.width() * dpr,
                            target.height() * dpr);
        p.drawPixmap(target, look, source);
    }
}

void VolumeControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    dragOverAt(event->position());
}

void VolumeControl::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_)
        dragOverAt(event->position());
}

void VolumeControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Dropping does nothing further.
    dragging_ = false;
    unsetCursor();
}

}  // namespace korvel
