// links: orlena_app korvel_fakes
// The panel's position display on test doubles: the position tick's texts and thumb for a file
// and for an audio CD, the display tick's scrolling title and animation, the volume knob and
// slider, and the seek bar.
#include "player/app/position_tick.h"
#include "player/panel/animation_box.h"
#include "player/panel/display_strip.h"
#include "player/panel/panel_face.h"
#include "player/panel/seek_bar.h"
#include "player/panel/volume_control.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

using namespace korvel;
using namespace korvel::test;

namespace {

// The same path serves as the key into the rig's media map, so a test gives the file its length
// with r.h.media[Song] before loading it.
const QString Song = QStringLiteral("/music/song.mp3");

// A media player whose engine can report any position, also one outside the media.
class ScriptedPlayer : public FakeMediaPlayer {
public:
    // Empty means the fake's own position is used. A value overrides it unchecked, which lets a
    // case report -1 s or 75 s of a 60 s file.
    std::optional<double> reported;
    double position() const override { return reported ? *reported : FakeMediaPlayer::position(); }
};

// Takes the rig's usual services and swaps just the player factory. The factory holds the rig by
// reference and reads its media map when it runs, so lengths must be entered before the player is
// made and the rig must outlive the services.
OrlenaServices scriptedServices(PlayerRig &r)
{
    OrlenaServices s = r.h.services();
    s.makeMediaPlayer = [&r] {
        auto p = std::make_unique<ScriptedPlayer>();
        for (auto it = r.h.media.cbegin(); it != r.h.media.cend(); ++it)
            p->addMedia(it.key(), it.value());
        // The raw pointer is noted before the unique_ptr goes to the caller, which then owns the
        // player. The tests reach the player through this pointer, and scripted() depends on it.
        r.h.player = p.get();
        return p;
    };
    return s;
}

ScriptedPlayer &scripted(PlayerRig &r)
{
    // The cast is unchecked, so it is valid only in a rig started with scriptedServices() and once
    // the factory has made the player.
    return static_cast<ScriptedPlayer &>(*r.h.player);
}

double twipsPerPixel(const QWidget *w)
{
    // An inch has 1440 twips, so at 96 dpi a pixel is 15 twips. Expected values here are in twips
    // and mouse points in pixels, hence the division by this factor wherever a test builds a
    // point.
    return 1440.0 / w->logicalDpiX();
}

// The value of the player's last "setPosition" call; NaN when there was none.
double lastSeek(const FakeMediaPlayer &player)
{
    // The fake logs calls as text, and walking the log backwards finds the latest seek first. For
    // "setPosition(50)" the prefix is cut off, then the closing bracket, and 50 is left to
    // convert.
    const QString prefix = QStringLiteral("setPosition(");
    for (auto it = player.calls().crbegin(); it != player.calls().crend(); ++it)
        if (it->startsWith(prefix))
            return it->mid(prefix.size()).chopped(1).toDouble();
    // NaN fails any EXPECT_NEAR, so a missing seek cannot pass for a seek to 0.
    return std::nan("");
}

}  // namespace

