// The DVD window's three modes: the shaped panel, full screen and the free window, and how the
// video, the bars and the grip follow the window's size outside the panel.
#include "dvd/dvd_layout.h"
#include "dvd/window/dvd_toolbar.h"
#include "dvd/window/dvd_window.h"
#include "dvd/window/stream_list.h"
#include "framework/skin/level_meter.h"
#include "framework/skin/skin_picture.h"
#include "framework/video/video_surface.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace korvel {

void DvdWindow::hideLists()
{
    for (StreamList *list : surface_->findChildren<StreamList *>(Qt::FindDirectChildrenOnly))
        list->hide();
}

void DvdWindow::stackForMode()
{
    if (mode_ == Mode::Panel) {
        // Under the idle picture, the display texts, the marks, the meter and the lists.
        video_->lower();
        return;
    }
    // The picture covers the panel's parts; the lists still open over it.
    video_->raise();
    for (StreamList *list : surface_->findChildren<StreamList *>(Qt::FindDirectChildrenOnly))
        list->raise();
}

void DvdWindow::layoutToWindow()
{
    const QRect all = rect();
    surface_->setGeometry(all);
    video_->setGeometry(all);
    for (DvdToolbar *bar : {mainToolbar_, settingsToolbar_})
        if (bar)
            bar->resize(width(), bar->height());
    grip_->move(width() - grip_->width(), height() - grip_->height());
}

void DvdWindow::enterFullScreen()
{
    ensureToolbars();
    const Mode from = mode_;
    if (from == Mode::Panel)
        setIdleShown(false);
    hideLists();
    clearMask();
    update();
    if (from != Mode::FullScreen)
        beforeFullScreen_ = QRect(pos(), size());
    mode_ = Mode::FullScreen;
    showFullScreen();
    // Where no window manager acts on the request, the window covers the screen itself, and
    // takes the keys so Esc brings the panel back.
    if (const QScreen *s = screen())
        setGeometry(s->geometry());
    activateWindow();
    setAnimationShown(false);
    meter_->hide();
    layoutToWindow();
    stackForMode();
    showMainToolbar();
    setReturnOverlayShown(false);
    // Full screen asked for by the FULL picture of the free window: the way back is FREE again.
    if (from != Mode::Panel && mainToolbar_) {
        grip_->hide();
        mainToolbar_->fullPicture()->hide();
    }
}

void DvdWindow::enterFreeWindow()
{
    ensureToolbars();
    const Mode from = mode_;
    if (from == Mode::Panel)
        setIdleShown(false);
    hideLists();
    if (from == Mode::FullScreen) {
        showNormal();
        setGeometry(beforeFullScreen_);
    }
    clearMask();
    update();
    setAnimationShown(false);
    meter_->hide();
    mode_ = Mode::FreeWindow;
    freeLayout_ = true;
    setMinimumSize(dvd_layout::MinimumFreeWindow);
    fitMainToolbar();
    layoutToWindow();
    stackForMode();
    showMainToolbar();
    gripDrag_->hook();
    grip_->show();
    grip_->raise();
    if (mainToolbar_)
        mainToolbar_->fullPicture()->show();
    if (from == Mode::Panel)
        setReturnOverlayShown(false);
}

void DvdWindow::fitMainToolbar()
{
    // The panel is narrower than the main bar: a free window of its size would hide the bar's
    // right half, the way back to the panel among it. It opens wide enough for every button,
    // the picture's 4:3 below the bar, and stays on the screen.
    int barEnd = 0;
    if (mainToolbar_)
        for (const LabelButton *b : mainToolbar_->buttons())
            barEnd = std::max(barEnd, b->geometry().right() + 1);
    if (width() >= barEnd)
        return;
    const int w = barEnd + toPixels(dvd_layout::FreeWindowMargin);
    const int h = std::max(height(), (mainToolbar_ ? mainToolbar_->height() : 0) + w * 3 / 4);
    const QRect screen = screenPixels();
    QRect g(pos(), QSize(std::min(w, screen.width()), std::min(h, screen.height())));
    g.moveRight(std::min(g.right(), screen.right()));
    g.moveBottom(std::min(g.bottom(), screen.bottom()));
    setGeometry(g);
}

void DvdWindow::returnToPanel()
{
    const Mode from = mode_;
    freeLayout_ = false;
    grip_->hide();
    gripDrag_->unhook();
    setReturnOverlayShown(toolbarReturnShown());
    mode_ = Mode::Panel;
    setMinimumSize(0, 0);
    if (from == Mode::FullScreen)
        showNormal();
    surface_->setGeometry(toPixels(dvd_layout::Surface));
    // Back to the mask's size and outline, where the window was before full screen.
    shapeTo(skinMask(QStringLiteral("dvd/mask.bmp")));
    if (from == Mode::FullScreen)
        move(beforeFullScreen_.topLeft());
    // Both bars: the settings bar left open would cover the panel's window buttons.
    for (DvdToolbar *bar : {mainToolbar_, settingsToolbar_})
        if (bar)
            bar->hide();
    video_->setGeometry(toPixels(dvd_layout::VideoAreaReturned));
    meter_->show();
    setAnimationShown(true);
    hideLists();
    stackForMode();
}

void DvdWindow::resizeEvent(QResizeEvent *event)
{
    SkinWindow::resizeEvent(event);
    // On X11 the size a mode change asks for arrives later: lay out again when it does.
    if (mode_ != Mode::Panel)
        layoutToWindow();
}

bool DvdWindow::videoTakesMouse(QEvent *event)
{
    // On the panel a press on the picture moves the window like the rest of the skin; in the
    // other modes the picture covers the skin, whose zones must not answer through it.
    if (mode_ == Mode::Panel)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (mode_ == Mode::FullScreen)
            emit panelRequested();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::ToolTip:
        return true;
    default:
        return false;
    }
}

}  // namespace korvel
