// links: korvel_fakes
// The fake keeps the navigator contract the windows rely on, and scripts failures for them.
#include "platform/fake/fake_dvd_navigator.h"
#include "tests/support/dvd_navigator_contract.h"

namespace korvel::test {
namespace {

// The fake loaded like the test disc: chapters 2 and 3, titles of 4 and 6 s.
struct FakeRig {
    // Gives the contract suite a navigator that is already playing, or null when playback did not
    // start.
    static std::unique_ptr<DvdNavigator> start()
    {
        auto nav = std::make_unique<FakeDvdNavigator>();
        nav->setTitles({2, 3}, {4, 6});
        nav->setAudioStreamCount(2);
        nav->setSubtitleTexts({QStringLiteral("English")});
        nav->setAngleCount(1);
        QImage frame(720, 480, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        nav->setFrame(frame);
        if (nav->startPlayback() != DvdError::Ok)
            return nullptr;
        return nav;
    }
    // Checks the condition once and never waits: whatever the contract awaits must already hold
    // when the fake's call returns.
    static bool await(const std::function<bool()> &condition) { return condition(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, DvdNavigatorContract, FakeRig);

// Each recorded entry is the method name followed by its argument as text, in call order. The
// setup call setTitles() leaves no entry, and a whole double such as 5.0 is written without a
// fraction.
TEST(FakeDvdNavigator, RecordsCallsWithTheirArguments)
{
    FakeDvdNavigator nav;
    nav.setTitles({2});
    nav.startPlayback();
    nav.jumpToTitle(1);
    nav.scanForward(5.0);
    nav.setVolumeLevel(-500);
    nav.jumpToTimeText(QStringLiteral("00:00:10"));
    EXPECT_EQ(nav.calls(), (QStringList{QStringLiteral("startPlayback"), QStringLiteral("jumpToTitle 1"),
                                        QStringLiteral("scanForward 5"), QStringLiteral("setVolumeLevel -500"),
                                        QStringLiteral("jumpToTimeText 00:00:10")}));
    EXPECT_EQ(nav.scanRate(), 5.0);
    // The time jump is acted on as well as recorded: the elapsed time reads back as the requested
    // text.
    EXPECT_EQ(nav.elapsedTimeText(), QStringLiteral("00:00:10"));
}

// A scripted failure is keyed by method name and makes that call return the given code without its
// effect.
TEST(FakeDvdNavigator, ScriptedFailuresChangeNothingUntilCleared)
{
    FakeDvdNavigator nav;
    nav.setTitles({2});
    const std::uint32_t codes[] = {DvdError::NoDecoder, DvdError::NoDisc};
    for (std::uint32_t code : codes) {
        // The second pass replaces the code set by the first under the same name.
        nav.setFailure(QStringLiteral("startPlayback"), code);
        EXPECT_EQ(nav.startPlayback(), code);
        EXPECT_FALSE(nav.playing());
    }
    // Setting Ok under the name clears the failure, so the same call now succeeds.
    nav.setFailure(QStringLiteral("startPlayback"), DvdError::Ok);
    EXPECT_EQ(nav.startPlayback(), DvdError::Ok);

    nav.setFailure(QStringLiteral("setZoomMode"), DvdError::Failed);
    EXPECT_EQ(nav.setZoomMode(1), DvdError::Failed);
    // The refused mode 1 was not stored; the zoom is still the initial 0.
    EXPECT_EQ(nav.zoomMode(), 0);
}

// Follows one trip into the disc menu and back, with the calls that are refused outside it.
TEST(FakeDvdNavigator, MenuTripKeepsTheTitleAndItsStreamsComeBack)
{
    FakeDvdNavigator nav;
    nav.setTitles({2, 3}, {4, 6});
    nav.setAudioStreamCount(2);
    nav.startPlayback();
    EXPECT_EQ(nav.leaveDiscMenu(), DvdError::Failed) << "no menu open";
    nav.jumpToTitle(2);
    EXPECT_EQ(nav.openDiscMenu(3), DvdError::Ok);
    // The menu hides the title's two audio streams, yet the length still reads 6 s, that of title
    // 2.
    EXPECT_EQ(nav.audioStreamCount(), 0);
    EXPECT_EQ(nav.titleLengthText(), QStringLiteral("00:00:06"));
    EXPECT_EQ(nav.menuButtonDown(), DvdError::Ok);
    EXPECT_EQ(nav.leaveDiscMenu(), DvdError::Ok);
    EXPECT_EQ(nav.audioStreamCount(), 2);
    // Button moves count only while the menu is open: the same call succeeded before
    // leaveDiscMenu().
    EXPECT_EQ(nav.menuButtonDown(), DvdError::Failed) << "no menu on screen";
}

TEST(FakeDvdNavigator, SnapshotNeedsAPicture)
{
    FakeDvdNavigator nav;
    // Without a frame the snapshot is refused; the later count of 1 shows that this attempt was
    // not counted.
    EXPECT_EQ(nav.saveSnapshot(), DvdError::Failed);
    QImage frame(16, 16, QImage::Format_RGB32);
    frame.fill(Qt::red);
    nav.setFrame(frame);
    EXPECT_EQ(nav.saveSnapshot(), DvdError::Ok);
    EXPECT_EQ(nav.snapshots(), 1);
    EXPECT_EQ(nav.currentFrame().pixel(0, 0), frame.pixel(0, 0));
}

}  // namespace
}  // namespace korvel::test