TEST(PositionTick, FileTimesThumbAndVideoDisplay)
{
    // The expected thumb is travel * position / length, held between 0 and the travel: 59 of 60 s
    // on the first skin's 4200 twips gives 4130, and 30 of 60 s on the second skin's 3075 gives
    // 1537.5. A length of 0 puts the thumb at 0. Halves round to the even second, so 75.5 and 76.5
    // both read 01:16, and minutes run past 59 without an hour field: 6000 s is 100:00.
    const struct {
        bool secondSkin;
        CdState cd;
        double position;
        double length;
        const char *elapsed;
        const char *total;
        double thumb;
    } cases[] = {
        {false, CdState::None, 0, 60, "00:00", "01:00", 0},
        {false, CdState::None, 59, 60, "00:59", "01:00", 4130},
        {false, CdState::None, 75.5, 100, "01:16", "01:40", 3171},
        {false, CdState::None, 76.5, 100, "01:16", "01:40", 3213},
        {false, CdState::None, 6000, 6000, "100:00", "100:00", 4200},
        {false, CdState::None, -1, 60, "00:-01", "01:00", 0},
        {false, CdState::None, 75, 60, "01:15", "01:00", 4200},
        {false, CdState::None, 30, 0, "00:30", "00:00", 0},
        {true, CdState::None, 30, 60, "00:30", "01:00", 1537.5},
        // A CD that is open but stopped (it ran to its end) leaves the display to the file.
        {false, CdState::Stopped, 75.5, 100, "01:16", "01:40", 3171},
    };
    for (const auto &c : cases) {
        // The name goes into each failure message, because the loop runs all cases through the
        // same expectations.
        const std::string name = std::to_string(c.position) + " s of " + std::to_string(c.length) + (c.secondSkin ? ", second skin" : "") +
                                 (c.cd == CdState::Stopped ? ", CD stopped" : "");
        PlayerRig r;
        if (c.secondSkin)
            r.useSecondSkin();
        if (c.cd != CdState::None)
            r.h.insertAudioCd(3);
        // Set before the start, since the scripted factory copies the media map into the player it
        // makes.
        r.h.media[Song] = c.length;
        ASSERT_NO_FATAL_FAILURE(r.start(scriptedServices(r)));
        r.putCd(c.cd);
        r.loadFile(Song);
        // Overridden after the load, when the player exists for scripted() to reach.
        scripted(r).reported = c.position;
        const PanelFace &face = r.panel()->face();

        r.app->positionTick().tick();
        const PanelState &st = r.state();
        EXPECT_EQ(st.TitleText, Song) << name;
        EXPECT_EQ(st.ElapsedText, QString::fromLatin1(c.elapsed)) << name;
        EXPECT_EQ(st.TotalText, QString::fromLatin1(c.total)) << name;
        EXPECT_NEAR(st.SeekThumbLeft, c.thumb, 0.01) << name;
        EXPECT_EQ(face.elapsedText->text(), QString::fromLatin1(c.elapsed)) << name;
        // A face may lack a total label. The panel state's total was already checked above, so
        // such a skin still has its text covered.
        if (face.totalText) {
            EXPECT_EQ(face.totalText->text(), QString::fromLatin1(c.total)) << name;
        }
        EXPECT_FALSE(r.h.player->inputEnabled()) << name;
        const VideoDisplay &video = r.session().videoDisplay();
        EXPECT_EQ(video.elapsedText, QString::fromLatin1(c.elapsed)) << name;
        EXPECT_DOUBLE_EQ(video.progressMaximum, c.length) << name;
        // The slider's maximum is a whole number while the progress maximum stays a double; the
        // lengths in the table are whole, so the cast loses nothing.
        EXPECT_EQ(video.sliderMaximum, static_cast<int>(c.length)) << name;
    }
}

TEST(PositionTick, NeverMakesThePlayerOrTheVideoWindow)
{
    PlayerRig r;
    ASSERT_NO_FATAL_FAILURE(r.start());
    // Stale values are planted so that the tick has to overwrite them. With fresh state, a tick
    // that did nothing could pass the checks below.
    r.state().TitleText = QStringLiteral("old");
    r.state().ElapsedText = QStringLiteral("03:00");
    r.state().SeekThumbLeft = 900;

    r.app->positionTick().tick();
    // The tick runs whether or not anything was played, so it must read the display values without
    // bringing the player or the video window into being.
    EXPECT_FALSE(r.session().hasPlayer());
    EXPECT_EQ(r.app->videoWindowIfLoaded(), nullptr);
    // A player never made holds no file, at 0 of 0.
    EXPECT_EQ(r.state().TitleText, QString());
    EXPECT_EQ(r.state().ElapsedText, QStringLiteral("00:00"));
    EXPECT_EQ(r.state().TotalText, QStringLiteral("00:00"));
    EXPECT_EQ(r.state().SeekThumbLeft, 0);
}

