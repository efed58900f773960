// links: korvel_vlc korvel_fakes
// The media player contract, run against the real libvlc player and the test double alike, so
// window tests written against the double hold for the real thing.
#include "platform/fake/fake_media_player.h"
#include "platform/vlc/vlc_media_player.h"
#include "tests/support/media_clock.h"
#include "tests/support/media_fixtures.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace korvel {
namespace {

// The real player: real time passes, the clip is the 2 s MPEG-1 fixture.
struct VlcHarness {
    // Tells playPast() whether it must move time itself, and GetName() which suffix the test name
    // gets.
    static constexpr bool kReal = true;
    std::unique_ptr<MediaPlayer> make()
    {
        // Put in the environment before the player is constructed, so it is already set when the
        // constructor runs. The tests need no audible sound.
        qputenv("KORVEL_VLC_AOUT", "dummy");
        return std::make_unique<VlcMediaPlayer>();
    }
    // Time is told by a second player playing a clip, not by the wall clock: a loaded machine
    // slows both players alike.
    static void pass(MediaPlayer &, double seconds)
    {
        // A new clock for each call: any time start() takes comes on top of `seconds`, so the
        // player under test may have moved further than asked. A failed ASSERT returns from pass()
        // alone; the test that called it is marked failed but goes on.
        test::MediaClock clock;
        ASSERT_TRUE(clock.start());
        ASSERT_TRUE(clock.pass(seconds));
    }
    // qWaitFor keeps the event loop running while it polls, so queued signals arrive during the
    // wait. After 10 s without success it gives false.
    static bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }
};

// The double: time moves when told, media exists when scripted.
struct FakeHarness {
    static constexpr bool kReal = false;
    std::unique_ptr<MediaPlayer> make()
    {
        auto player = std::make_unique<FakeMediaPlayer>();
        // Scripted under the same path that SetUp() stores in `clip`, with the real fixture's
        // length, so one test body fits both players. The paths of the refusal test are left
        // unscripted.
        player->addMedia(test::mediaFixtures().mpeg, 2.0);
        return player;
    }
    static void pass(MediaPlayer &player, double seconds)
    {
        // The cast is unchecked: it holds because the fixture takes its player from this harness's
        // own make().
        static_cast<FakeMediaPlayer &>(player).advance(seconds);
        // Runs whatever is waiting in the event loop now, because this harness's waitUntil()
        // checks once and processes nothing.
        QCoreApplication::processEvents();
    }
    static bool waitUntil(const std::function<bool()> &condition)
    {
        // Time only moves through pass(): the condition must already hold.
        return condition();
    }
};

// GoogleTest builds a new fixture for each test and each harness, so no player state carries over.
// The base class depends on the template parameter, which is why the test bodies reach members
// through `this->`.
template <class Harness>
class MediaPlayerContract : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked before make(), since the fake harness needs the fixture path. A fatal failure in
        // SetUp() keeps the test body from running.
        ASSERT_TRUE(test::mediaFixtures().ok) << "ffmpeg could not make the media fixtures";
        player = harness.make();
        clip = test::mediaFixtures().mpeg;
    }
    // Play until the position passes `seconds` (real time or scripted).
    bool playPast(double seconds)
    {
        // The double moves on by this amount from where it stands, not to it. After playPast(0.3)
        // it is at 0.4; a later playPast(0.6) adds 0.7 and reaches 1.1, still inside the 2 s clip.
        // The extra 0.1 is there because the comparison below is strict.
        if (!Harness::kReal)
            Harness::pass(*player, seconds + 0.1);
        return Harness::waitUntil([&] { return player->position() > seconds; });
    }

    Harness harness;
    // Declared after the harness, so it is destroyed before it.
    std::unique_ptr<MediaPlayer> player;
    QString clip;
};

using Implementations = ::testing::Types<VlcHarness, FakeHarness>;
class ImplementationNames {
public:
    // GoogleTest calls this for each type and appends the result to the suite name, as in
    // MediaPlayerContract/Vlc.
    template <class T>
    static std::string GetName(int) { return T::kReal ? "Vlc" : "Fake"; }
};
TYPED_TEST_SUITE(MediaPlayerContract, Implementations, ImplementationNames);

TYPED_TEST(MediaPlayerContract, OpensAndStartsWithoutAPlayCall)
{
    ASSERT_TRUE(this->player->setFileName(this->clip));
    EXPECT_EQ(this->player->fileName(), this->clip);
    EXPECT_TRUE(this->playPast(0.3));
    // The length may become known later than the first position, so it is waited for before its
    // value is compared.
    EXPECT_TRUE(TypeParam::waitUntil([&] { return this->player->length() > 0; }));
    EXPECT_NEAR(this->player->length(), 2.0, 0.3);
}

