/*
 * Runs one set of checks against any DvdNavigator that a Rig supplies, so different engines are
 * held to the same results. Each test gets a fresh navigator from SetUp, usually brings a title on
 * screen with playTitle, then calls an action and looks at its DvdError code. What the engine
 * reaches later is polled through the Rig's await, while results that must hold on return are read
 * directly. Tests are typed on the Rig and must be both defined and registered here.
 */
#pragma once
// Behaviour every DvdNavigator shows with the test disc loaded (two titles of 2 and 3 chapters,
// two audio streams, one subtitle stream, one angle; see DvdFixture), run against the fake and
// libvlc.
//
// A test file instantiates the suite with a Rig type offering:
//   static std::unique_ptr<DvdNavigator> start();  // disc loaded, startPlayback done
//   static bool await(const std::function<bool()> &condition);  // the engine may lag
#include "framework/components/dvd_navigator.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace korvel::test {

// Tests derive from this template, so its members are dependent names and are reached through
// this->, while the Rig is visible to them as TypeParam.
template <typename Rig>
class DvdNavigatorContract : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use nav
        // without a null check.
        nav = Rig::start();
        ASSERT_TRUE(nav);
        ASSERT_TRUE(Rig::await([this] { return nav->titleCount() > 0; })) << "disc never opened";
    }

    // Streams are counted as the engine meets them, a moment after the title starts.
    bool playTitle(int title, int expectedChapter = 1)
    {
        // A refused jump returns false at once without waiting. After an accepted one all four
        // readings must hold in the same poll, so a title number that arrives before its streams
        // is not enough.
        return nav->jumpToTitle(title) == DvdError::Ok && Rig::await([&] {
            return nav->displayNumberA() == title && nav->displayNumberB() == expectedChapter
                && nav->audioStreamCount() == 2 && nav->subtitleStreamCount() == 1;
        });
    }

    std::unique_ptr<DvdNavigator> nav;
};

// This has to come before the first TYPED_TEST_P of the suite.
TYPED_TEST_SUITE_P(DvdNavigatorContract);