// At 7000 ms two whole tracks (6 s) have passed, which leaves 1 s in track 3. The test takes three
// ticks while playing, because the title and the thumb settle one tick later than the track number
// and time, and then one tick while paused.
TEST(PositionTick, AudioCdTrackTextsAndThumbThenAPauseFreezesThem)
{
    // Fourteen three-second tracks; the disc stands 1 s into track 3.
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "second skin" : "first skin");
        PlayerRig r;
        r.useSkin(second);
        r.h.insertAudioCd(14);
        // The file is not loaded until the disc is paused; its length is entered now so that it is
        // known by then.
        r.h.media[Song] = 100;
        ASSERT_NO_FATAL_FAILURE(r.start());
        r.putCd(CdState::Playing, 7000);
        // The seek thumb's travel in twips differs by skin, and the expected positions below scale
        // with it.
        const double travel = second ? 3075 : 4200;
        const PanelFace &face = r.panel()->face();
        PositionTick &tick = r.app->positionTick();

        // The title names the track the previous tick found (1 after "open").
        tick.tick();
        EXPECT_EQ(r.state().TitleText, QStringLiteral("Orlena Player CD Audio Track:1"));
        EXPECT_EQ(r.state().TrackNumber, QStringLiteral("3"));
        EXPECT_EQ(r.state().TrackTimeText, QStringLiteral("00:01"));
        EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, travel) << "7 s into a 3 s track: the thumb stops at the end";
        // On the second skin the track count keeps the text "00:00" and its label is hidden; the
        // first skin shows the number of tracks inserted.
        EXPECT_EQ(r.state().TrackCount, second ? QStringLiteral("00:00") : QStringLiteral("14"));
        EXPECT_EQ(face.trackCountText->isVisible(), !second);
        EXPECT_EQ(face.trackNumberText->text(), QStringLiteral("3"));
        EXPECT_EQ(face.trackTimeText->text(), QStringLiteral("00:01"));

        tick.tick();
        // The first tick found track 3, so the second one can name it in the title and measure the
        // thumb within that track.
        EXPECT_EQ(r.state().TitleText, QStringLiteral("Orlena Player CD Audio Track:3"));
        // At 1 s into the track the expected thumb is two thirds of the travel: 2800 twips on the
        // first skin, 2050 on the second. One second later it is at the full travel.
        EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, travel * 2 / 3);

        r.h.cd->advance(1000);
        tick.tick();
        EXPECT_EQ(r.state().TrackTimeText, QStringLiteral("00:02"));
        EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, travel);

        // Paused: every text and the thumb keep their values, also while a file plays.
        r.h.cd->command(QStringLiteral("pause"));
        // The file stands at 30 s of 100 s, values that differ from the disc's, so a tick that
        // fell through to the file would show in the comparison.
        r.loadFile(Song, 30);
        // Copied by value, because r.state() is the live object and a reference would compare it
        // with itself after the tick.
        const PanelState before = r.state();
        const VideoDisplay videoBefore = r.session().videoDisplay();
        tick.tick();
        const PanelState &after = r.state();
        EXPECT_EQ(after.TitleText, before.TitleText);
        EXPECT_EQ(after.TrackNumber, before.TrackNumber);
        EXPECT_EQ(after.TrackTimeText, before.TrackTimeText);
        EXPECT_EQ(after.ElapsedText, before.ElapsedText);
        EXPECT_EQ(after.TotalText, before.TotalText);
        EXPECT_EQ(after.SeekThumbLeft, before.SeekThumbLeft);
        EXPECT_EQ(r.session().videoDisplay().elapsedText, videoBefore.elapsedText);
        EXPECT_EQ(r.session().videoDisplay().sliderMaximum, videoBefore.sliderMaximum);
    }
}

