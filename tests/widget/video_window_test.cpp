// links: orlena_video korvel_fakes
// The video window on test doubles: its tool bar commands and outlines, the layout at several
// sizes, the displays written by the position tick against the user's slider moves, full screen
// and the window commands.
#include "framework/skin/command_registry.h"
#include "framework/skin/label_button.h"
#include "framework/video/video_surface.h"
#include "platform/fake/fake_cd_audio.h"
#include "platform/fake/fake_media_player.h"
#include "platform/fake/fake_tone_control.h"
#include "player/session/orlena_session.h"
#include "player/video/toolbar_layout.h"
#include "player/video/video_window.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

using namespace korvel;
namespace vt = video_toolbar_layout;

namespace {

const QString Clip = QStringLiteral("/media/clip.mpg");

// A left-button event at (2, 2) of a widget; `dragged` moves it that far on the screen.
void send(QWidget *w, QEvent::Type type, QPoint dragged = {})
{
    const QPointF pos(2, 2);
    // QMouseEvent wants the buttons as they are after the event, so a press reports the left one
    // down and a release reports none. A move reports none either, even between a press and a
    // release.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Only the global position takes the displacement; the local one stays at (2, 2). A handler
    // that follows a drag therefore has to work from global coordinates to see it.
    QMouseEvent e(type, pos, w->mapToGlobal(pos) + dragged, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Runs the event loop until the condition holds and returns false after five seconds. Window
// geometry and state changes may arrive only after the call that asked for them, so they are
// waited for rather than read at once.
bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// Builds a session on fake devices and a registry whose commands only note their names. The
// factories are filled in after session_ has been constructed, so the tests rely on the session
// calling them later, when a device is first needed. That lets a test tell from player_ and tone_
// whether a device was made at all.
class VideoWindowTest : public ::testing::Test {
protected:
    VideoWindowTest() : session_(services_)
    {
        services_.makeMediaPlayer = [this] {
            auto p = std::make_unique<FakeMediaPlayer>();
            p->addMedia(Clip, 120);
            // Ownership leaves with the returned pointer; player_ only observes the fake and stays
            // null until this factory has run.
            player_ = p.get();
            return p;
        };
        services_.makeToneControl = [this] {
            auto t = std::make_unique<FakeToneControl>();
            tone_ = t.get();
            return t;
        };
        services_.makeCdAudio = [] { return std::make_unique<FakeCdAudio>(); };
        // Registers a command that appends its own name to ran_. The name is captured by value
        // because the lambda outlives this call.
        const auto record = [this](const char *name) {
            const QString command = QString::fromLatin1(name);
            commands_.add(command, command, [this, command] { ran_ << command; });
        };
        // Tool bar rows may have a null command, and those get no registration. The window button
        // rows are registered without such a test, so each of them needs a command.
        for (const auto &row : vt::Buttons)
            if (row.command)
                record(row.command);
        for (const auto &row : vt::WindowButtonList)
            record(row.command);
    }

    // Made on first use, so a test decides whether the player exists before the window.
    VideoWindow &window()
    {
        if (!window_)
            window_ = std::make_unique<VideoWindow>(session_, commands_);
        return *window_;
    }
    void showWindow()
    {
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }
    FakeMediaPlayer &playerWithClip()
    {
        // Setting the file makes the session create its player, which fills player_. The calls
        // made while loading are then dropped, so a test sees only what it causes itself.
        session_.player().setFileName(Clip);
        player_->clearCalls();
        return *player_;
    }
    // Finds a widget by object name and gives null when there is none. It goes through window(),
    // so the first lookup also creates the window.
    QWidget *child(const char *name) { return window().findChild<QWidget *>(QString::fromLatin1(name)); }

    // The order of these members matters. services_ must exist before session_ is built on it, and
    // destruction runs in reverse, so window_ goes before the commands and the session it was
    // constructed with.
    OrlenaServices services_;
    OrlenaSession session_;
    CommandRegistry commands_;
    FakeMediaPlayer *player_ = nullptr;
    FakeToneControl *tone_ = nullptr;
    // Names of the commands that ran, in order.
    QStringList ran_;
    std::unique_ptr<VideoWindow> window_;
};

}  // namespace

TEST_F(VideoWindowTest, EachToolbarButtonRunsTheCommandItsRowNames)
{
    const QList<LabelButton *> &buttons = window().toolbarButtons();
    // Buttons and table rows are matched by index alone, so equal sizes are asserted before the
    // loops index both.
    ASSERT_EQ(buttons.size(), qsizetype(std::size(vt::Buttons)));
    QList<std::pair<LabelButton *, const vt::ToolButton *>> rows;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        rows.append({buttons[i], &vt::Buttons[i]});
    ASSERT_EQ(window().windowButtons().size(), qsizetype(std::size(vt::WindowButtonList)));
    for (qsizetype i = 0; i < window().windowButtons().size(); ++i)
        rows.append({window().windowButtons()[i], &vt::WindowButtonList[i]});

    for (const auto &[button, row] : rows) {
        SCOPED_TRACE(row->label);
        EXPECT_EQ(button->objectName(), QString::fromLatin1(row->label));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(row->tooltip));
        // isHidden() reflects an explicit hide, so it can be checked although this test never
        // shows the window; isVisible() would be false for every button here.
        EXPECT_EQ(button->isHidden(), !row->visible);
        ran_.clear();
        send(button, QEvent::MouseButtonPress);
        EXPECT_TRUE(ran_.isEmpty()) << "a tool bar button acts on release";
        send(button, QEvent::MouseButtonRelease);
        // The press left ran_ empty, so one name here means that the release ran the command
        // exactly once. A row without a command must leave the list empty.
        EXPECT_EQ(ran_, row->command ? QStringList{QString::fromLatin1(row->command)} : QStringList());
    }
    EXPECT_TRUE(child("Label16")->isHidden());
}

TEST_F(VideoWindowTest, OneOutlineShowsAtATimeAndTheMoveHandleMovesTheWindow)
{
    showWindow();
    LabelButton *play = window().toolbarButtons()[2];
    // The button is taken by its position in the table, so its name is checked first; a reordered
    // table then fails here and not in a later expectation.
    ASSERT_EQ(play->objectName(), QStringLiteral("Label5"));
    QWidget *handleOutline = child("Shape14");
    ASSERT_NE(handleOutline, nullptr);
    // Counts the visible outlines over the move handle, the tool bar buttons and the window
    // buttons. A result of 1 next to a visible outline proves that the previous one was put out.
    const auto shownOutlines = [&] {
        int n = handleOutline->isVisible() ? 1 : 0;
        for (const auto *b : window().toolbarButtons() + window().windowButtons())
            n += b->outline()->isVisible() ? 1 : 0;
        return n;
    };

    send(play, QEvent::MouseMove);
    EXPECT_TRUE(play->outline()->isVisible());
    EXPECT_EQ(shownOutlines(), 1);
    send(child("Picture4"), QEvent::MouseMove);
    EXPECT_TRUE(play->outline()->isVisible()) << "the strip between the buttons hides none";
    send(child("Picture6"), QEvent::MouseMove);
    EXPECT_TRUE(handleOutline->isVisible());
    EXPECT_EQ(shownOutlines(), 1);
    for (QWidget *video : {window().videoArea(), static_cast<QWidget *>(window().videoSurface())}) {
        // Lights an outline again before each pass, so that the count of 0 below is the work of
        // this video widget and not left over from the pass before.
        send(window().windowButtons()[0], QEvent::MouseMove);
        ASSERT_EQ(shownOutlines(), 1);
        send(video, QEvent::MouseMove);
        EXPECT_EQ(shownOutlines(), 0) << video->objectName().toStdString();
    }

    // The move handle moves the window.
    QWidget *handle = child("Picture6");
    EXPECT_EQ(handle->cursor().shape(), Qt::SizeAllCursor);
    // The press fixes the starting point, the move shifts the pointer by (30, 20) on the screen,
    // and the release repeats that offset so that it agrees with the last move.
    const QPoint start = window().pos();
    send(handle, QEvent::MouseButtonPress);
    send(handle, QEvent::MouseMove, {30, 20});
    send(handle, QEvent::MouseButtonRelease, {30, 20});
    EXPECT_TRUE(waitFor([&] { return window().pos() == start + QPoint(30, 20); }));
}

TEST_F(VideoWindowTest, LayoutKeepsTheLowerRowBetweenVideoAndStatusBar)
{
    showWindow();
    VideoWindow &w = window();
    // The last two sizes are very low, to try the layout where little or no height is left for the
    // video.
    const QSize sizes[] = {{573, 481}, {780, 580}, {500, 150}, {400, 10}};
    for (const QSize &requested : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(requested.width()).arg(requested.height()).toStdString());
        w.resize(requested);
        // expandedTo takes the larger value for width and height separately, so a request that is
        // too low but wide enough keeps its width.
        const QSize expected = requested.expandedTo(w.minimumSize());
        ASSERT_TRUE(waitFor([&] { return w.size() == expected; }));

        const QRect video = w.videoArea()->geometry();
        // The video starts 420 units down and gives up 1010 units of height in all, which leaves
        // 590 below it. The status bar takes 255 of those, so the lower row has about 335, give or
        // take the rounding in toPixels.
        EXPECT_EQ(video, QRect(0, w.toPixels(420), expected.width(), expected.height() - w.toPixels(1010)));
        EXPECT_EQ(w.videoSurface()->geometry(), QRect(QPoint(0, 0), video.size()));
        const QRect status = w.statusBar()->geometry();
        // Edges are computed as y plus height because QRect::bottom() is one less than that.
        EXPECT_EQ(status.y() + status.height(), expected.height());
        EXPECT_EQ(status.height(), w.toPixels(255));
        for (const char *name : {"ProgressBar1", "Slider1", "Picture3", "Slider2"}) {
            SCOPED_TRACE(name);
            const QRect r = child(name)->geometry();
            EXPECT_GT(r.width(), 0);
            EXPECT_GT(r.height(), 0);
            EXPECT_GE(r.y(), video.y() + video.height());
            EXPECT_LE(r.y() + r.height(), status.y());
        }
    }
}