TYPED_TEST(MediaPlayerContract, RefusedPathsReadEmptyAndCloseWhatPlayed)
{
    const auto &media = test::mediaFixtures();
    const QString refused[] = {
        media.mpeg + ".missing",        // does not exist
        QDir(media.vcdRoot).path(),     // a folder
        media.empty,                    // nothing to read
    };
    for (const QString &path : refused) {
        SCOPED_TRACE(path.toStdString());
        // Reopened for each path, so there is a playing clip to close; otherwise the empty
        // readings below would hold without the refusal doing anything.
        ASSERT_TRUE(this->player->setFileName(this->clip));
        EXPECT_FALSE(this->player->setFileName(path));
        EXPECT_EQ(this->player->fileName(), QString());
        EXPECT_EQ(this->player->length(), 0.0);
        EXPECT_EQ(this->player->position(), 0.0);
        EXPECT_FALSE(this->player->play());
    }
}

TYPED_TEST(MediaPlayerContract, EmptyNameCloses)
{
    ASSERT_TRUE(this->player->setFileName(this->clip));
    ASSERT_TRUE(this->playPast(0.2));
    // An empty name succeeds, unlike a refused path, though both leave nothing open.
    EXPECT_TRUE(this->player->setFileName(QString()));
    EXPECT_EQ(this->player->fileName(), QString());
    EXPECT_TRUE(this->player->currentFrame().isNull());
    EXPECT_FALSE(this->player->setPosition(1.0));
}

TYPED_TEST(MediaPlayerContract, EndIsRaisedOncePerEndAndPlayStartsTheMediaAgain)
{
    // Attached before the file opens, so that no end can be missed.
    QSignalSpy ends(this->player.get(), &MediaPlayer::endOfMedia);
    ASSERT_TRUE(this->player->setFileName(this->clip));
    TypeParam::pass(*this->player, 2.5);
    // Waits for at least one end, then lets more time pass before the exact count, so a repeated
    // signal would show up.
    ASSERT_TRUE(TypeParam::waitUntil([&] { return ends.count() >= 1; }));
    TypeParam::pass(*this->player, 0.5);  // nothing more arrives for the same end
    EXPECT_EQ(ends.count(), 1);

    // What the video window does at the end: play again, the same media from its start.
    EXPECT_TRUE(this->player->play());
    EXPECT_EQ(this->player->fileName(), this->clip);
    TypeParam::pass(*this->player, 0.3);
    EXPECT_TRUE(TypeParam::waitUntil([&] {
        const double at = this->player->position();
        // The upper bound tells a restart from a player still standing at its 2 s end; the room
        // above 0.3 allows for real time running over.
        return at > 0.0 && at < 1.5;
    })) << this->player->position();
    TypeParam::pass(*this->player, 2.5);
    ASSERT_TRUE(TypeParam::waitUntil([&] { return ends.count() >= 2; }));
    TypeParam::pass(*this->player, 0.3);
    EXPECT_EQ(ends.count(), 2);
}

TYPED_TEST(MediaPlayerContract, PositionWrittenRightAfterOpeningIsApplied)
{
    ASSERT_TRUE(this->player->setFileName(this->clip));
    ASSERT_TRUE(this->player->setPosition(1.2));  // libvlc is still opening here
    TypeParam::pass(*this->player, 0.1);
    EXPECT_TRUE(TypeParam::waitUntil([&] { return this->player->position() >= 1.2; }));
}

TYPED_TEST(MediaPlayerContract, PauseHoldsThePositionAndPlayResumes)
{
    ASSERT_TRUE(this->player->setFileName(this->clip));
    ASSERT_TRUE(this->playPast(0.3));
    EXPECT_TRUE(this->player->pause());
    // Lets the real player settle, as a pause need not take hold at once. Only then is the
    // position read; without a pause, the next 0.5 s would far exceed the 0.05 tolerance.
    TypeParam::pass(*this->player, 0.3);
    const double held = this->player->position();
    TypeParam::pass(*this->player, 0.5);
    EXPECT_NEAR(this->player->position(), held, 0.05);
    EXPECT_TRUE(this->player->play());
    EXPECT_TRUE(this->playPast(held + 0.2));
}