// Follows one whole pass of the title: in from the right edge, out at the left, and the restart.
// The strip's drawn position and the panel's scroll position are checked separately because they
// differ on the tick that takes the title out.
TEST(DisplayTick, TheTitleScrollsOutToTheLeftAndEntersAgainAtTheRight)
{
    PlayerRig r;
    ASSERT_NO_FATAL_FAILURE(r.start());
    SkinPanel *panel = r.panel();
    DisplayStrip *strip = panel->displayStrip();
    const QString title = QStringLiteral("Hi");
    r.state().TitleText = title;
    // Widths are converted to twips because the scroll position is kept in twips.
    const double stripWidth = strip->width() * twipsPerPixel(strip);
    const double textWidth = strip->fontMetrics().horizontalAdvance(title) * twipsPerPixel(strip);
    ASSERT_DOUBLE_EQ(panel->scrollX(), stripWidth) << "the title starts at the strip's right edge";
    const int animBefore = panel->animCell();

    // 50 twips a tick; out once its right end is more than 200 twips past the left edge.
    const int out = static_cast<int>(std::floor((stripWidth + textWidth + 200) / 50)) + 1;
    for (int i = 1; i < out; ++i)
        panel->displayTick();
    // After out - 1 ticks the title is still on its way, and both positions agree.
    EXPECT_DOUBLE_EQ(panel->scrollX(), stripWidth - 50 * (out - 1));
    EXPECT_DOUBLE_EQ(strip->textLeft(), stripWidth - 50 * (out - 1));
    EXPECT_EQ(strip->text(), title);
    panel->displayTick();
    // On this tick the strip still draws the last step while the scroll position has already gone
    // back to the right edge. The next tick therefore draws the title one step in from there.
    EXPECT_DOUBLE_EQ(strip->textLeft(), stripWidth - 50 * out);
    EXPECT_DOUBLE_EQ(panel->scrollX(), stripWidth);
    panel->displayTick();
    EXPECT_DOUBLE_EQ(strip->textLeft(), stripWidth - 50);

    // The loop made out - 1 ticks and two more followed. The animation moves one cell a tick and
    // wraps after cell 5, regardless of the title's restart.
    const int ticks = out + 1;
    EXPECT_EQ(panel->animCell(), (animBefore + ticks) % 6);
    EXPECT_EQ(panel->animationBox()->cell(), panel->animCell());
}

// Both cases hold the title still, but they differ in the rest: with scrolling off the timer and
// the marks stay, while an empty title stops the display timer and clears the play and pause
// marks.
TEST(DisplayTick, ScrollOffOrAnEmptyTitleStopsTheTitleButNotTheAnimation)
{
    const struct {
        const char *name;
        const char *title;
        const char *scrollOn;
        bool timerAndMarksStay;
    } cases[] = {
        {"scrolling off", "Title", "0", true},
        {"empty title", "", "1", false},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        ASSERT_NO_FATAL_FAILURE(r.start());
        SkinPanel *panel = r.panel();
        r.state().TitleText = QString::fromLatin1(c.title);
        r.state().ScrollOn = QString::fromLatin1(c.scrollOn);
        // Marks and timer are switched on first, so that the empty title has something to clear
        // and the other case something to keep.
        r.session().setMark(OrlenaSession::PlayMark, true);
        r.session().setMark(OrlenaSession::PauseMark, true);
        r.session().displayTimer().start();
        const double x = panel->scrollX();
        const double left = panel->displayStrip()->textLeft();

        const int cellBefore = panel->animCell();
        // Six steps are a full round of the cells, so the wrap from 5 to 0 is covered from any
        // starting cell. The ticks are called directly and keep coming even when the timer has
        // been stopped.
        for (int step = 1; step <= 6; ++step) {
            const int expected = (cellBefore + step) % 6;
            panel->displayTick();
            EXPECT_EQ(panel->animCell(), expected) << c.name;
            EXPECT_EQ(panel->animationBox()->cell(), expected) << c.name;
        }
        EXPECT_DOUBLE_EQ(panel->scrollX(), x) << c.name;
        EXPECT_DOUBLE_EQ(panel->displayStrip()->textLeft(), left) << c.name;
        EXPECT_EQ(r.session().displayTimer().isActive(), c.timerAndMarksStay) << c.name;
        EXPECT_EQ(r.session().mark(OrlenaSession::PlayMark), c.timerAndMarksStay) << c.name;
        EXPECT_EQ(r.session().mark(OrlenaSession::PauseMark), c.timerAndMarksStay) << c.name;
    }
}

