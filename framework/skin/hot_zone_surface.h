#pragma once
// A skin surface whose buttons are the rectangles of a zone table: hover sets the pointer and
// tooltip and hooks the window drag outside every zone; a left press copies the zone's pressed
// look onto a temporary layer; release clears it; a click reports the pressed zone.
#include "framework/skin/drag_surface.h"
#include "framework/skin/hot_zone.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

namespace korvel {

class HotZoneSurface : public QWidget {
    Q_OBJECT
public:
    explicit HotZoneSurface(QWidget *parent = nullptr);

    // The normal and pressed looks (same layout) and the zone table in twips.
    void setSkin(const QPixmap &normal, const QPixmap &pressed, const ZoneTable &zones);
    // The pointer over a zone; panels set the skin's own, the DVD window none (keeps default).
    void setZoneCursor(const std::optional<QCursor> &cursor) { zoneCursor_ = cursor; }

    const QPixmap &pressedLook() const { return pressed_; }
    int hoverZone() const { return hoverZone_; }
    int pressedZone() const { return pressedZone_; }
    const ZoneTable &zones() const { return zones_; }
    DragSurface &drag() { return drag_; }
    // Whether the pressed look is on the temporary layer now.
    bool hasPressedLook() const { return !pressedRects_.isEmpty(); }

    // The name assistive technology gives a zone: its tooltip, else its command's text as the
    // window's registry tells it.
    void setCommandText(std::function<QString(const QString &command)> text) { commandText_ = std::move(text); }
    QString zoneName(int zone) const;
    // Runs a zone as a click on it would (a screen reader's press).
    void activateZone(int zone) { Q_EMIT clicked(zone); }

    // Twips of the skin surface for a point in widget pixels.
    QPointF toTwips(const QPointF &pixels) const;
    QRect zoneRectPixels(int index) const;

    // The handlers, public so windows and tests can drive them as events would.
    void hoverAt(const QPointF &pixels);
    void pressAt(const QPointF &pixels, Qt::MouseButton button);
    void releaseLayer();

Q_SIGNALS:
    // A click ended on the surface; `zone` is the pressed zone (-1: none, no command runs).
    void clicked(int zone);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double twipsPerPixel() const;

    QPixmap normal_;
    QPixmap pressed_;
    ZoneTable zones_;
    DragSurface drag_;
    std::optional<QCursor> zoneCursor_;
    std::function<QString(const QString &)> commandText_;
    QList<QRect> pressedRects_;
    int hoverZone_ = -1;
    int pressedZone_ = -1;
    bool pressActive_ = false;
};

}  // namespace korvel
