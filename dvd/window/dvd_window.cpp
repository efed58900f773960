/*
 * Builds the panel as a skin surface with the video, texts, marks and meter as its children, and
 * refreshes the display from the navigator on a timer. The label texts are themselves state: a
 * length other than "00:00:00" means a title is loaded, and the rest of the display follows from
 * that. The tool bars are made on first use, so the code checks them for null, and what they must
 * show is kept in the window until then. setToolbarCommands() has to come before the first request
 * for a bar, or none appears. Clicks, drags and close requests leave as signals.
 */
#include "dvd/window/dvd_window.h"

#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "dvd/window/dvd_toolbar.h"
#include "framework/components/dvd_navigator.h"
#include "framework/components/picture_clip.h"
#include "framework/skin/level_meter.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_text.h"
#include "framework/skin/twips.h"
#include "framework/video/video_surface.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>

namespace korvel {

namespace {

constexpr int DisplayIntervalMs = 90;
// Both the starting text and the marker for "no title" that titleLoaded() compares with, so the
// two uses must stay the same string.
const QString NoTime = QStringLiteral("00:00:00");

QString dvdPicture(const char *file)
{
    return QStringLiteral("dvd/") + QLatin1String(file);
}

}  // namespace

DvdWindow::DvdWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Korvel Velmo-DVD"));

    const qreal dpr = qGuiApp->devicePixelRatio();
    surface_ = new HotZoneSurface(this);
    surface_->setObjectName(QStringLiteral("Picture1"));
    // The skin must be set before makeVolumeMeter() runs, which cuts its lit strips out of the
    // pressed picture given here.
    surface_->setSkin(skinPixmap(dvdPicture("normal.png"), dpr), skinPixmap(dvdPicture("pressed.png"), dpr),
                      dvdPanelZones());
    // The DVD window keeps the ordinary pointer over its zones.
    surface_->setZoneCursor(std::nullopt);
    surface_->setGeometry(toPixels(dvd_layout::Surface));
    connect(surface_, &HotZoneSurface::clicked, this, &DvdWindow::zoneClicked);

    // Made before the pictures and texts because Qt stacks later siblings above earlier ones: on
    // the panel they have to lie over the video.
    video_ = new VideoSurface(surface_);
    video_->setObjectName(QStringLiteral("DVD"));
    video_->setGeometry(toPixels(dvd_layout::VideoArea));
    video_->installEventFilter(this);

    idle_ = picture("Picture12", dvdPicture("idle.png"), dvd_layout::IdlePicture, true);
    animationStrip_ = skinImage(dvdPicture("anim.png"));
    animation_ = picture("Picture4", {}, dvd_layout::AnimationBox, false);
    animation_->setScaledContents(true);
    meter_ = makeVolumeMeter();

    elapsed_ = text("Label2", dvd_layout::ElapsedText, NoTime);
    length_ = text("Label41", dvd_layout::LengthText, NoTime);
    titleNumber_ = text("Label4", dvd_layout::TitleNumber, QStringLiteral("0"));
    chapterNumber_ = text("Label3", dvd_layout::ChapterNumber, QStringLiteral("0"));

    playMark_ = picture("Image1", dvdPicture("play_mark.png"), dvd_layout::PlayMark, false);
    pauseMark_ = picture("Image2", dvdPicture("pause_mark.png"), dvd_layout::PauseMark, false);
    returnOverlay_ = picture("Picture11", dvdPicture("return_overlay.png"), dvd_layout::ReturnOverlay, false);
    // The overlay covers the MENU zone and takes its clicks while it shows.
    returnOverlay_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    returnOverlay_->installEventFilter(this);

    grip_ = picture("Picture9", dvdPicture("grip.png"), dvd_layout::Grip, false);
    // picture() made the grip a child of the surface. As a child of the window it is a sibling of
    // the tool bars and can be raised above them.
    grip_->setParent(this);
    grip_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    grip_->setCursor(Qt::SizeFDiagCursor);
    gripDrag_ = addDragSurface(grip_, DragSurface::Kind::ResizeBottomRight);
    // The grip resizes only the free window.
    gripDrag_->unhook();

