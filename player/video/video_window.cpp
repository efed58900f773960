#include "player/video/video_window.h"

#include "framework/skin/skin_picture.h"
#include "framework/video/video_surface.h"
#include "player/session/orlena_session.h"
#include "player/video/toolbar_layout.h"
#include "player/video/video_toolbar.h"

#include <QCloseEvent>
#include <QScreen>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace vt = video_toolbar_layout;

namespace {

// The window as designed, in twips.
constexpr double DesignedLeft = 60;
constexpr double DesignedTop = 60;
constexpr double DesignedWidth = 8595;
constexpr double DesignedHeight = 7215;
// What the window keeps below and above the video area: tool bar, lower row and status bar.
constexpr double ControlsHeight = 1010;
constexpr double StatusBarHeight = 255;
constexpr QSize BackdropSize{9030, 6270};  // Picture1
constexpr int TimeInset = 60;              // texts inside Picture3 keep off its rounded ends
constexpr int TimeCaptionWidth = 555;      // Label2
constexpr int MaximumVolume = 885;         // the panel's knob writes up to this

void paintBlack(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::black);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Whole seconds for a bar or slider: never negative, and nothing for a length not known.
int wholeSeconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return static_cast<int>(std::lround(std::min(seconds, 1e9)));
}

}  // namespace

VideoWindow::VideoWindow(OrlenaSession &session, CommandRegistry &commands)
    : SkinWindow(Qt::CustomizeWindowHint, true), session_(session)
{
    setObjectName(QStringLiteral("form2"));
    paintBlack(this);
    // The video area's height is what is left below the other controls; it never goes negative.
    setMinimumHeight(toPixels(ControlsHeight));
    resize(toPixels(DesignedWidth), toPixels(DesignedHeight));
    placeTwips(DesignedLeft, DesignedTop);

    toolbar_ = new VideoToolbar(*this, commands);

    videoArea_ = new QWidget(this);
    videoArea_->setObjectName(QStringLiteral("Picture2"));
    paintBlack(videoArea_);
    backdrop_ = new QWidget(videoArea_);
    backdrop_->setObjectName(QStringLiteral("Picture1"));
    paintBlack(backdrop_);
    backdrop_->resize(toPixels(BackdropSize.width()), toPixels(BackdropSize.height()));
    surface_ = new VideoSurface(videoArea_);
    surface_->setObjectName(QStringLiteral("mediaplayer1"));
    for (QWidget *w : {videoArea_, backdrop_, static_cast<QWidget *>(surface_)}) {
        toolbar_->group().watchBackground(w);
        w->installEventFilter(this);
    }

    makeLowerRow();
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));

    // The engine loads on its first real use, not because this window exists.
    if (session_.hasPlayer())
        followPlayer(&session_.player());
    connect(&session_, &OrlenaSession::playerCreated, this, &VideoWindow::followPlayer);
    connect(&session_, &OrlenaSession::changed, this, &VideoWindow::showDisplay);
    connect(&session_, &OrlenaSession::volumeSliderChanged, volume_, &QSlider::setValue);
    volume_->setValue(session_.volumeSliderValue());
    showDisplay();
    layoutControls();
}

VideoWindow::~VideoWindow() = default;

void VideoWindow::makeLowerRow()
{
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setTextVisible(false);

    seek_ = new QSlider(Qt::Horizontal, this);
    seek_->setObjectName(QStringLiteral("Slider1"));
    seek_->setToolTip(QStringLiteral("搜索"));
    // A drag seeks once, when let go; keys, clicks on the groove and the wheel seek at once.
    // Values written by the position tick trigger neither.
    connect(seek_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderNoAction && !seek_->isSliderDown())
            seekTo(seek_->sliderPosition());
    });
    connect(seek_, &QAbstractSlider::sliderReleased, this, [this] { seekTo(seek_->value()); });

    auto *timeBox = new QLabel(this);
    timeBox->setObjectName(QStringLiteral("Picture3"));
    timeBox->setPixmap(skinPixmap(QStringLiteral("video/time_box.png"), devicePixelRatioF()));
    QFont small = timeBox->font();
    small.setPixelSize(std::max(6, toPixels(vt::TimeBox.height()) - 1));
    timeBox->setFont(small);
    QPalette light = timeBox->palette();
    light.setColor(QPalette::WindowText, QColor(0xd8, 0xe0, 0xe8));
    timeBox->setPalette(light);
    const int boxHeight = toPixels(vt::TimeBox.height());
    auto *caption = new QLabel(QStringLiteral("Time:"), timeBox);
    caption->setObjectName(QStringLiteral("Label2"));
    caption->setGeometry(toPixels(TimeInset), 0, toPixels(TimeCaptionWidth), boxHeight);
    time_ = new QLabel(QStringLiteral("00:00"), timeBox);
    time_->setObjectName(QStringLiteral("Label1"));
    time_->setGeometry(toPixels(TimeInset + TimeCaptionWidth), 0,
                       toPixels(vt::TimeBox.width() - 2 * TimeInset - TimeCaptionWidth), boxHeight);
    timeBox_ = timeBox;

    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setObjectName(QStringLiteral("Slider2"));
    volume_->setToolTip(QStringLiteral("音量设置"));
    volume_->setRange(0, MaximumVolume);
    // The level follows the thumb while it is dragged, as the panel's knob does.
    connect(volume_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderNoAction)
            setVolumeLevel(volume_->sliderPosition());
    });
}

const QList<LabelButton *> &VideoWindow::toolbarButtons() const
{
    return toolbar_->buttons();
}

