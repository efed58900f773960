#include "player/panel/skin_panel.h"

#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_region.h"
#include "framework/skin/twips.h"
#include "player/app/orlena_app.h"
#include "player/panel/animation_box.h"
#include "player/panel/display_strip.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace korvel {

namespace {

QString pictureName(const SkinDefinition &skin, const char *file)
{
    return QString::fromLatin1(skin.pictureFolder) + QLatin1Char('/') + QLatin1String(file);
}

QRect toPixels(const panel_layout::TwipRect &r, double dpi)
{
    return {twipsToPixels(r.left, dpi), twipsToPixels(r.top, dpi), twipsToPixels(r.width, dpi),
            twipsToPixels(r.height, dpi)};
}

}  // namespace

SkinPanel::SkinPanel(OrlenaApp &app, const SkinDefinition &skin)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), app_(app), skin_(skin)
{
    setObjectName(QString::fromLatin1(skin.formName));
    setWindowTitle(QStringLiteral("Korvel Velmo"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    const qreal dpr = qGuiApp->devicePixelRatio();
    const double d = dpi();
    picture1_ = new HotZoneSurface(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setSkin(skinPixmap(pictureName(skin, "normal.png"), dpr),
                       skinPixmap(pictureName(skin, "pressed.png"), dpr), skin.zones());
    const QPixmap zonePointer = skinPixmap(QStringLiteral("cursors/zone.png"), dpr);
    picture1_->setZoneCursor(zonePointer.isNull()
                                 ? QCursor(Qt::PointingHandCursor)
                                 : QCursor(zonePointer, panel_layout::ZoneCursorHotX, panel_layout::ZoneCursorHotY));
    connect(picture1_, &HotZoneSurface::clicked, this, &SkinPanel::onSurfaceClicked);

    picture6_ = new DisplayStrip(picture1_, QColor(skin.layout.displayText));
    picture6_->setObjectName(QStringLiteral("Picture6"));
    picture6_->setGeometry(toPixels(skin.layout.displayStrip, d));
    picture6Drag_ = new DragSurface(picture6_);

    picture4_ = new AnimationBox(picture1_, skinPixmap(pictureName(skin, "anim.png"), dpr).toImage());
    picture4_->setObjectName(QStringLiteral("Picture4"));
    picture4_->setGeometry(toPixels(skin.layout.animationBox, d));
    picture4Drag_ = new DragSurface(picture4_);

    mmControl1_ = app_.makeCdAudio();
    registerCommands();
}

SkinPanel::~SkinPanel()
{
    // Hooked surfaces are let go before the window goes.
    picture1_->drag().unhook();
    picture6Drag_->unhook();
    picture4Drag_->unhook();
}

PanelFace &SkinPanel::face() const
{
    if (!face_) {
        face_ = std::make_unique<PanelFace>(picture1_, skin_.pictureFolder, skin_.layout);
    }
    return *face_;
}

void SkinPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first text drawn loads the fonts, which takes longer than the rest of the panel: the
    // skin goes up first and its texts follow on the next turn of the event loop.
    if (!face_)
        QTimer::singleShot(0, this, [this] { face(); });
}

QRect SkinPanel::screenPixels() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

double SkinPanel::dpi() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

void SkinPanel::placeAboveScreenBottom()
{
    const double d = dpi();
    const double screenHeight = pixelsToTwips(screenPixels().height(), d);
    const double top = screenHeight - pixelsToTwips(height(), d) - 1400;
    move(x(), screenPixels().top() + twipsToPixels(top, d));
}

void SkinPanel::load()
{
    state_.CdRoot = app_.findCdDrive();
    picture6Drag_->hook();
    picture4Drag_->hook();
    // Designed height first; the start-up places it again once the final height is known.
    resize(twipsToPixels(skin_.layout.surfaceWidth, dpi()), twipsToPixels(skin_.layout.surfaceHeight, dpi()));
    placeAboveScreenBottom();
    applySkinRegion(this, skinMask(pictureName(skin_, "mask.bmp")));
    setWindowState(Qt::WindowNoState);
    state_.AnimCell = 1;
    const QRect screen = screenPixels();
    move(screen.left() + (screen.width() - width()) / 2, y());
    picture4_->showCell(5);
    state_.ScrollX = pixelsToTwips(picture6_->width(), dpi());
    picture6_->setTextLeft(state_.ScrollX);
    loaded_ = true;
}

void SkinPanel::registerCommands()
{
    commands_.add(QStringLiteral("close"), [this] { closeCommand(); });
    commands_.add(QStringLiteral("minimize"), [this] { showMinimized(); });
}

void SkinPanel::onSurfaceClicked(int zone)
{
    if (zone < 0)
        return;
    commands_.run(picture1_->zones().command(zone));
}

void SkinPanel::closeCommand()
{
    picture1_->drag().unhook();
    if (mmControl1_)
        mmControl1_->command(QStringLiteral("stop"));
    app_.sendLauncherNotice();
    app_.closeMediaFile();
    unloadPanel();
    app_.endProcess();
}

void SkinPanel::unloadPanel()
{
    if (mmControl1_ && mmControl1_->mode() != CdAudio::NotOpen)
        mmControl1_->command(QStringLiteral("close"));
    hide();
    loaded_ = false;
    app_.unloadOtherPanel(this);
}

}  // namespace korvel
