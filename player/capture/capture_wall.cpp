/*
 * Shows a playing video among a grid of still cells and fills the cells from it in two ways: a
 * repeating timer grabs one picture at a time, or follow mode copies each new picture into all
 * cells. A third state, save mode, stops the grabbing so that a clicked cell can be written to
 * disk. choose() and toggleSaveMode() switch between these by changing the grab timer, the player
 * and two flags, which followFrame() and saveCell() check before acting. start() sets the player
 * and both timers going, and prepareClose() halts the player and the grabbing.
 */
#include "player/capture/capture_wall.h"

#include "framework/components/media_player.h"
#include "framework/video/video_surface.h"
#include "player/capture/capture_cell.h"
#include "player/capture/capture_save.h"
#include "player/capture/capture_toolbar.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace korvel {

namespace cl = capture_layout;
namespace cg = capture_grid;

namespace {

constexpr int NormalGrabMs = 500;
constexpr double SeekStepSeconds = 20;
constexpr double StopPosition = 1.0;
// The numbers of the cells' outline shapes (Shape11 …), cell 1 first.
constexpr int CellOutlineNames[] = {11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 14, 22, 23, 24, 25};

void fill(QWidget *w, QRgb colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(colour));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace

CaptureWall::CaptureWall(std::unique_ptr<MediaPlayer> live, CommandRegistry &commands, Screens screens)
    : SkinWindow(Qt::Tool), screens_(screens), live_(std::move(live))
{
    setObjectName(QStringLiteral("Form4"));
    // Never shown (no caption, no task bar entry); it names the window to tools that list them.
    setWindowTitle(QStringLiteral("截取图形"));
    fill(this, cl::SavingRgb);
    // Maximised as the design asks, by hand: there may be no window manager to do it. The
    // wall keeps its designed size in the middle of a larger screen.
    const QRect screen = screenPixels();
    setGeometry(screen);
    content_ = new QWidget(this);
    const QSize designed = toPixels(cl::Window).size();
    // Centres the design: 1024 wide on a 1920 screen starts at (1920 - 1024) / 2 = 448. On a
    // smaller screen the difference is negative, and 0 keeps the top left corner in view.
    content_->setGeometry(std::max(0, (screen.width() - designed.width()) / 2),
                          std::max(0, (screen.height() - designed.height()) / 2), designed.width(), designed.height());

    grabTimer_.setObjectName(QStringLiteral("Timer11"));
    grabTimer_.setInterval(LoadGrabMs);
    connect(&grabTimer_, &QTimer::timeout, this, &CaptureWall::grabTick);
    startupTimer_.setObjectName(QStringLiteral("Timer2"));
    startupTimer_.setInterval(StartupMs);
    connect(&startupTimer_, &QTimer::timeout, this, &CaptureWall::startupTick);
    // Follow mode copies each new picture as it comes, rather than polling for it.
    connect(live_.get(), &MediaPlayer::frameReady, this, &CaptureWall::followFrame);

    makeWall();
    toolbar_ = new CaptureToolbar(*this, content_, commands, int(screens_));

    status_ = makeWhiteText(content_, statusText("正在截取画面，但不保存图形，如需要请选择照相图标按钮!"), "Label13", 12);
    status_->move(toPixels(cl::StatusLine.x()), toPixels(cl::StatusLine.y()));

    menu_ = new CaptureMenu(this);
    connect(menu_, &CaptureMenu::chosen, this, &CaptureWall::choose);

    askSavePath = [this] { return askSavePathWithDialog(this); };
}

CaptureWall::~CaptureWall()
{
    grabTimer_.stop();
    startupTimer_.stop();
    // The player is destroyed after the cell lists: a last picture notice from it (a player
    // clears its picture as it closes) must not reach them.
    disconnect(live_.get(), nullptr, this, nullptr);
}

void CaptureWall::makeWall()
{
    area_ = new QWidget(content_);
    area_->setObjectName(QStringLiteral("Frame1"));
    area_->setGeometry(toPixels(cl::WallArea));
    fill(area_, cl::CapturingRgb);
    // Without tracking, moves arrive only while a button is held, and the filter would miss a
    // pointer merely passing over.
    area_->setMouseTracking(true);
    area_->installEventFilter(this);

    const QSize buffer = toPixels(QRect(QPoint(), cg::bufferSize(screens_))).size();
    const int count = cg::cellCount(screens_);
    for (int n = 1; n <= count; ++n) {
        const QRect place = cg::cellRect(screens_, n);
        // Made before the cell, so the cell lies over it and only the ring around shows.
        auto *outline = new OutlineShape(area_, toPixels(cg::outlineRect(place)), QColor::fromRgb(cl::CapturingRgb), false);
        // The table is not in counting order: cell 4 gets Shape15 and cell 11 gets Shape14. It
        // needs an entry for each cell of the largest wall.
        outline->setObjectName(QStringLiteral("Shape%1").arg(CellOutlineNames[n - 1]));
        cellOutlines_.append(outline);
        auto *c = new CaptureCell(n, buffer, area_);
        c->setGeometry(toPixels(place));
        connect(c, &CaptureCell::hovered, this, &CaptureWall::cellHovered);
        connect(c, &CaptureCell::clicked, this, [this](CaptureCell *cell) { saveCell(cell->number()); });
        // Filled in step with cellOutlines_, so one index names a cell and its ring in both lists;
        // cellHovered() relies on this.
        cells_.append(c);
    }

    liveHolder_ = new QWidget(area_);
    liveHolder_->setObjectName(QStringLiteral("Picture56"));
    liveHolder_->setGeometry(toPixels(cg::liveHolder(screens_)));
    fill(liveHolder_, cl::SavingRgb);
    surface_ = new VideoSurface(liveHolder_);
    surface_->setObjectName(QStringLiteral("cc1"));
    surface_->setGeometry(toPixels(cg::livePlayer(screens_)));
    surface_->follow(live_.get());
    for (QWidget *w : {liveHolder_, static_cast<QWidget *>(surface_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Read after the surface has its geometry. Grabbed blocks keep this size whatever the video's
    // own size is.
    grabSize_ = surface_->size();
}

const QList<LabelButton *> &CaptureWall::toolbarButtons() const
{
    return toolbar_->buttons();
}

QLabel *CaptureWall::waitText() const
{
    return toolbar_->waitText();
}

// Puts this wall's own count into the text: with four screens, "16画面同步播放" becomes "4画面同步播放" before
// it is framed. Texts without "16画面" pass through unchanged.
QString CaptureWall::statusText(const char *what) const
{
    QString text = QString::fromUtf8(what);
    text.replace(QStringLiteral("16画面"), QStringLiteral("%1画面").arg(int(screens_)));
    return QStringLiteral(" 截取图形 (%1 画面)  ----%2----").arg(int(screens_)).arg(text);
}

void CaptureWall::start(const QString &file, double position)
{
    live_->setFileName(file);
    live_->setPosition(position);
    // The first grab comes one interval later, not at once. At 600 ms a tick, about 13 ticks pass
    // before the 8000 ms start-up tick brings the sound back.
    grabTimer_.start();
    setTopmost(true);
    show();
    raise();
    startupTimer_.start();
    status_->show();
    live_->setMute(true);
}

void CaptureWall::prepareClose()
{
    // Follow mode may have left the grab and speed items disabled.
    for (int i = 0; i < CaptureMenu::ItemCount; ++i)
        menu_->item(CaptureMenu::Item(i))->setEnabled(true);
    grabTimer_.setInterval(NormalGrabMs);
    grabTimer_.stop();
    // Cleared before the player stops, so a picture notice sent while it stops is ignored by
    // followFrame().
    following_ = false;
    live_->stop();
}

// Scales the player's current picture into a block of grabSize_. The block starts black, so
// whatever the fitted picture does not cover stays black, and an empty target rectangle gives an
// all-black block. A 640 by 480 picture with square pixels fitted into 320 by 180 covers 240 by
// 180 of it.
QImage CaptureWall::grabBlock() const
{
    QImage block(grabSize_, QImage::Format_RGB32);
    block.fill(Qt::black);
    const QImage frame = live_->currentFrame();
    const QRect target =
        VideoSurface::pictureRect(frame.size(), VideoSurface::pixelAspectOf(frame), grabSize_, VideoSurface::Fit).toRect();
    if (!target.isEmpty()) {
        QPainter p(&block);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, frame);
    }
    return block;
}

void CaptureWall::grabTick()
{
    const cg::GrabStep step = cg::nextGrab(screens_, counter_);
    counter_ = step.counter;
    // cell() returns null for a number outside the grid, so such a step only advances the counter
    // and grabs nothing.
    if (CaptureCell *c = cell(step.cell))
        c->grab(grabBlock());
}

void CaptureWall::followFrame()
{
    if (!following_)
        return;
    // Scaled once and shown in each cell, rather than scaled again for every cell.
    const QImage block = grabBlock();
    for (CaptureCell *c : cells_)
        c->showBlock(block);
}

void CaptureWall::startupTick()
{
    toolbar_->waitText()->hide();
    // The timer repeats by default; stopping it here makes this a single event.
    startupTimer_.stop();
    live_->setMute(false);
}

void CaptureWall::choose(CaptureMenu::Item item)
{
    using M = CaptureMenu;
    const auto speed = [this](M::Item chosen, int ms) {
        // A running timer takes up the new pace at once. A stopped one stays stopped and uses it
        // at the next start.
        grabTimer_.setInterval(ms);
        menu_->checkOnly(chosen, {M::Fast, M::Normal, M::Slow});
    };
    switch (item) {
    case M::Fast:
        speed(item, 100);
        break;
    case M::Normal:
        speed(item, NormalGrabMs);
        break;
    case M::Slow:
        speed(item, 1000);
        break;
    case M::Grab:
        grabTimer_.start();
        live_->play();
        menu_->checkOnly(M::Grab, {M::Grab, M::GrabOff});
        status_->setText(statusText("正在截取画面，但不保存图形，如需要请选择照相图标!"));
        status_->adjustSize();
        setSaveMode(false);
        break;
    case M::GrabOff:
        // Only the grabbing ends here: the player and save mode are left as they are.
        grabTimer_.stop();
        menu_->checkOnly(M::GrabOff, {M::Grab, M::GrabOff});
        status_->setText(statusText("停止截取画面"));
        status_->adjustSize();
        break;
    case M::Follow:
        // With these disabled, the menu cannot start the grab timer while follow mode is writing
        // to the same cells.
        for (const M::Item i : {M::Grab, M::GrabOff, M::Fast, M::Normal, M::Slow})
            menu_->item(i)->setEnabled(false);
        menu_->checkOnly(M::GrabOff, {M::Grab, M::GrabOff});
        setSaveMode(false);
        grabTimer_.stop();
        live_->play();
        following_ = true;
        menu_->checkOnly(M::Follow, {M::Follow, M::FollowOff});
        status_->setText(statusText("16画面同步播放"));
        status_->adjustSize();
        break;
    case M::FollowOff:
        following_ = false;
        // Grabbing does not resume by itself: the timer stays off and the player is paused until
        // the grab item or the save mode button starts both again.
        grabTimer_.stop();
        for (const M::Item i : {M::Grab, M::GrabOff, M::Fast, M::Normal, M::Slow})
            menu_->item(i)->setEnabled(true);
        live_->pause();
        menu_->checkOnly(M::FollowOff, {M::Follow, M::FollowOff});
        status_->setText(statusText("停止16画面同步播放"));
        status_->adjustSize();
        break;
    case M::ItemCount:
        break;
    }
}

void CaptureWall::rewind()
{
    live_->setPosition(live_->position() - SeekStepSeconds);
}

void CaptureWall::play()
{
    live_->play();
}

void CaptureWall::fastForward()
{
    live_->setPosition(live_->position() + SeekStepSeconds);
}

void CaptureWall::pause()
{
    live_->pause();
}

void CaptureWall::stop()
{
    live_->stop();
    // At its first second rather than 0, where the video window's 开始处 and 返回 leave a player.
    live_->setPosition(StopPosition);
}

void CaptureWall::toggleSaveMode()
{
    // Refused while following, when the cells are meant to change with each new picture.
    if (following_)
        return;
    if (!saveMode_) {
        setSaveMode(true);
        grabTimer_.stop();
        live_->pause();
    } else {
        setSaveMode(false);
        grabTimer_.start();
        live_->play();
    }
}

// Changes only the flag, the background and the outlines; the timer and the player are up to the
// caller. Switching it on shows no outline yet, as that waits for the next hover.
void CaptureWall::setSaveMode(bool on)
{
    saveMode_ = on;
    fill(area_, on ? cl::SavingRgb : cl::CapturingRgb);
    // Cell outlines belong to save mode only.
    if (!on)
        for (OutlineShape *o : cellOutlines_)
            o->hide();
}

void CaptureWall::popUpMenu()
{
    // popup() returns at once; the choice comes back later through chosen and choose().
    menu_->popup(content_->mapToGlobal(QPoint(toPixels(cl::MenuPlace.x()), toPixels(cl::MenuPlace.y()))));
}

// Sets the visibility of every ring, so moving to another cell also hides the previous one.
// Outside save mode all of them end up hidden.
void CaptureWall::cellHovered(CaptureCell *hovered)
{
    toolbar_->hideWallOutlines();
    for (int i = 0; i < cells_.size(); ++i)
        cellOutlines_[i]->setVisible(saveMode_ && cells_[i] == hovered);
}

// Only looks at the moves and passes each event on to the base class. The cells have no filter
// installed here and report the pointer through hovered instead.
bool CaptureWall::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && watched != this)
        toolbar_->hideWallOutlines();
    return SkinWindow::eventFilter(watched, event);
}

bool CaptureWall::saveCell(int n)
{
    const CaptureCell *c = cell(n);
    if (!saveMode_ || !c)
        return false;
    // Taken now: the dialog runs an event loop, and the wall may go while it is open.
    const QImage picture = c->buffer();
    // An unset askSavePath counts as a cancelled dialog.
    QString path = askSavePath ? askSavePath() : QString();
    if (path.isEmpty())
        return false;
    // A typed "shot" becomes "shot.bmp", while "shot.bmp" is left alone.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".bmp");
    return writeBitmapFile(path, picture);
}

}  // namespace korvel