    displayTimer_.setObjectName(QStringLiteral("Timer1"));
    displayTimer_.setInterval(DisplayIntervalMs);
    connect(&displayTimer_, &QTimer::timeout, this, &DvdWindow::displayTick);
}

// Mirrors the constructor: the two skins, idle picture and animation, then makeVolumeMeter()'s
// picture and cursor, the marks, overlay and grip, and last the mask that shapeAndCentre() loads.
// A picture added, removed or moved there needs the same change here.
QStringList DvdWindow::firstShowPictures()
{
    QStringList names;
    for (const char *file : {"normal.png", "pressed.png", "idle.png", "anim.png", "volume_meter.png"})
        names << dvdPicture(file);
    names << QStringLiteral("cursors/drag.png");
    for (const char *file : {"play_mark.png", "pause_mark.png", "return_overlay.png", "grip.png", "mask.bmp"})
        names << dvdPicture(file);
    return names;
}

// Qt deletes the child widgets only after this body has run, so surface_ is still valid here.
DvdWindow::~DvdWindow()
{
    // Hooked surfaces are let go before the window goes.
    surface_->drag().unhook();
}

QLabel *DvdWindow::text(const char *name, const QPoint &at, const QString &initial)
{
    return makeSkinText(surface_, name, QPoint(toPixels(at.x()), toPixels(at.y())), initial,
                        QColor::fromRgba(dvd_layout::DisplayText), SkinTextTiming::AfterWindowShows);
}

QLabel *DvdWindow::picture(const char *name, const QString &file, const QRect &at, bool shown)
{
    auto *label = new QLabel(surface_);
    label->setObjectName(QString::fromLatin1(name));
    // An empty name leaves the label without a picture; the animation box starts so and gets its
    // first cell later.
    if (!file.isEmpty())
        label->setPixmap(skinPixmap(file, qGuiApp->devicePixelRatio()));
    label->setGeometry(toPixels(at));
    // Clicks pass through to the surface, whose zones answer them. A picture that wants clicks
    // itself, such as the overlay or the grip, turns this off again after the call.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setVisible(shown);
    return label;
}

LevelMeter *DvdWindow::makeVolumeMeter()
{
    // The meter's dark look is its own picture (the panel skin's part under it); the lit strips
    // are the pressed skin's at the same place.
    const qreal dpr = qGuiApp->devicePixelRatio();
    const QRect place = dvd_layout::VolumeMeter;
    const QPixmap dark = skinPixmap(dvdPicture("volume_meter.png"), dpr);
    // The pressed skin the surface already holds: decoding it twice would cost the start.
    const QPixmap &pressed = surface_->pressedLook();
    const QRect skinPx(twipsToPixels(place.x()), twipsToPixels(place.y()), dark.width() / dark.devicePixelRatio(),
                       dark.height() / dark.devicePixelRatio());
    // copy() counts in device pixels while skinPx is in logical ones. At a ratio of 2, a part at
    // 10, 20 sized 30 x 40 is cut from 20, 40 at 60 x 80; the ratio is then set on the copy so it
    // draws at 30 x 40 again.
    const qreal scale = pressed.devicePixelRatio();
    QPixmap lit = pressed.copy(QRect(skinPx.topLeft() * scale, skinPx.size() * scale));
    lit.setDevicePixelRatio(scale);

    // Strips: zone rows 33 (lowest) to 45, in twips of the meter; each lights at its own height.
    std::vector<HotZone> strips;
    std::vector<int> triggers;
    const ZoneTable &zones = dvdPanelZones();
    for (int row = DvdVolumeStripFirst; row <= DvdVolumeStripLast; ++row) {
        // A copy of the zone, moved from the surface's origin to the meter's: with the meter's top
        // at 3000 twips, a zone top of 3100 becomes 100.
        HotZone z = zones.zone(row);
        z.left -= place.x();
        z.right -= place.x();
        z.top -= place.y();
        z.bottom -= place.y();
        strips.push_back(z);
        // Heights count from the meter's top, so a higher strip has a smaller trigger: row 33 gets
        // MeterLowestTrigger, row 34 one step less, row 45 twelve steps less. Triggers and strips
        // are pushed in pairs and must keep the same order.
        triggers.push_back(dvd_layout::MeterLowestTrigger - dvd_layout::MeterTriggerStep * (row - DvdVolumeStripFirst));
    }
    auto *meter = new LevelMeter(dark, lit, std::move(strips), std::move(triggers), [](double y) { return y; },
                                 surface_);
    meter->setObjectName(QStringLiteral("Picture8"));
    meter->setToolTip(QStringLiteral("音量设置"));
    meter->setGeometry(toPixels(place));
    // Between the level heights the meter keeps its picture.
    meter->setOffTriggerRelightsBottom(false);
    const QCursor drag(skinPixmap(QStringLiteral("cursors/drag.png"), dpr));
    meter->setCursors(drag, drag);
    connect(meter, &LevelMeter::levelChanged, this, &DvdWindow::volumeDragged);
    return meter;
}