const QList<LabelButton *> &VideoWindow::windowButtons() const
{
    return toolbar_->windowButtons();
}

void VideoWindow::followPlayer(MediaPlayer *player)
{
    surface_->follow(player);
    if (player)
        connect(player, &MediaPlayer::displaySizeChanged, this, &VideoWindow::playerDisplaySizeChanged,
                Qt::UniqueConnection);
}

void VideoWindow::playerDisplaySizeChanged(int size)
{
    if (size == MediaPlayer::FullScreen)
        enterFullScreen();
    else if (size == MediaPlayer::FitToControl)
        leaveFullScreen();
}

void VideoWindow::showDisplay()
{
    const VideoDisplay &d = session_.videoDisplay();
    time_->setText(d.elapsedText);

    // A maximum of 0 would make Qt's bar a busy animation: an unknown length shows empty.
    const int maximum = wholeSeconds(d.progressMaximum);
    progress_->setRange(0, std::max(maximum, 1));
    progress_->setValue(maximum == 0 ? 0 : std::min(wholeSeconds(d.progressValue), maximum));

    // The thumb the user holds stays where it is held until let go.
    if (!seek_->isSliderDown()) {
        seek_->setRange(0, std::max(0, d.sliderMaximum));
        seek_->setValue(d.sliderValue);
    }
}

void VideoWindow::seekTo(int seconds)
{
    // With no player yet there is nothing to seek in, and no reason to load the engine.
    if (session_.hasPlayer())
        session_.player().setPosition(seconds);
}

void VideoWindow::setVolumeLevel(int level)
{
    session_.tone().setLevel(level);
}

void VideoWindow::fitPicture()
{
    if (session_.hasPlayer())
        session_.player().setDisplaySize(MediaPlayer::FitToControl);
}

void VideoWindow::layoutControls()
{
    const int w = width();
    const int h = height();
    if (fullScreen_) {
        videoArea_->setGeometry(rect());
    } else {
        const int videoHeight = std::max(0, h - toPixels(ControlsHeight));
        videoArea_->setGeometry(0, toPixels(vt::VideoArea.top()), w, videoHeight);
        const int statusHeight = toPixels(StatusBarHeight);
        status_->setGeometry(0, h - statusHeight, w, statusHeight);

        // Tops below the video area as designed; the designed offsets would put the row's lower
        // edge a little under the status bar, so the whole row is lifted to end where it begins.
        const struct {
            QWidget *control;
            QRect place;
            double belowVideo;
        } row[] = {{progress_, vt::ProgressBar, 710},
                   {seek_, vt::SeekSlider, 700},
                   {timeBox_, vt::TimeBox, 720},
                   {volume_, vt::VolumeSlider, 700}};
        int lowest = 0;
        for (const auto &r : row)
            lowest = std::max(lowest, videoHeight + toPixels(r.belowVideo) + toPixels(r.place.height()));
        const int lift = std::max(0, lowest - (h - statusHeight));
        for (const auto &r : row)
            r.control->setGeometry(toPixels(r.place.x()), videoHeight + toPixels(r.belowVideo) - lift,
                                   toPixels(r.place.width()), toPixels(r.place.height()));
    }
    surface_->setGeometry(videoArea_->rect());
    QRect backdrop = backdrop_->rect();
    backdrop.moveCenter(videoArea_->rect().center());
    backdrop_->setGeometry(backdrop);
}

void VideoWindow::showControls(bool shown)
{
    QWidget *const controls[] = {toolbar_, progress_, seek_, timeBox_, volume_, status_};
    for (QWidget *control : controls)
        control->setVisible(shown);
}

void VideoWindow::enterFullScreen()
{
    if (fullScreen_)
        return;
    maximizedBefore_ = isMaximized();
    geometryBefore_ = maximizedBefore_ ? normalGeometry() : geometry();
    fullScreen_ = true;
    showControls(false);
    showFullScreen();
    // Where no window manager acts on the full-screen request, the window covers the screen
    // itself, and takes the keys so Esc brings it back.
    if (const QScreen *s = screen())
        setGeometry(s->geometry());
    raise();
    activateWindow();
    layoutControls();
}

void VideoWindow::leaveFullScreen()
{
    if (!fullScreen_)
        return;
    // Cleared first: fitting the picture below reports display size 4, which comes back here.
    fullScreen_ = false;
    showControls(true);
    if (maximizedBefore_) {
        showMaximized();
    } else {
        showNormal();
        setGeometry(geometryBefore_);
    }
    layoutControls();
    fitPicture();
}

void VideoWindow::minimizeWindow()
{
    showMinimized();
}

void VideoWindow::maximizeOrRestore()
{
    if (fullScreen_ || isMinimized())
        return;
    if (isMaximized()) {
        showNormal();
        return;
    }
    showMaximized();
    fitPicture();
}

void VideoWindow::resizeEvent(QResizeEvent *event)
{
    SkinWindow::resizeEvent(event);
    layoutControls();
    // The full-screen picture keeps its display size until full screen is left.
    if (!fullScreen_)
        fitPicture();
}

void VideoWindow::closeEvent(QCloseEvent *event)
{
    // No close command of its own: the window lives as long as the program's playback does.
    event->ignore();
}

bool VideoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (fullScreen_ && event->type() == QEvent::MouseButtonDblClick &&
        (watched == videoArea_ || watched == backdrop_ || watched == surface_)) {
        leaveFullScreen();
        return true;
    }
    return SkinWindow::eventFilter(watched, event);
}

}  // namespace korvel
