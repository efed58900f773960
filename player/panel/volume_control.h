#pragma once
// The panel's volume control: the first skin's knob with its thirteen level strips, or the
// second skin's horizontal slider with a thumb. Pressing on it and moving the pointer over it
// sets the volume; moving outside it changes nothing.
#include "framework/skin/hot_zone.h"
#include "player/panel/panel_layout.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace korvel {

class OrlenaSession;

class VolumeControl : public QWidget {
    Q_OBJECT
public:
    // `normal` and `pressed` are the panel's skin pictures: the strips' unlit and lit looks.
    VolumeControl(QWidget *parent, OrlenaSession &session, const panel_layout::SkinLayout &layout,
                  const QPixmap &picture, const QPixmap &thumb, const QPixmap &normal, const QPixmap &pressed,
                  const ZoneTable &zones);

    bool isKnob() const { return knob_; }
    // Knob: how many level strips are lit minus one (-1: none drawn yet).
    int litLevel() const { return litLevel_; }
    // Slider: the thumb's left edge in twips.
    double thumbLeft() const { return thumbLeft_; }

    // The drag handlers, at a pointer place in pixels of this widget.
    void dragOverAt(const QPointF &pixels);
    // One step louder (+1) or quieter (-1), as a drag to the next strip or slider step would
    // set it; nothing past either end.
    void step(int direction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void knobAt(double yTwips, int rowPx);
    void sliderAt(double xTwips);
    // Where the control stands now, in twips, from the volume the player holds.
    double knobRowNow() const;
    double dpi() const;

    OrlenaSession &session_;
    const panel_layout::SkinLayout &layout_;
    QPixmap picture_;
    QPixmap thumb_;
    QPixmap normal_;
    QPixmap pressed_;
    const ZoneTable &zones_;
    bool knob_;
    bool dragging_ = false;
    int litLevel_ = -1;
    double thumbLeft_ = 0;
};

}  // namespace korvel
