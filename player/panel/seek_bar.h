#pragma once
// The panel's seek bar and its thumb. A press on the bar holds the thumb where the user puts
// it and the release seeks there; dragging the thumb itself only moves the thumb, which jumps
// back to the playback position at the next position tick. Places are clamped to the bar.
#include <QPixmap>
#include <QWidget>

namespace korvel {

class OrlenaSession;

class SeekBar : public QWidget {
    Q_OBJECT
public:
    // `thumbTwips` is the thumb's place and size inside the bar.
    SeekBar(QWidget *parent, OrlenaSession &session, const QPixmap &bar, const QPixmap &thumb,
            const QRect &thumbTwips, int travelTwips);

    double travel() const { return travel_; }
    // Shows the thumb where the session's state has it.
    void syncThumb();
    QRect thumbRect() const;

    // The handlers, at a place in pixels of the bar, as mouse events drive them.
    void pressAt(const QPointF &pixels);
    void moveTo(const QPointF &pixels);
    void releaseAt(const QPointF &pixels);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Grip { None, Bar, Thumb };
    double clampedTwips(const QPointF &pixels) const;
    double dpi() const;

    OrlenaSession &session_;
    QPixmap bar_;
    QPixmap thumb_;
    QRect thumbTwips_;
    double travel_;
    Grip grip_ = Grip::None;
};

}  // namespace korvel