// The knob turns the pointer's height into a volume of -y and a tone level of 720 - y, not below
// 0: y = 600 gives -600 and 120. Level rows lie 45 twips apart counting up from 645, so 600 lights
// level 1 and 105 level 12.
TEST(VolumeKnob, LevelRowsLightTheStripsAndEveryRowSetsTheVolume)
{
    PlayerRig r;
    ASSERT_NO_FATAL_FAILURE(r.start());
    VolumeControl *knob = r.panel()->face().volume;
    ASSERT_TRUE(knob->isKnob());
    // No level is lit until the mouse first reaches a level row.
    EXPECT_EQ(knob->litLevel(), -1);
    const double k = twipsPerPixel(knob);

    // The order matters, since the rows form one drag and the lit level carries over: 644 keeps
    // the 12 that 105 lit, and 735 keeps the 1 from 600. An empty slider value leaves that row's
    // slider unchecked.
    const struct {
        double yTwips;
        int volume;
        int tone;
        std::optional<int> slider;
        int lit;
    } rows[] = {
        {645, -645, 75, 75, 0},
        {105, -105, 615, 615, 12},
        {644, -644, 76, 76, 12},  // not a level row: the strips stay
        {654, -654, 66, 66, 0},   // within the pixel row of 645
        {600, -600, 120, 120, 1},
        {735, -735, 0, std::nullopt, 1},  // below 720 the tone level stays at 0
    };
    bool first = true;
    for (const auto &row : rows) {
        const QPointF at(10, row.yTwips / k);
        sendMouse(knob, first ? QEvent::MouseButtonPress : QEvent::MouseMove, at);
        first = false;
        EXPECT_EQ(r.h.player->volume(), row.volume) << row.yTwips;
        EXPECT_EQ(r.h.tone->level(), row.tone) << row.yTwips;
        if (row.slider) {
            EXPECT_EQ(r.session().volumeSliderValue(), *row.slider) << row.yTwips;
        }
        EXPECT_EQ(knob->litLevel(), row.lit) << row.yTwips;
    }
    // Outside the knob, and after the drop, nothing changes.
    sendMouse(knob, QEvent::MouseMove, QPointF(10, knob->height() + 10));
    sendMouse(knob, QEvent::MouseButtonRelease, QPointF(10, knob->height() + 10));
    // Had the drag survived the release, this point would set the volume to -105 and light level
    // 12.
    sendMouse(knob, QEvent::MouseMove, QPointF(10, 105 / k));
    EXPECT_EQ(r.h.player->volume(), -735);
    EXPECT_EQ(knob->litLevel(), 1);
}

// Here the volume is x - 885 and the tone level is x, so 450 gives -435 and 450. The row at 900
// expects what the row before it left behind, which is why the rows run in order as one drag.
TEST(VolumeKnob, SecondSkinSliderSetsTheVolumeFromItsThumb)
{
    PlayerRig r;
    r.useSecondSkin();
    ASSERT_NO_FATAL_FAILURE(r.start());
    VolumeControl *slider = r.panel()->face().volume;
    ASSERT_FALSE(slider->isKnob());
    const double k = twipsPerPixel(slider);

    const struct {
        double xTwips;
        int volume;
        int tone;
        int sliderValue;
        double thumb;
    } rows[] = {
        {885, 0, 885, 885, 885},
        {900, 0, 885, 885, 885},  // past the thumb's travel: ignored
        {0, -885, 0, 0, 0},
        {450, -435, 450, 450, 450},
    };
    bool first = true;
    for (const auto &row : rows) {
        sendMouse(slider, first ? QEvent::MouseButtonPress : QEvent::MouseMove, QPointF(row.xTwips / k, 8));
        first = false;
        EXPECT_EQ(r.h.player->volume(), row.volume) << row.xTwips;
        EXPECT_EQ(r.h.tone->level(), row.tone) << row.xTwips;
        EXPECT_EQ(r.session().volumeSliderValue(), row.sliderValue) << row.xTwips;
        EXPECT_DOUBLE_EQ(slider->thumbLeft(), row.thumb) << row.xTwips;
    }
}