TYPED_TEST_P(DvdNavigatorContract, CountsTitlesAndChaptersFromOne)
{
    DvdNavigator &nav = *this->nav;
    EXPECT_EQ(nav.titleCount(), 2);
    // Numbers outside 1..2 are asked for as well: they count zero chapters.
    const struct { int title, chapters; } cases[] = {{1, 2}, {2, 3}, {0, 0}, {3, 0}, {-1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(nav.chapterCount(c.title), c.chapters) << "title " << c.title;
}

TYPED_TEST_P(DvdNavigatorContract, TitleAndChapterJumpsReachTheirNumbers)
{
    DvdNavigator &nav = *this->nav;
    ASSERT_TRUE(this->playTitle(2));
    // Title 2 has three chapters of 2 s, which makes 6 s.
    EXPECT_EQ(nav.titleLengthText(), QStringLiteral("00:00:06"));
    ASSERT_EQ(nav.jumpToChapter(3), DvdError::Ok);
    // The chapter number has to arrive before the next step, because nextChapter is judged from
    // chapter 3.
    EXPECT_TRUE(TypeParam::await([&] { return nav.displayNumberB() == 3; }));
    EXPECT_EQ(nav.nextChapter(), DvdError::Failed) << "no chapter after the last";
    ASSERT_EQ(nav.previousChapter(), DvdError::Ok);
    EXPECT_TRUE(TypeParam::await([&] { return nav.displayNumberB() == 2; }));

    for (int bad : {0, 3, -1})
        EXPECT_EQ(nav.jumpToTitle(bad), DvdError::Failed) << "title " << bad;
    // Title 2 is playing with chapters 1 to 3, so 0 and 4 are the nearest numbers on either side.
    for (int bad : {0, 4})
        EXPECT_EQ(nav.jumpToChapter(bad), DvdError::Failed) << "chapter " << bad;
    // The refused jumps must leave the playing title alone.
    EXPECT_EQ(nav.displayNumberA(), 2);
}

// Going back from chapter 1 succeeds and rewinds to its start, unlike nextChapter at the last
// chapter, which fails. Chapters last 2 s, so 1 s is still inside the first.
TYPED_TEST_P(DvdNavigatorContract, PreviousChapterInTheFirstStartsItAgain)
{
    DvdNavigator &nav = *this->nav;
    ASSERT_TRUE(this->playTitle(2));
    ASSERT_EQ(nav.jumpToTimeText(QStringLiteral("00:00:01")), DvdError::Ok);
    // Without this wait the clock could still read 00:00:00 from the start of the title, and the
    // check below would pass with no rewind at all.
    ASSERT_TRUE(TypeParam::await([&] { return nav.elapsedTimeText() == QStringLiteral("00:00:01"); }));
    ASSERT_EQ(nav.previousChapter(), DvdError::Ok);
    EXPECT_TRUE(TypeParam::await([&] {
        return nav.displayNumberA() == 2 && nav.displayNumberB() == 1
            && nav.elapsedTimeText() == QStringLiteral("00:00:00");
    })) << nav.displayNumberB() << " " << nav.elapsedTimeText().toStdString();
}

// Menu buttons act on a menu on screen; a title has none, so every move, the activation and
// leaving the menu fail there.
TYPED_TEST_P(DvdNavigatorContract, MenuButtonsWorkOnlyInAMenu)
{
    DvdNavigator &nav = *this->nav;
    ASSERT_TRUE(this->playTitle(1));
    // All six calls take no argument and return a code, so one table of member pointers covers
    // them.
    std::uint32_t (DvdNavigator::*const menuOnly[])() = {
        &DvdNavigator::menuButtonUp,    &DvdNavigator::menuButtonDown,     &DvdNavigator::menuButtonLeft,
        &DvdNavigator::menuButtonRight, &DvdNavigator::menuButtonActivate, &DvdNavigator::leaveDiscMenu};
    for (auto call : menuOnly)
        EXPECT_EQ((nav.*call)(), DvdError::Failed);

    ASSERT_EQ(nav.openDiscMenu(3), DvdError::Ok);
    // The engine reaches the menu a moment later.
    EXPECT_TRUE(TypeParam::await([&] { return nav.menuButtonDown() == DvdError::Ok; }));
    // Both buttons start at x 96, one above the other, yet left and right must return Ok too: the
    // code tells that a menu took the key, not that a button lies that way.
    for (auto button : {&DvdNavigator::menuButtonUp, &DvdNavigator::menuButtonLeft, &DvdNavigator::menuButtonRight})
        EXPECT_EQ((nav.*button)(), DvdError::Ok);
    EXPECT_EQ(nav.displayNumberA(), 1) << "the title the menu was called from";
    ASSERT_EQ(nav.leaveDiscMenu(), DvdError::Ok);
    // The title number already read 1 inside the menu, so it proves nothing alone; the two audio
    // streams show that the title is back.
    EXPECT_TRUE(TypeParam::await([&] { return nav.displayNumberA() == 1 && nav.audioStreamCount() == 2; }))
        << "back in the title";
}

TYPED_TEST_P(DvdNavigatorContract, StreamsOfThePlayingTitle)
{
    DvdNavigator &nav = *this->nav;
    ASSERT_TRUE(this->playTitle(1));
    EXPECT_EQ(nav.audioStreamCount(), 2);
    EXPECT_EQ(nav.subtitleStreamCount(), 1);
    EXPECT_EQ(nav.angleCount(), 1);
    QString text;
    EXPECT_TRUE(nav.subtitleStreamText(0, &text));
    EXPECT_FALSE(text.isEmpty());
    // text still holds the name of stream 0 here, so finding it empty afterwards shows that a
    // failed lookup clears it.
    EXPECT_FALSE(nav.subtitleStreamText(1, &text));
    EXPECT_TRUE(text.isEmpty());

    // Indexes count from zero, unlike titles and chapters: with two audio streams 0 and 1 are
    // accepted and 2 is the first refused.
    const struct { std::uint32_t (DvdNavigator::*select)(int); int index; std::uint32_t result; } cases[] = {
        {&DvdNavigator::setAudioStream, 1, DvdError::Ok},
        {&DvdNavigator::setAudioStream, 0, DvdError::Ok},
        {&DvdNavigator::setAudioStream, 2, DvdError::Failed},
        {&DvdNavigator::setSubtitleStream, 0, DvdError::Ok},
        {&DvdNavigator::setSubtitleStream, 1, DvdError::Failed},
        {&DvdNavigator::setAngleNumber, 0, DvdError::Ok},
        {&DvdNavigator::setAngleNumber, 1, DvdError::Failed},  // a one-angle title has no angle 2
        {&DvdNavigator::setAudioStream, -1, DvdError::Failed},
    };
    for (const auto &c : cases)
        EXPECT_EQ((nav.*c.select)(c.index), c.result) << "index " << c.index;
}

TYPED_TEST_P(DvdNavigatorContract, TimeTextsReadLikeAClockAndJumpsAcceptThem)
{
    DvdNavigator &nav = *this->nav;
    ASSERT_TRUE(this->playTitle(2));
    // One second beyond the 6 s of title 2; the jump is refused, not cut to the end.
    EXPECT_EQ(nav.jumpToTimeText(QStringLiteral("00:00:07")), DvdError::Failed) << "past the end";
    EXPECT_EQ(nav.jumpToTimeText(QStringLiteral("soon")), DvdError::Failed);
    ASSERT_EQ(nav.jumpToTimeText(QStringLiteral("00:00:04")), DvdError::Ok);
    // Texts of fixed width with leading zeros sort like the times they show, so a string
    // comparison works. The bound is 3 s for a jump to 4 s, which leaves room for an engine that
    // lands a little early.
    EXPECT_TRUE(TypeParam::await([&] { return nav.elapsedTimeText() >= QStringLiteral("00:00:03"); }))
        << nav.elapsedTimeText().toStdString();
    const QString elapsed = nav.elapsedTimeText();
    // Eight characters with colons at positions 2 and 5 give the form 00:00:00.
    EXPECT_EQ(elapsed.size(), 8);
    EXPECT_EQ(elapsed.mid(2, 1) + elapsed.mid(5, 1), QStringLiteral("::"));
}

TYPED_TEST_P(DvdNavigatorContract, StopUnloadsTheTitle)
{
    DvdNavigator &nav = *this->nav;
    ASSERT_TRUE(this->playTitle(1));
    // A length other than zero before the stop gives the zero after it a meaning.
    EXPECT_NE(nav.titleLengthText(), QStringLiteral("00:00:00"));
    ASSERT_EQ(nav.stopPlayback(), DvdError::Ok);
    // No await from here on: once stopPlayback has returned, the readings must already be empty.
    EXPECT_EQ(nav.titleLengthText(), QStringLiteral("00:00:00"));
    EXPECT_EQ(nav.elapsedTimeText(), QStringLiteral("00:00:00"));
    EXPECT_EQ(nav.displayNumberA(), 0);
    EXPECT_EQ(nav.displayNumberB(), 0);
    EXPECT_EQ(nav.angleCount(), 0);
    EXPECT_EQ(nav.setAngleNumber(0), DvdError::Failed) << "no title, no angle";
    EXPECT_EQ(nav.jumpToChapter(1), DvdError::Failed);
}

TYPED_TEST_P(DvdNavigatorContract, VolumeStaysBetweenLoudestAndSilent)
{
    DvdNavigator &nav = *this->nav;
    // The order matters, as each reading depends on the steps before. 500 is refused and leaves
    // the 0 set just before it, while -10180 is accepted but held at the lower limit, -10000.
    const struct { int set; std::uint32_t result; int reads; } steps[] = {
        {-500, DvdError::Ok, -500},     {0, DvdError::Ok, 0},
        {500, DvdError::Failed, 0},     {-9680, DvdError::Ok, -9680},
        {-10180, DvdError::Ok, -10000}, {-2520, DvdError::Ok, -2520},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(nav.setVolumeLevel(s.set), s.result) << s.set;
        EXPECT_EQ(nav.volumeLevel(), s.reads) << s.set;
    }
}

TYPED_TEST_P(DvdNavigatorContract, ZoomModeIsKeptAndAnnounced)
{
    DvdNavigator &nav = *this->nav;
    QSignalSpy spy(&nav, &DvdNavigator::zoomModeChanged);
    EXPECT_EQ(nav.zoomMode(), 0);
    EXPECT_EQ(nav.setZoomMode(1), DvdError::Ok);
    EXPECT_EQ(nav.setZoomMode(3), DvdError::Failed);
    EXPECT_EQ(nav.zoomMode(), 1);
    EXPECT_EQ(nav.setZoomMode(2), DvdError::Ok);
    // Three modes were set but 3 was refused, so two signals are due, the second carrying mode 2.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 2);
}

// The picture given is the one the mode shows: zoom in the enlarged centre, zoom out after it the
// whole picture exactly as before.
TYPED_TEST_P(DvdNavigatorContract, ZoomOutAfterZoomInGivesTheWholePictureBack)
{
    DvdNavigator &nav = *this->nav;
    // A null frame has no size to compare with, so the first picture must be there before it is
    // measured.
    ASSERT_TRUE(TypeParam::await([&] { return !nav.currentFrame().isNull(); }));
    const QSize whole = nav.currentFrame().size();
    // Two thirds of each side: a 720 × 480 frame gives 480 × 320.
    const QSize centre(whole.width() * 2 / 3, whole.height() * 2 / 3);
    // Mode 1 comes before both 2 and 0, so each of these has to undo a zoom and cannot pass on an
    // untouched picture.
    const struct { int mode; QSize size; } steps[] = {{1, centre}, {2, whole}, {1, centre}, {0, whole}};
    for (const auto &s : steps) {
        ASSERT_EQ(nav.setZoomMode(s.mode), DvdError::Ok);
        EXPECT_TRUE(TypeParam::await([&] { return nav.currentFrame().size() == s.size; }))
            << "mode " << s.mode << ": " << nav.currentFrame().width() << "x" << nav.currentFrame().height();
    }
}

// A test missing from this list makes GoogleTest report an error, so add each new TYPED_TEST_P
// here too.
REGISTER_TYPED_TEST_SUITE_P(DvdNavigatorContract, CountsTitlesAndChaptersFromOne,
                            TitleAndChapterJumpsReachTheirNumbers, StreamsOfThePlayingTitle,
                            TimeTextsReadLikeAClockAndJumpsAcceptThem, StopUnloadsTheTitle,
                            VolumeStaysBetweenLoudestAndSilent, ZoomModeIsKeptAndAnnounced,
                            PreviousChapterInTheFirstStartsItAgain, MenuButtonsWorkOnlyInAMenu,
                            ZoomOutAfterZoomInGivesTheWholePictureBack);

}  // namespace korvel::test
