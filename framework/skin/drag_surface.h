#pragma once
// A picture on which a left press moves its whole top-level window (or, for a grip, resizes it
// from the lower-right corner) while hooked. The press is swallowed: the surface sees no press,
// release or click for it.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

namespace korvel {

class DragSurface : public QObject {
    Q_OBJECT
public:
    enum class Kind { Move, ResizeBottomRight };

    explicit DragSurface(QWidget *surface, Kind kind = Kind::Move);
    ~DragSurface() override;

    // Both idempotent: hooking a hooked surface or unhooking an unhooked one changes nothing.
    void hook();
    void unhook();
    bool isHooked() const { return hooked_; }
    QWidget *surface() const { return surface_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool startDrag(const QPoint &globalPos);

    QPointer<QWidget> surface_;
    Kind kind_;
    bool hooked_ = false;
    // Set while we move or resize the window ourselves (no window manager to do it).
    bool manualDrag_ = false;
    QPoint pressGlobal_;
    QRect startGeometry_;
};

}  // namespace korvel