TEST_F(VideoWindowTest, TheTickShowsTheDisplayWithoutSeekingAndTheUserSeeks)
{
    FakeMediaPlayer &player = playerWithClip();
    QSlider *seek = window().seekSlider();
    VideoDisplay &display = session_.videoDisplay();
    // The text and both pairs describe the same moment: 65 seconds of 120, or 01:05.
    display = {QStringLiteral("01:05"), 120, 65, 120, 65};
    session_.notifyChanged();
    EXPECT_EQ(window().timeLabel()->text(), QStringLiteral("01:05"));
    EXPECT_EQ(seek->maximum(), 120);
    EXPECT_EQ(seek->value(), 65);
    // Writing the slider from the display must not come back as a user move, or each tick would
    // seek the player to where it already is.
    EXPECT_TRUE(player.calls().isEmpty()) << player.calls().join(QLatin1Char(' ')).toStdString();

    const std::pair<const char *, std::function<void()>> userMoves[] = {
        {"arrow key", [&] { QTest::keyClick(seek, Qt::Key_Right); }},
        {"page key", [&] { QTest::keyClick(seek, Qt::Key_PageDown); }},
        {"click on the groove", [&] { seek->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
    };
    for (const auto &[what, move] : userMoves) {
        SCOPED_TRACE(what);
        const int before = seek->value();
        player.clearCalls();
        move();
        // The step sizes are left open: the test only requires that the slider moved, then expects
        // exactly one seek to the value it reached.
        ASSERT_NE(seek->value(), before);
        EXPECT_EQ(player.calls(), QStringList{QStringLiteral("setPosition(%1)").arg(seek->value())});
        EXPECT_EQ(player.position(), seek->value());
    }

    // A drag seeks once, on release; the tick leaves the held thumb alone meanwhile.
    player.clearCalls();
    // Holds the thumb as a mouse drag would. The tick's 90 must not displace the user's 30 while
    // it is held; the release then seeks to 30, and the next tick is free to show 90.
    seek->setSliderDown(true);
    seek->setSliderPosition(30);
    display.sliderValue = 90;
    session_.notifyChanged();
    EXPECT_EQ(seek->value(), 30);
    EXPECT_TRUE(player.calls().isEmpty());
    seek->setSliderDown(false);
    EXPECT_EQ(player.calls(), QStringList{QStringLiteral("setPosition(30)")});
    session_.notifyChanged();
    EXPECT_EQ(seek->value(), 90);
}

TEST_F(VideoWindowTest, ProgressBarShowsWholeSecondsAndEmptyForNoLength)
{
    const struct {
        double maximum, value;
        int shownMaximum, shownValue;
    } cases[] = {
        {0, 0, 1, 0}, {0.4, 0.2, 1, 0}, {-5, 3, 1, 0}, {59.6, 30.4, 60, 30}, {10, 25, 10, 10}, {7200, 3599.5, 7200, 3600},
    };
    QProgressBar *bar = window().progressBar();
    EXPECT_FALSE(bar->isTextVisible());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maximum);
        session_.videoDisplay().progressMaximum = c.maximum;
        session_.videoDisplay().progressValue = c.value;
        session_.notifyChanged();
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), c.shownMaximum) << "a maximum of 0 would be Qt's busy bar";
        EXPECT_EQ(bar->value(), c.shownValue);
    }
    // A user seek with no player loaded does nothing and loads no engine.
    QTest::keyClick(window().seekSlider(), Qt::Key_Right);
    EXPECT_FALSE(session_.hasPlayer());
}

