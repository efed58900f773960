#pragma once
// The base of every skinned window: a top-level window without a frame, cut to its mask
// picture, moved by its drag surfaces, placed in twips and optionally kept on top. Tooltips
// show while it is inactive: a skinned window is rarely the focused one, and with no window
// manager it never is.
#include "framework/skin/drag_surface.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace korvel {

class SkinWindow : public QWidget {
    Q_OBJECT
public:
    // `extraFlags` adds to Qt::Window | Qt::FramelessWindowHint; `framed` keeps the window
    // system's border (a sizeable window without a caption).
    explicit SkinWindow(Qt::WindowFlags extraFlags = {}, bool framed = false, QWidget *parent = nullptr);
    ~SkinWindow() override;

    // Logical dots per inch of the screen: 96 gives 15 twips a pixel.
    double dpi() const;
    int toPixels(double twips) const;
    double toTwips(double pixels) const;
    QRect toPixels(const QRect &twips) const;
    // The primary screen in pixels (a fixed 1024 x 768 where there is none).
    static QRect screenPixels();

    // Sizes the window to the mask and cuts it to the mask's outline.
    bool shapeTo(const QImage &mask);
    void setTopmost(bool on);
    // Moves the window to a place given in twips from the screen's top-left corner.
    void placeTwips(double left, double top);

    // A picture of this window that moves it (or, for a grip, resizes it) on a left press.
    // Hooked at once; all are let go before the window goes.
    DragSurface *addDragSurface(QWidget *surface, DragSurface::Kind kind = DragSurface::Kind::Move);
    void unhookDragSurfaces();

    // Shown and not minimized.
    bool isShownNormally() const { return isVisible() && !isMinimized(); }

    // The first show maps the window before its children show (skin_window.cpp says why).
    void setVisible(bool visible) override;

private:
    QList<QPointer<DragSurface>> dragSurfaces_;
    bool shownOnce_ = false;
};

}  // namespace korvel
