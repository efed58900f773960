// links: dvd_app korvel_fakes
// The DVD window's five lists on a navigator double: what each holds for a disc, what a click on
// an entry sends to the navigator, the disabled "empty" entries, and how the lists open and close.
#include "dvd/app/stream_lists.h"
#include "dvd/window/stream_list.h"
#include "framework/video/video_surface.h"
#include "tests/widget/dvd_harness.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

constexpr int ChapterZone = 6;
constexpr int TitleZone = 7;
constexpr int AngleZone = 18;
constexpr int AudioZone = 19;
constexpr int SubtitleZone = 20;

// List5 to List9, made on first use as the commands make them.
StreamList *listOf(DvdHarness &h, const char *name)
{
    const int kind = name[4] - '5';
    return h.app->streamLists().list(StreamLists::Kind(kind));
}

// A left click in the middle of entry `row`, as a person would make it.
void clickEntry(StreamList *list, int row)
{
    QListWidgetItem *item = list->item(row);
    ASSERT_NE(item, nullptr);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The disc the harness plays: titles of 3 and 2 chapters, three audio streams, two angles and
// the subtitle texts given.
void richDisc(FakeDvdNavigator &n)
{
    n.setTitles({3, 2}, {90, 30});
    n.setAudioStreamCount(3);
    n.setAngleCount(2);
    n.setSubtitleTexts({QStringLiteral("中文"), QStringLiteral("English")});
}

TEST(DvdStreamLists, ListsHoldWhatTheDiscOffers)
{
    struct Case {
        const char *what;
        std::function<void(FakeDvdNavigator &)> disc;
        bool titlePlaying;
        int zone;
        const char *list;
        QStringList entries;
        bool enabled;
    };
    const Case cases[] = {
        {"titles", richDisc, true, TitleZone, "List5", {"影片1", "影片2"}, true},
        {"audio", richDisc, true, AudioZone, "List8", {"音频控制1", "音频控制2", "音频控制3"}, true},
        {"angles", richDisc, true, AngleZone, "List9", {"视角选择1", "视角选择2"}, true},
        {"subtitles", richDisc, true, SubtitleZone, "List7", {"中文", "English"}, true},
        // In the disc's menu the engine reports no streams.
        {"no angle", richDisc, false, AngleZone, "List9", {"视角禁用"}, false},
        {"no audio", richDisc, false, AudioZone, "List8", {"音频禁用"}, false},
        {"no subtitle", richDisc, false, SubtitleZone, "List7", {"字幕禁用"}, false},
        {"no disc", [](FakeDvdNavigator &) {}, false, TitleZone, "List5", {"影片禁用"}, false},
        // Before any title was chosen the chapter list is empty.
        {"chapters first", richDisc, true, ChapterZone, "List6", {}, false},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.disc = c.disc;
        h.start();
        if (c.titlePlaying)
            h.playTitle(1);
        h.clickZone(c.zone);
        StreamList *list = listOf(h, c.list);
        ASSERT_NE(list, nullptr) << c.what;
        EXPECT_EQ(list->texts(), c.entries) << c.what;
        EXPECT_EQ(list->isEnabled(), c.enabled) << c.what;
        EXPECT_TRUE(list->isVisible()) << c.what;
        // Black with white text.
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::black)) << c.what;
        EXPECT_EQ(list->palette().color(QPalette::Text), QColor(Qt::white)) << c.what;
    }
}

TEST(DvdStreamLists, ChoosingAnEntrySendsItsNumberAndClosesTheList)
{
    struct Case {
        int zone;
        const char *list;
        int row;
        QStringList calls;
    };
    const Case cases[] = {
        {AudioZone, "List8", 1, {"setAudioStream 1"}},
        {AngleZone, "List9", 0, {"setAngleNumber 0"}},
        {SubtitleZone, "List7", 1, {"setSubtitleStream 1"}},
        // The engine takes only the first angle: the list still closes after the failed call.
        {AngleZone, "List9", 1, {"setAngleNumber 1"}},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.disc = richDisc;
        h.start();
        h.playTitle(1);
        h.clickZone(c.zone);
        StreamList *list = listOf(h, c.list);
        ASSERT_NE(list, nullptr);
        h.nav->clearCalls();
        clickEntry(list, c.row);
        EXPECT_EQ(h.nav->calls(), c.calls) << c.list << " row " << c.row;
        EXPECT_FALSE(list->isVisible()) << c.list;
    }
}

