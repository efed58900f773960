#include "player/panel/skin_panel.h"

#include "framework/skin/command_registry.h"
#include "framework/skin/first_picture.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/twips.h"
#include "player/panel/animation_box.h"
#include "player/panel/display_strip.h"
#include "player/session/orlena_session.h"

#include <QGuiApplication>
#include <QTimer>

namespace korvel {

namespace {

QString pictureName(const SkinDefinition &skin, const char *file)
{
    return QString::fromLatin1(skin.pictureFolder) + QLatin1Char('/') + QLatin1String(file);
}

QRect toPixelRect(const SkinWindow &w, const panel_layout::TwipRect &r)
{
    return w.toPixels(QRect(r.left, r.top, r.width, r.height));
}

// The title moves this far left each display tick and re-enters once this far past the left edge.
constexpr double ScrollStep = 50;
constexpr double ScrollOutMargin = 200;
constexpr int TitleTop = 20;

}  // namespace

SkinPanel::SkinPanel(OrlenaSession &session, CommandRegistry &commands, const SkinDefinition &skin)
    : session_(session), commands_(commands), skin_(skin)
{
    setObjectName(QString::fromLatin1(skin.formName));
    setWindowTitle(QStringLiteral("Korvel Velmo"));

    const qreal dpr = qGuiApp->devicePixelRatio();
    normal_ = skinPixmap(pictureName(skin, "normal.png"), dpr);
    pressed_ = skinPixmap(pictureName(skin, "pressed.png"), dpr);
    surface_ = new HotZoneSurface(this);
    surface_->setObjectName(QStringLiteral("Picture1"));
    surface_->setSkin(normal_, pressed_, skin.zones());
    const QPixmap zonePointer = skinPixmap(QStringLiteral("cursors/zone.png"), dpr);
    surface_->setZoneCursor(zonePointer.isNull()
                                ? QCursor(Qt::PointingHandCursor)
                                : QCursor(zonePointer, panel_layout::ZoneCursorHotX, panel_layout::ZoneCursorHotY));
    connect(surface_, &HotZoneSurface::clicked, this, &SkinPanel::zoneClicked);
    surface_->setCommandText([&commands](const QString &command) { return commands.text(command); });

    displayStrip_ = new DisplayStrip(surface_, QColor(skin.layout.displayText));
    displayStrip_->setObjectName(QStringLiteral("Picture6"));
    displayStrip_->setGeometry(toPixelRect(*this, skin.layout.displayStrip));

    animationBox_ = new AnimationBox(surface_, skinPixmap(pictureName(skin, "anim.png"), dpr).toImage());
    animationBox_->setObjectName(QStringLiteral("Picture4"));
    animationBox_->setGeometry(toPixelRect(*this, skin.layout.animationBox));

    connect(&session_, &OrlenaSession::changed, this, &SkinPanel::showState);
    connect(&session_, &OrlenaSession::marksChanged, this, &SkinPanel::showState);
    connect(&session_.displayTimer(), &QTimer::timeout, this, &SkinPanel::displayTick);
}

QStringList SkinPanel::firstShowPictures(const SkinDefinition &skin)
{
    return {pictureName(skin, "normal.png"), pictureName(skin, "pressed.png"), QStringLiteral("cursors/zone.png"),
            pictureName(skin, "anim.png"), pictureName(skin, "mask.bmp")};
}

SkinPanel::~SkinPanel()
{
    // Hooked surfaces are let go before the window goes.
    surface_->drag().unhook();
}

PanelFace &SkinPanel::face() const
{
    if (!face_) {
        face_ = std::make_unique<PanelFace>(surface_, session_, commands_, skin_, normal_, pressed_);
        face_->showState(session_);
        // The track texts' empty lower edges reach into the animation: left above it, they would
        // be laid out and drawn again at every display tick.
        animationBox_->raise();
    }
    return *face_;
}

void SkinPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first text drawn loads the fonts, which takes longer than the rest of the panel: the
    // skin goes up first and its texts follow once it is on the screen.
    if (!face_)
        afterFirstPicture(this, this, [this] { face(); });
}

void SkinPanel::showState()
{
    displayStrip_->setText(session_.state().TitleText);
    if (face_)
        face_->showState(session_);
}

void SkinPanel::placeAboveScreenBottom()
{
    const QRect screen = screenPixels();
    const double top = toTwips(screen.height()) - toTwips(height()) - 1400;
    move(x(), screen.top() + toPixels(top));
}

void SkinPanel::load()
{
    if (!displayStripDrag_) {
        displayStripDrag_ = addDragSurface(displayStrip_);
        animationBoxDrag_ = addDragSurface(animationBox_);
    } else {
        displayStripDrag_->hook();
        animationBoxDrag_->hook();
    }
    // Designed height first; the start-up places it again once the final height is known.
    resize(toPixels(skin_.layout.surfaceWidth), toPixels(skin_.layout.surfaceHeight));
    placeAboveScreenBottom();
    shapeTo(skinMask(pictureName(skin_, "mask.bmp")));
    setWindowState(Qt::WindowNoState);
    animCell_ = 1;
    const QRect screen = screenPixels();
    move(screen.left() + (screen.width() - width()) / 2, y());
    animationBox_->showCell(5);
    scrollX_ = toTwips(displayStrip_->width());
    displayStrip_->setTextLeft(scrollX_);
    displayStrip_->setText(session_.state().TitleText);
    // A panel loaded again starts as designed, its title strip shown.
    displayStrip_->show();
    loaded_ = true;
}

void SkinPanel::unloadPanel()
{
    surface_->drag().unhook();
    unhookDragSurfaces();
    hide();
    loaded_ = false;
}

void SkinPanel::displayTick()
{
    if (!loaded_)
        return;
    animCell_ = (animCell_ + 1) % panel_layout::AnimationCells;
    animationBox_->showCell(animCell_);
    const PanelState &st = session_.state();
    if (st.TitleText.isEmpty()) {
        session_.setMark(OrlenaSession::PlayMark, false);
        session_.setMark(OrlenaSession::PauseMark, false);
        session_.displayTimer().stop();
    }
    if (st.ScrollOn != QLatin1String("1") || st.TitleText.isEmpty())
        return;
    displayStrip_->setText(st.TitleText);
    scrollX_ -= ScrollStep;
    displayStrip_->setTextLeft(scrollX_, TitleTop);
    // Out to the left: it enters again from the right at the next tick.
    if (scrollX_ < -(displayStrip_->textWidthTwips() + ScrollOutMargin))
        scrollX_ = toTwips(displayStrip_->width());
}

void SkinPanel::resetTitleScroll()
{
    scrollX_ = 0;
    // Repaints the strip.
    displayStrip_->setTextLeft(scrollX_, TitleTop);
}

void SkinPanel::setTitleStripShown(bool shown)
{
    displayStrip_->setVisible(shown);
}

void SkinPanel::toggleExpansion()
{
    QWidget *expansion = face().expansionPanel;
    if (expansion)
        expansion->setVisible(expansion->isHidden());
}

bool SkinPanel::expansionShown() const
{
    return face().expansionPanel && !face().expansionPanel->isHidden();
}

void SkinPanel::setHeightTwips(int twips)
{
    resize(width(), toPixels(twips));
}

void SkinPanel::setWidthTwips(int twips)
{
    resize(toPixels(twips), height());
}

QPoint SkinPanel::bookmarkMenuPlace() const
{
    return mapToGlobal(QPoint(toPixels(9495), toPixels(435)));
}

}  // namespace korvel