TEST(SeekBar, APressHoldsTheThumbAndTheReleaseSeeksWithinTheBar)
{
    // First skin: travel 4200 twips over a 100 s file.
    const struct {
        double pressTwips;
        double releaseTwips;
        double thumbWhileHeld;
        double seeksTo;
        double thumbAfter;
    } cases[] = {
        {2100, 2100, 2100, 50, 2100},
        {2100, 6000, 2100, 100, 4200},  // released past the end: the bar holds the mouse
        {2100, -450, 2100, 0, 0},       // or before its start
        {4350, 4350, 4200, 100, 4200},  // pressed past the thumb's travel
    };
    for (const auto &c : cases) {
        PlayerRig r;
        ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 0));
        SeekBar *bar = r.panel()->face().seekBar;
        const double k = twipsPerPixel(bar);
        // With the thumb at 0, the presses of the table land on the bar to the right of it and not
        // on the thumb, whose drag works differently.
        r.state().SeekThumbLeft = 0;

        sendMouse(bar, QEvent::MouseButtonPress, QPointF(c.pressTwips / k, 2));
        // "2" stands for a held thumb, which the position tick respects; the release puts back
        // "1".
        EXPECT_EQ(r.state().SeekFollow, QStringLiteral("2")) << c.pressTwips;
        EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, c.thumbWhileHeld) << c.pressTwips;
        // While the user holds it, the position tick leaves the thumb alone.
        r.app->positionTick().tick();
        // The file is at 0 s, so a tick that ignored the hold would pull the thumb to 0 here.
        EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, c.thumbWhileHeld) << c.pressTwips;

        sendMouse(bar, QEvent::MouseButtonRelease, QPointF(c.releaseTwips / k, 2));
        // The logged call shows that a seek was asked for; the player's position below shows that
        // it took effect.
        EXPECT_NEAR(lastSeek(*r.h.player), c.seeksTo, 0.001) << c.pressTwips << " to " << c.releaseTwips;
        EXPECT_NEAR(r.h.player->position(), c.seeksTo, 0.001) << c.pressTwips << " to " << c.releaseTwips;
        EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, c.thumbAfter) << c.pressTwips << " to " << c.releaseTwips;
        EXPECT_EQ(r.state().SeekFollow, QStringLiteral("1"));
    }
}

// A drag that begins on the thumb sends the player no call at all, not even on release, unlike a
// press on the bar beside it.
TEST(SeekBar, DraggingTheThumbMovesOnlyTheThumb)
{
    PlayerRig r;
    ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100, 50));
    SeekBar *bar = r.panel()->face().seekBar;
    const double k = twipsPerPixel(bar);
    r.app->positionTick().tick();
    // 50 s of 100 s is half of 4200. The thumb has to be in place before its rectangle is read for
    // the press.
    ASSERT_NEAR(r.state().SeekThumbLeft, 2100, 0.01);
    // Loading and starting the file logged calls of their own; clearing them lets the check below
    // demand an empty log.
    r.h.player->clearCalls();

    const QPointF onThumb = QRectF(bar->thumbRect()).center();
    sendMouse(bar, QEvent::MouseButtonPress, onThumb);
    sendMouse(bar, QEvent::MouseMove, QPointF(3000 / k, onThumb.y()));
    EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, 3000);
    sendMouse(bar, QEvent::MouseMove, QPointF(3000 / k, bar->height() + 20));  // off the bar
    EXPECT_DOUBLE_EQ(r.state().SeekThumbLeft, 3000);
    sendMouse(bar, QEvent::MouseButtonRelease, QPointF(3000 / k, onThumb.y()));
    EXPECT_TRUE(r.h.player->calls().isEmpty()) << r.h.player->calls().join(QLatin1Char(',')).toStdString();
    EXPECT_DOUBLE_EQ(r.h.player->position(), 50);
    EXPECT_EQ(r.state().SeekFollow, QStringLiteral("1"));

    // The next tick puts the thumb back at the playback position.
    r.app->positionTick().tick();
    EXPECT_NEAR(r.state().SeekThumbLeft, 2100, 0.01);
}