TEST(DvdStreamLists, SubtitleEntriesKeepTheirStreamNumbersPastAFailingText)
{
    DvdHarness h;
    h.disc = richDisc;
    h.start();
    h.playTitle(1);
    // Stream 1 gives no text: its entry is left out, and the entry after it still means stream 2.
    h.nav->setSubtitleTexts({QStringLiteral("中文"), QString(), QStringLiteral("日本語")});
    h.clickZone(SubtitleZone);
    StreamList *list = listOf(h, "List7");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->texts(), QStringList({"中文", "日本語"}));
    h.nav->clearCalls();
    clickEntry(list, 1);
    EXPECT_EQ(h.nav->calls(), QStringList{"setSubtitleStream 2"});
    EXPECT_EQ(h.nav->subtitleStream(), 2);
}

TEST(DvdStreamLists, ChoosingATitleReplacesTheTitleListWithItsChapters)
{
    DvdHarness h;
    h.disc = richDisc;
    h.start();
    h.window()->setReturnOverlayShown(true);
    h.clickZone(TitleZone);
    StreamList *titles = listOf(h, "List5");
    StreamList *chapters = listOf(h, "List6");
    ASSERT_TRUE(titles && chapters);
    EXPECT_FALSE(h.window()->returnOverlayShown()) << "the title list hides RETURN";
    // Over the right of the video area, as tall as the video.
    const QRect video = h.window()->video()->geometry();
    EXPECT_EQ(titles->geometry().top(), video.top());
    EXPECT_EQ(titles->geometry().height(), video.height());
    EXPECT_EQ(titles->geometry().left(), h.window()->toPixels(5010));
    EXPECT_EQ(titles->geometry().width(), h.window()->toPixels(1215));

    h.nav->clearCalls();
    clickEntry(titles, 1);
    EXPECT_EQ(h.nav->calls(), QStringList{"jumpToTitle 2"});
    EXPECT_FALSE(titles->isVisible());
    EXPECT_TRUE(chapters->isVisible());
    EXPECT_TRUE(chapters->isEnabled());
    EXPECT_EQ(chapters->texts(), (QStringList{"章节1", "章节2"}));
    EXPECT_EQ(chapters->geometry(), titles->geometry());

    h.window()->setReturnOverlayShown(true);
    h.nav->clearCalls();
    clickEntry(chapters, 1);
    EXPECT_EQ(h.nav->calls(), QStringList{"jumpToChapter 2"});
    EXPECT_FALSE(chapters->isVisible());
    EXPECT_FALSE(h.window()->returnOverlayShown());
}

TEST(DvdStreamLists, AChapterListHoldingOnlyItsDisabledEntryStaysDisabled)
{
    DvdHarness h;
    // Title 2 has no chapter the engine can tell.
    h.disc = [](FakeDvdNavigator &n) { n.setTitles({3, 0}); };
    h.start();
    h.clickZone(TitleZone);
    clickEntry(listOf(h, "List5"), 1);
    StreamList *chapters = listOf(h, "List6");
    EXPECT_EQ(chapters->texts(), QStringList{"章节禁用"});
    EXPECT_FALSE(chapters->isEnabled());
    // Closed, then opened again with the chapter command: still disabled, and a click on the
    // entry jumps nowhere.
    h.clickZone(ChapterZone);
    h.clickZone(ChapterZone);
    ASSERT_TRUE(chapters->isVisible());
    EXPECT_FALSE(chapters->isEnabled());
    h.nav->clearCalls();
    clickEntry(chapters, 0);
    EXPECT_TRUE(h.nav->calls().isEmpty()) << h.nav->calls().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(chapters->isVisible());
}