TEST_F(VideoWindowTest, VolumeSliderFollowsTheSessionAndTheUserSetsTheLevel)
{
    QSlider *volume = window().volumeSlider();
    EXPECT_EQ(volume->maximum(), 885);
    session_.setVolumeSliderValue(500);
    EXPECT_EQ(volume->value(), 500);
    EXPECT_EQ(tone_, nullptr) << "following the knob sets no level of its own";

    // A key press counts as a user change, and this first one is what makes the session create the
    // tone control.
    QTest::keyClick(volume, Qt::Key_PageDown);
    ASSERT_NE(tone_, nullptr);
    EXPECT_NE(volume->value(), 500);
    EXPECT_EQ(tone_->level(), volume->value());
    volume->setSliderDown(true);
    volume->setSliderPosition(200);
    // Checked before the release: unlike the seek slider, this one acts while the thumb is still
    // held.
    EXPECT_EQ(tone_->level(), 200) << "the level follows a drag";
    volume->setSliderDown(false);
    // Neither the key press nor the drag is written back to the session, which still holds the 500
    // set above.
    EXPECT_EQ(session_.volumeSliderValue(), 500) << "the window remembers nothing else";
}

TEST_F(VideoWindowTest, PlayerMadeLaterIsFollowedAndItsFullScreenShowsOnlyTheVideo)
{
    showWindow();
    VideoWindow &w = window();
    EXPECT_FALSE(session_.hasPlayer()) << "the window loads no engine";
    FakeMediaPlayer &player = playerWithClip();
    // A plain red frame makes one pixel enough to prove that the picture arrived. The centre is
    // sampled because borders around a fitted frame would lie at the edges.
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::red);
    player.setFrame(frame);
    const QImage shown = w.videoSurface()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::red));

    const auto expectControlsVisible = [&](bool visible) {
        for (const char *name : {"Picture4", "ProgressBar1", "Slider1", "Picture3", "Slider2", "StatusBar1"})
            EXPECT_EQ(child(name)->isVisible(), visible) << name;
    };
    const struct {
        const char *what;
        bool maximizedBefore;
        std::function<void()> leave;
    } cases[] = {
        // Esc reaches leaveFullScreen through the program's key table (the keys test).
        {"leaving from a normal window", false, [&] { w.leaveFullScreen(); }},
        {"double-click from a maximized window", true, [&] { QTest::mouseDClick(w.videoSurface(), Qt::LeftButton); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.maximizedBefore) {
            // The maximized geometry has to settle before it is recorded below as the state to
            // return to.
            const QRect normal = w.geometry();
            w.showMaximized();
            ASSERT_TRUE(waitFor([&] { return w.geometry() != normal; }));
        }
        const QRect before = w.geometry();
        // The request goes to the player and not to the window, so this also proves that the
        // window follows a player made after it.
        player.setDisplaySize(MediaPlayer::FullScreen);
        EXPECT_TRUE(w.isVideoFullScreen());
        // The full screen flag can change before the new geometry arrives, so both are waited for
        // before the layout is checked.
        ASSERT_TRUE(waitFor([&] { return w.isFullScreen() && w.geometry() != before; }));
        EXPECT_EQ(w.videoArea()->geometry(), w.rect());
        expectControlsVisible(false);
        EXPECT_EQ(player.displaySize(), MediaPlayer::FullScreen) << "resizing to full screen keeps it";

        c.leave();
        EXPECT_FALSE(w.isVideoFullScreen());
        EXPECT_EQ(player.displaySize(), MediaPlayer::FitToControl);
        // Leaving must bring back the exact earlier geometry, and the next line the maximized
        // state too. The first case ends in a normal window, from which the second one starts.
        ASSERT_TRUE(waitFor([&] { return !w.isFullScreen() && w.geometry() == before; }));
        EXPECT_EQ(w.isMaximized(), c.maximizedBefore);
        expectControlsVisible(true);
        EXPECT_EQ(w.videoArea()->y(), w.toPixels(420));
    }
}

