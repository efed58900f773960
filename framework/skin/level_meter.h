#pragma once
// A drag meter: a picture of horizontal segments that a press and a drag over it set. Each
// pointer event sends a level computed from the pointer's height and, where that height is one
// of the meter's trigger heights, lights the segments up to it; at any other height only the
// bottom segment is lit again (or, where the meter says so, nothing is drawn) and the rest keep
// what they showed. The picture is a canvas the
// segments are copied onto, so what a row shows depends on the order it was drawn in, as the
// overlapping rows of a meter expect.
#include "framework/skin/hot_zone.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace korvel {

// Row k whose trigger height (twips from the meter's top) falls on the pointer's pixel row, the
// first such k; none for any other row. Pixel rows are compared so it works at any dpi.
std::optional<int> meterTriggerAt(int pointerRowPx, std::span<const int> triggerTwips, double dpi);

class LevelMeter : public QWidget {
    Q_OBJECT
public:
    // `dark` and `lit` are the meter's two looks (same size); `segments` its rows in twips, row 0
    // the bottom one; `triggerTwips` one trigger height per row; `levelOf` maps the pointer's
    // height in twips to the level sent.
    LevelMeter(const QPixmap &dark, const QPixmap &lit, std::vector<HotZone> segments, std::vector<int> triggerTwips,
               std::function<double(double yTwips)> levelOf, QWidget *parent = nullptr);

    // The pointer over the meter and the one while a drag is on.
    void setCursors(const QCursor &meter, const QCursor &drag);
    // Whether a drag between trigger heights lights the bottom segment again (the default).
    void setOffTriggerRelightsBottom(bool on) { offTriggerRelightsBottom_ = on; }
    bool dragging() const { return dragging_; }

    // A drag event at a point in pixels of this widget, as a press or a move during a drag sends
    // it; points outside the meter do nothing.
    void dragOverAt(const QPointF &pixels);

    // Twips per inch over pixels: the window's dpi for a skinned window, the widget's otherwise.
    double dpi() const;
    // A segment's rectangle in pixels of this widget.
    QRect segmentRect(int row) const;

Q_SIGNALS:
    // Sent for every drag event over the meter, unclamped.
    void levelChanged(double level);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void resetCanvas();
    void copyRow(int row, const QPixmap &look);

    QPixmap dark_;
    QPixmap lit_;
    std::vector<HotZone> segments_;
    std::vector<int> triggers_;
    std::function<double(double)> levelOf_;
    std::optional<QCursor> meterCursor_;
    std::optional<QCursor> dragCursor_;
    QPixmap canvas_;
    bool dragging_ = false;
    bool offTriggerRelightsBottom_ = true;
};

}  // namespace korvel