TEST(DvdStreamLists, TheSameCommandTogglesAndAnotherListClosesTheOpenOne)
{
    DvdHarness h;
    h.disc = richDisc;
    h.start();
    h.playTitle(1);
    StreamList *audio = listOf(h, "List8");
    StreamList *angles = listOf(h, "List9");
    h.clickZone(AudioZone);
    EXPECT_TRUE(audio->isVisible());
    // Refilled on the second press too: a stream that appeared meanwhile is listed as it closes.
    h.nav->setAudioStreamCount(4);
    h.clickZone(AudioZone);
    EXPECT_FALSE(audio->isVisible());
    EXPECT_EQ(audio->count(), 4);
    h.clickZone(AudioZone);
    h.clickZone(AngleZone);
    EXPECT_FALSE(audio->isVisible());
    EXPECT_TRUE(angles->isVisible());
}

TEST(DvdStreamLists, AListOpenedBeforeTheDiscWasReadFillsInWhenItIs)
{
    DvdHarness h;
    // The engine has not read the disc yet when the title list opens.
    h.disc = [](FakeDvdNavigator &) {};
    h.start();
    h.clickZone(TitleZone);
    StreamList *titles = listOf(h, "List5");
    ASSERT_EQ(titles->texts(), QStringList{"影片禁用"});
    ASSERT_FALSE(titles->isEnabled());

    h.nav->setTitles({3, 2});
    EXPECT_TRUE(titles->isVisible());
    EXPECT_EQ(titles->texts(), (QStringList{"影片1", "影片2"}));
    EXPECT_TRUE(titles->isEnabled());
    h.nav->clearCalls();
    clickEntry(titles, 1);
    EXPECT_EQ(h.nav->calls(), QStringList{"jumpToTitle 2"});

    // A closed list is left alone until it opens; an open one follows new streams.
    StreamList *audio = listOf(h, "List8");
    h.nav->setAudioStreamCount(2);
    EXPECT_EQ(audio->count(), 0);
    h.clickZone(AudioZone);
    EXPECT_EQ(audio->count(), 2);
    h.nav->setAudioStreamCount(3);
    EXPECT_EQ(audio->texts(), (QStringList{"音频控制1", "音频控制2", "音频控制3"}));
}

TEST(DvdStreamLists, EjectEmptiesAndHidesEveryList)
{
    DvdHarness h;
    h.disc = richDisc;
    h.start();
    h.playTitle(1);
    h.clickZone(TitleZone);
    clickEntry(listOf(h, "List5"), 0);
    h.clickZone(AudioZone);
    h.clickZone(15);  // 推出
    for (const char *name : {"List5", "List6", "List7", "List8", "List9"}) {
        StreamList *list = listOf(h, name);
        EXPECT_FALSE(list->isVisible()) << name;
        EXPECT_EQ(list->count(), 0) << name;
    }
}

TEST(DvdStreamLists, ListsStayInsideTheWindow)
{
    DvdHarness h;
    h.disc = richDisc;
    h.start();
    // A video area taller than the window (as a mode change may leave it) still gives a list
    // cut at the window's edge.
    h.window()->video()->setGeometry(0, 10, 2000, 2000);
    h.clickZone(TitleZone);
    StreamList *titles = listOf(h, "List5");
    const QRect inWindow(titles->mapTo(h.window(), QPoint(0, 0)), titles->size());
    EXPECT_EQ(inWindow.bottom(), h.window()->rect().bottom());
    EXPECT_EQ(titles->geometry().top(), 10);
    // A collapsed window cuts the list at its new bottom.
    h.window()->setHeightTwips(3000);
    h.clickZone(AudioZone);
    StreamList *audio = listOf(h, "List8");
    EXPECT_EQ(QRect(audio->mapTo(h.window(), QPoint(0, 0)), audio->size()).bottom(), h.window()->rect().bottom());
}

}  // namespace