TYPED_TEST(MediaPlayerContract, StopRewindsKeepsTheFileAndPlayStartsAgain)
{
    ASSERT_TRUE(this->player->setFileName(this->clip));
    ASSERT_TRUE(this->playPast(0.5));
    EXPECT_TRUE(this->player->stop());
    // Read at once, without waiting: the rewind must be visible as soon as stop() returns.
    EXPECT_EQ(this->player->position(), 0.0);
    EXPECT_EQ(this->player->fileName(), this->clip);
    EXPECT_TRUE(this->player->play());
    EXPECT_TRUE(this->playPast(0.2));
}

TYPED_TEST(MediaPlayerContract, StopThenPositionStartsTheNextPlayThere)
{
    // The capture wall's stop: stop, then position 1.0, then play.
    ASSERT_TRUE(this->player->setFileName(this->clip));
    ASSERT_TRUE(this->playPast(0.2));
    EXPECT_TRUE(this->player->stop());
    // Accepted while stopped because the file is still open; after closing, the same call is
    // refused.
    EXPECT_TRUE(this->player->setPosition(1.0));
    EXPECT_TRUE(this->player->play());
    TypeParam::pass(*this->player, 0.1);
    EXPECT_TRUE(TypeParam::waitUntil([&] { return this->player->position() >= 1.0; }));
}

TYPED_TEST(MediaPlayerContract, SettingsReadBackAndBadValuesAreRefused)
{
    MediaPlayer &p = *this->player;
    ASSERT_TRUE(p.setFileName(this->clip));
    struct Case {
        const char *what;
        std::function<bool()> set;
        bool accepted;
        std::function<bool()> holds;
    };
    // The rows share one player and their order matters: a refused row expects the value left by
    // an accepted row before it. Rate 0 must leave 0.5, balance 10001 must leave -9640 and display
    // 7 must leave 4.
    const Case cases[] = {
        {"rate 2.0", [&] { return p.setRate(2.0); }, true, [&] { return p.rate() == 2.0; }},
        {"rate 0.5", [&] { return p.setRate(0.5); }, true, [&] { return p.rate() == 0.5; }},
        {"rate 0 refused", [&] { return p.setRate(0.0); }, false, [&] { return p.rate() == 0.5; }},
        {"volume -885", [&] { return p.setVolume(-885); }, true, [&] { return p.volume() == -885; }},
        {"volume 0", [&] { return p.setVolume(0); }, true, [&] { return p.volume() == 0; }},
        {"balance 9640", [&] { return p.setBalance(9640); }, true, [&] { return p.balance() == 9640; }},
        {"balance -9640", [&] { return p.setBalance(-9640); }, true, [&] { return p.balance() == -9640; }},
        {"balance out of range", [&] { return p.setBalance(10001); }, false, [&] { return p.balance() == -9640; }},
        {"balance 0", [&] { return p.setBalance(0); }, true, [&] { return p.balance() == 0; }},
        {"mute on", [&] { return p.setMute(true); }, true, [&] { return p.mute(); }},
        {"mute off", [&] { return p.setMute(false); }, true, [&] { return !p.mute(); }},
        {"display 3", [&] { return p.setDisplaySize(3); }, true, [&] { return p.displaySize() == 3; }},
        {"display 4", [&] { return p.setDisplaySize(4); }, true, [&] { return p.displaySize() == 4; }},
        {"display 7 refused", [&] { return p.setDisplaySize(7); }, false, [&] { return p.displaySize() == 4; }},
        {"input off", [&] { return p.setInputEnabled(false); }, true, [&] { return !p.inputEnabled(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.set(), c.accepted);
        EXPECT_TRUE(c.holds());
    }
}

TYPED_TEST(MediaPlayerContract, FullScreenIsAskedEveryTimeFitOnlyOnChange)
{
    QSignalSpy sizes(this->player.get(), &MediaPlayer::displaySizeChanged);
    // No file is open here. The second 3 is signalled again but the second 4 is not, so five calls
    // give four signals: 3, 3, 4, 3.
    for (int size : {3, 3, 4, 4, 3})
        this->player->setDisplaySize(size);
    // Fatal, because the lines below index the four recorded signals.
    ASSERT_EQ(sizes.count(), 4);
    EXPECT_EQ(sizes[0][0].toInt(), 3);
    EXPECT_EQ(sizes[1][0].toInt(), 3);
    EXPECT_EQ(sizes[2][0].toInt(), 4);
    EXPECT_EQ(sizes[3][0].toInt(), 3);
}

}  // namespace
}  // namespace korvel