// Only the address is kept, so the registry must still exist when ensureToolbars() uses it. Bars
// already made keep the commands they were built with.
void DvdWindow::setToolbarCommands(CommandRegistry &commands)
{
    commands_ = &commands;
}

void DvdWindow::ensureToolbars()
{
    // Made when a mode first shows them: the panel a person starts with has no use for them.
    if (mainToolbar_ || !commands_)
        return;
    mainToolbar_ = new DvdToolbar(*this, *commands_, DvdToolbar::Bar::Main);
    settingsToolbar_ = new DvdToolbar(*this, *commands_, DvdToolbar::Bar::Settings);
    // Brings the new bar up to date: until now setToolbarReturnShown() could only keep its flag,
    // and the ticks wrote the elapsed time to the panel's label alone.
    mainToolbar_->returnPicture()->setVisible(toolbarReturn_);
    setSkinText(mainToolbar_->elapsed(), skinText(elapsed_));
    // The grip stays over the bars at a narrow window's corner.
    grip_->raise();
}

void DvdWindow::showMainToolbar()
{
    ensureToolbars();
    showOneToolbar(mainToolbar_, settingsToolbar_);
}

void DvdWindow::showSettingsToolbar()
{
    ensureToolbars();
    showOneToolbar(settingsToolbar_, mainToolbar_);
}

// Both are null when no commands were set before the bars were asked for; then nothing is shown or
// hidden.
void DvdWindow::showOneToolbar(DvdToolbar *shown, DvdToolbar *hidden)
{
    if (!shown || !hidden)
        return;
    shown->move(0, 0);
    shown->show();
    shown->raise();
    hidden->hide();
}

void DvdWindow::setNavigator(DvdNavigator *navigator)
{
    navigator_ = navigator;
    // The navigator applies its zoom to the pictures it gives; the surface only fits them.
    video_->follow(navigator);
}

bool DvdWindow::shapeAndCentre()
{
    const bool shaped = shapeTo(skinMask(dvdPicture("mask.bmp")));
    const QRect screen = screenPixels();
    // Needs the size that shapeTo() has just set. On a screen 1920 wide starting at 0, a window
    // 400 wide goes to x = 760.
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
    return shaped;
}

void DvdWindow::setHeightTwips(int twips)
{
    resize(width(), toPixels(twips));
}

// The length is written first, title or not, because titleLoaded() reads it back from the label.
// While it is "00:00:00" the tick ends there, and the times, numbers and animation stay as they
// were.
void DvdWindow::displayTick()
{
    if (!navigator_)
        return;
    // Eight characters are the length of "00:00:00"; a longer text such as "01:42:07:12" is cut to
    // "01:42:07".
    setSkinText(length_, navigator_->titleLengthText().left(8));
    if (!titleLoaded())
        return;
    if (mainToolbar_)
        setSkinText(mainToolbar_->elapsed(), navigator_->elapsedTimeText().left(8));
    setSkinText(elapsed_, navigator_->elapsedTimeText().left(8));
    setSkinText(chapterNumber_, QString::number(navigator_->displayNumberB()));
    setSkinText(titleNumber_, QString::number(navigator_->displayNumberA()));
    // Steps before showing, so a counter of 0 shows cell 1, and the last cell, AnimationCells - 1,
    // is followed by cell 0.
    animationCounter_ = (animationCounter_ + 1) % dvd_layout::AnimationCells;
    showAnimationCell(animationCounter_);
}