TEST_F(VideoWindowTest, WindowCommandsAndTheIgnoredCloseRequest)
{
    FakeMediaPlayer &player = playerWithClip();
    VideoWindow &w = window();
    w.showMinimized();
    EXPECT_TRUE(w.isMinimized()) << "the first show comes up minimized";
    EXPECT_TRUE(w.isVisible());
    w.maximizeOrRestore();
    EXPECT_TRUE(w.isMinimized()) << "maximize does nothing while minimized";
    EXPECT_FALSE(w.isMaximized());

    w.showNormal();
    // Drops the calls caused by showNormal(), so that the display size call expected below comes
    // from maximizing.
    player.clearCalls();
    w.maximizeOrRestore();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_TRUE(player.calls().contains(QStringLiteral("setDisplaySize(4)")));
    w.maximizeOrRestore();
    EXPECT_FALSE(w.isMaximized());
    EXPECT_FALSE(w.isMinimized());

    // No close command of its own: a window-manager close leaves window and player alone.
    player.clearCalls();
    // close() returns false when the widget ignores the close event.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(player.fileName(), Clip);
    EXPECT_TRUE(player.calls().isEmpty());

    w.minimizeWindow();
    EXPECT_TRUE(w.isMinimized());

    // The player was made before the window: its full screen is followed as well.
    player.setDisplaySize(MediaPlayer::FullScreen);
    EXPECT_TRUE(w.isVideoFullScreen());
    w.leaveFullScreen();
    EXPECT_FALSE(w.isVideoFullScreen());
    EXPECT_EQ(player.displaySize(), MediaPlayer::FitToControl);
}