// Leaves animationCounter_ alone: after a direct call the next tick goes on from the counter, not
// from the cell given here.
void DvdWindow::showAnimationCell(int cell)
{
    animation_->setPixmap(QPixmap::fromImage(pictureClipCell(animationStrip_, cell, dvd_layout::AnimationCells)));
}

void DvdWindow::setAnimationShown(bool shown)
{
    animation_->setVisible(shown);
}

bool DvdWindow::titleLoaded() const
{
    return skinText(length_) != NoTime;
}

QString DvdWindow::lengthText() const
{
    return skinText(length_);
}

QString DvdWindow::elapsedText() const
{
    return skinText(elapsed_);
}

// Resetting the length also makes titleLoaded() false. The title and chapter numbers stay, and a
// later tick fills the length again if the navigator still reports one.
void DvdWindow::clearTimes()
{
    setSkinText(length_, NoTime);
    setSkinText(elapsed_, NoTime);
    if (mainToolbar_)
        setSkinText(mainToolbar_->elapsed(), NoTime);
}

void DvdWindow::setIdleShown(bool shown)
{
    idle_->setVisible(shown);
}

void DvdWindow::setPlayMarkShown(bool shown)
{
    playMark_->setVisible(shown);
}

void DvdWindow::setPauseMarkShown(bool shown)
{
    pauseMark_->setVisible(shown);
}

void DvdWindow::setReturnOverlayShown(bool shown)
{
    returnOverlay_->setVisible(shown);
}

// The flag is the lasting state, since the bar may not exist yet; returnToPanel() also reads it to
// decide whether the panel's RETURN overlay shows.
void DvdWindow::setToolbarReturnShown(bool shown)
{
    toolbarReturn_ = shown;
    if (mainToolbar_)
        mainToolbar_->returnPicture()->setVisible(shown);
}

bool DvdWindow::toolbarReturnShown() const
{
    return toolbarReturn_;
}

// isHidden() tells the label's own state. isVisible() would also be false whenever the window
// itself is not shown, so the answer would depend on more than setIdleShown(); the three tests
// below work the same way.
bool DvdWindow::idleShown() const
{
    return !idle_->isHidden();
}

bool DvdWindow::playMarkShown() const
{
    return !playMark_->isHidden();
}

bool DvdWindow::pauseMarkShown() const
{
    return !pauseMark_->isHidden();
}

bool DvdWindow::returnOverlayShown() const
{
    return !returnOverlay_->isHidden();
}

// An ignored close event leaves the window open, so closing happens only if the receiver of
// closeRequested() acts on it.
void DvdWindow::closeEvent(QCloseEvent *event)
{
    // The close sequence ends the program; the window never just disappears under it.
    event->ignore();
    emit closeRequested();
}

// Returning true keeps the event from the watched widget. For the video, videoTakesMouse() decides
// by mode; for the overlay, presses and releases are taken here and turned into one click signal.
bool DvdWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == video_)
        return videoTakesMouse(event);
    if (watched == returnOverlay_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Another button clears the flag, so its release does not count as a click, yet the
            // event is still kept from the zone below.
            overlayPressed_ = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *release = static_cast<QMouseEvent *>(event);
            // A click needs a left press on the overlay and a release inside it; dragging off
            // before letting go cancels it.
            const bool click = overlayPressed_ && returnOverlay_->rect().contains(release->position().toPoint());
            overlayPressed_ = false;
            if (click)
                emit returnOverlayClicked();
            return true;
        }
    }
    return SkinWindow::eventFilter(watched, event);
}

}  // namespace korvel
