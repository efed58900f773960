// links: dvd_app korvel_fakes
// velmo-dvd's bookmarks on a navigator double: what "添加书签" leaves in the store and the menu
// (only while a title plays), the rotation over the ten slots and the counter's forms, and
// choosing a bookmark bringing the navigator back to its title and time (its chapter when the
// time is refused).
#include "dvd/app/dvd_bookmarks.h"
#include "framework/settings/dvd_bookmark_record.h"
#include "tests/widget/dvd_harness.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

const QString Dvd = QStringLiteral("dvd");

QString stored(const SettingsStore &store, const char *section, int slot)
{
    return store.read(Dvd, QString::fromLatin1(section), bookmarkSlotKey(slot), QStringLiteral("absent"));
}

QString counter(const SettingsStore &store)
{
    return store.read(Dvd, QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("absent"));
}

BookmarkMenu &menu(DvdHarness &h)
{
    return h.app->bookmarks().holder().menu();
}

// The slots whose items show, in order.
QList<int> shownSlots(DvdHarness &h)
{
    QList<int> shown;
    for (int slot = 1; slot <= 10; ++slot)
        if (menu(h).item(slot)->isVisible())
            shown << slot;
    return shown;
}

// Title `title` plays, `seconds` into it, as the display shows after a tick.
void playAt(DvdHarness &h, int title, int seconds, int chapter = 1)
{
    h.playTitle(title);
    h.nav->jumpToChapter(chapter);
    h.nav->setElapsedMilliseconds(seconds * 1000LL);
    h.window()->displayTick();
    h.nav->clearCalls();
}

void add(DvdHarness &h)
{
    menu(h).addItem()->trigger();
}

void putSlot(SettingsStore &store, int slot, const char *time, const char *title, const char *chapter)
{
    const QString key = bookmarkSlotKey(slot);
    ASSERT_TRUE(store.writeGroup({{Dvd, QStringLiteral("dvdfm"), key, QString::fromUtf8(time)},
                                  {Dvd, QStringLiteral("dvdbt"), key, QString::fromLatin1(title)},
                                  {Dvd, QStringLiteral("dvdzj"), key, QString::fromLatin1(chapter)}}));
}

TEST(DvdBookmarks, MenuHolderOffersAddALineAndTenHiddenSlots)
{
    DvdHarness h;
    h.start();
    BookmarkMenu &m = menu(h);
    EXPECT_EQ(h.app->bookmarks().holder().objectName(), QStringLiteral("Form3"));
    EXPECT_FALSE(h.app->bookmarks().holder().isVisible());
    EXPECT_EQ(m.objectName(), QStringLiteral("zhuti"));
    QStringList names;
    for (QAction *a : m.actions())
        names << a->objectName();
    QStringList expected = {QStringLiteral("tian"), QStringLiteral("p")};
    for (int slot = 1; slot <= 10; ++slot)
        expected << QStringLiteral("zhuti%1").arg(slot);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(m.addItem()->text(), QStringLiteral("添加书签"));
    EXPECT_EQ(m.item(3)->text(), QStringLiteral("书签 - 3 :"));
    EXPECT_TRUE(shownSlots(h).isEmpty());

    // Zone 17 pops the menu up.
    h.clickZone(17);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.isVisible(); }, 5000));
    m.close();
}

TEST(DvdBookmarks, AddNeedsATitleReallyPlaying)
{
    struct Case {
        const char *what;
        std::function<void(DvdHarness &)> before;
        bool written;
    };
    const Case cases[] = {
        {"playing", [](DvdHarness &) {}, true},
        {"paused", [](DvdHarness &h) { h.clickZone(13); }, true},
        {"after stop", [](DvdHarness &h) { h.clickZone(14); }, false},
        {"after eject", [](DvdHarness &h) { h.clickZone(15); }, false},
        // The disc ended between two display ticks: the display still shows the title.
        {"navigator stopped", [](DvdHarness &h) { h.nav->stopPlayback(); }, false},
        {"in the disc menu before any title",
         [](DvdHarness &h) {
             h.nav->stopPlayback();
             h.nav->startPlayback();
             h.window()->clearTimes();
         },
         false},
        // Shown only when stored: a bookmark the settings could not keep would be gone next run.
        {"playing, but the settings folder cannot be made",
         [](DvdHarness &h) {
             QFile blocker(h.home.file(QStringLiteral("korvel")));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         false},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.start();
        playAt(h, 2, 41, 2);
        c.before(h);
        add(h);
        if (c.written) {
            EXPECT_EQ(stored(h.store, "dvdfm", 1), QStringLiteral("00:00:41")) << c.what;
            EXPECT_EQ(stored(h.store, "dvdbt", 1), QStringLiteral("2")) << c.what;
            EXPECT_EQ(stored(h.store, "dvdzj", 1), QStringLiteral("2")) << c.what;
            EXPECT_EQ(counter(h.store), QStringLiteral("1")) << c.what;
            EXPECT_EQ(shownSlots(h), QList<int>{1}) << c.what;
            EXPECT_EQ(menu(h).item(1)->text(), QStringLiteral("书签 - 1 :00:00:41")) << c.what;
        } else {
            EXPECT_FALSE(QFile::exists(h.store.path())) << c.what << ": nothing may be written";
            EXPECT_TRUE(shownSlots(h).isEmpty()) << c.what;
        }
    }
}

TEST(DvdBookmarks, ElevenAddsFillTheTenSlotsThenOverwriteTheFirst)
{
    DvdHarness h;
    h.start();
    playAt(h, 1, 0);
    for (int i = 1; i <= 11; ++i) {
        h.nav->setElapsedMilliseconds(i * 1000LL);
        add(h);
        EXPECT_EQ(counter(h.store), QString::number(i == 11 ? 1 : i)) << "add " << i;
    }
    EXPECT_EQ(stored(h.store, "dvdfm", 1), QStringLiteral("00:00:11"));
    EXPECT_EQ(stored(h.store, "dvdfm", 2), QStringLiteral("00:00:02"));
    EXPECT_EQ(stored(h.store, "dvdfm", 10), QStringLiteral("00:00:10"));
    EXPECT_EQ(menu(h).item(1)->text(), QStringLiteral("书签 - 1 :00:00:11"));
    EXPECT_EQ(shownSlots(h).size(), 10);

    // A later run shows the same items with the same captions.
    QStringList captions;
    for (int slot = 1; slot <= 10; ++slot)
        captions << menu(h).item(slot)->text();
    h.app.reset();
    h.start();
    EXPECT_EQ(shownSlots(h).size(), 10);
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(menu(h).item(slot)->text(), captions[slot - 1]) << "slot " << slot;
}

TEST(DvdBookmarks, CounterIsAStrictDecimalNumber)
{
    struct Case {
        const char *counter;
        int addsBefore;  // bookmarks added in this run before the counter was edited
        int slot;        // where the next one goes; 0: nowhere
    };
    const Case cases[] = {
        {"0", 0, 1},   {"9", 0, 10},  {"10", 0, 1},
        {"11", 0, 0},  {"-1", 0, 0},  {"99999999999999999999", 0, 0},
        // No number: the slot written last in this run counts (none yet: slot 1).
        {"3x", 0, 1},  {"3x", 2, 3},  {"+3", 0, 1},  {"", 1, 2},  {"x", 10, 1},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.start();
        playAt(h, 1, 20);
        for (int i = 0; i < c.addsBefore; ++i)
            add(h);
        ASSERT_TRUE(h.store.write(Dvd, QStringLiteral("shuqian"), QStringLiteral("qz"), QString::fromLatin1(c.counter)));
        const QList<int> shownBefore = shownSlots(h);
        h.nav->setElapsedMilliseconds(77'000);
        add(h);
        const std::string what = std::string("counter \"") + c.counter + "\" after " + std::to_string(c.addsBefore);
        if (c.slot == 0) {
            EXPECT_EQ(counter(h.store), QString::fromLatin1(c.counter)) << what;
            EXPECT_EQ(shownSlots(h), shownBefore) << what;
            for (int slot = 1; slot <= 10; ++slot)
                EXPECT_NE(stored(h.store, "dvdfm", slot), QStringLiteral("00:01:17")) << what << ", slot " << slot;
        } else {
            EXPECT_EQ(counter(h.store), QString::number(c.slot)) << what;
            EXPECT_EQ(stored(h.store, "dvdfm", c.slot), QStringLiteral("00:01:17")) << what;
            EXPECT_EQ(menu(h).item(c.slot)->text(), QStringLiteral("书签 - %1 :00:01:17").arg(c.slot)) << what;
        }
    }
}

TEST(DvdBookmarks, ChoosingABookmarkSeeksToItsTitleChapterAndTime)
{
    struct Case {
        const char *what;
        const char *title;
        int playingTitle;  // 0: the disc menu, right after start
        QStringList calls;
    };
    const Case cases[] = {
        {"from another title", "1", 2,
         {QStringLiteral("jumpToTitle 1"), QStringLiteral("jumpToTimeText 00:00:50")}},
        {"from the disc menu", "1", 0,
         {QStringLiteral("jumpToTitle 1"), QStringLiteral("jumpToTimeText 00:00:50")}},
        {"in its own title", "1", 1, {QStringLiteral("jumpToTimeText 00:00:50")}},
        // Written without the title: the time alone.
        {"no title stored", "0", 1, {QStringLiteral("jumpToTimeText 00:00:50")}},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        putSlot(h.store, 4, "00:00:50", c.title, "2");
        h.start();
        if (c.playingTitle > 0)
            playAt(h, c.playingTitle, 5);
        h.nav->clearCalls();
        ASSERT_TRUE(menu(h).item(4)->isVisible()) << c.what;
        menu(h).item(4)->trigger();
        EXPECT_EQ(h.nav->calls(), c.calls) << c.what;
        EXPECT_EQ(h.nav->elapsedTimeText(), QStringLiteral("00:00:50")) << c.what;
        EXPECT_FALSE(h.app->bookmarks().seekPending()) << c.what;
    }
}

TEST(DvdBookmarks, ATimeTheTitleRefusesFallsBackToTheChapter)
{
    DvdHarness h;
    putSlot(h.store, 1, "00:00:50", "1", "3");
    h.start();
    playAt(h, 1, 5);
    h.nav->setFailure(QStringLiteral("jumpToTimeText"), DvdError::Failed);
    menu(h).item(1)->trigger();
    EXPECT_EQ(h.nav->calls(), (QStringList{QStringLiteral("jumpToTimeText 00:00:50"), QStringLiteral("jumpToChapter 3")}));
    EXPECT_EQ(h.nav->displayNumberB(), 3);
    // The time is asked again while the seek lasts; the chapter only once.
    h.nav->setFailure(QStringLiteral("jumpToTimeText"), DvdError::Ok);
    h.nav->clearCalls();
    h.app->bookmarks().seekStep();
    EXPECT_EQ(h.nav->calls(), QStringList{QStringLiteral("jumpToTimeText 00:00:50")});
    EXPECT_EQ(h.nav->elapsedTimeText(), QStringLiteral("00:00:50"));
    EXPECT_FALSE(h.app->bookmarks().seekPending());
}

TEST(DvdBookmarks, SeekWaitsUntilTheTitleCanBeReached)
{
    DvdHarness h;
    putSlot(h.store, 1, "00:00:20", "2", "1");
    h.start();
    DvdBookmarks &b = h.app->bookmarks();
    h.nav->clearCalls();

    // Right after the start the disc does not take the title yet: the seek waits for it.
    h.nav->setFailure(QStringLiteral("jumpToTitle"), DvdError::Failed);
    menu(h).item(1)->trigger();
    EXPECT_TRUE(b.seekPending());
    EXPECT_TRUE(b.holder().seekTimer().isActive());
    b.seekStep();
    EXPECT_EQ(h.nav->calls(), (QStringList{QStringLiteral("jumpToTitle 2"), QStringLiteral("jumpToTitle 2")}));

    h.nav->setFailure(QStringLiteral("jumpToTitle"), DvdError::Ok);
    h.nav->clearCalls();
    b.seekStep();
    EXPECT_EQ(h.nav->calls(), (QStringList{QStringLiteral("jumpToTitle 2"), QStringLiteral("jumpToTimeText 00:00:20")}));
    EXPECT_EQ(h.nav->displayNumberA(), 2);
    EXPECT_EQ(h.nav->elapsedTimeText(), QStringLiteral("00:00:20"));
    EXPECT_FALSE(b.seekPending());
    EXPECT_FALSE(b.holder().seekTimer().isActive());

    // A title that never comes: the seek gives up and leaves playback where it is.
    playAt(h, 1, 7);
    h.nav->setFailure(QStringLiteral("jumpToTitle"), DvdError::Failed);
    menu(h).item(1)->trigger();
    for (int i = 0; i < DvdBookmarks::SeekAttempts && b.seekPending(); ++i)
        b.seekStep();
    EXPECT_FALSE(b.seekPending());
    EXPECT_FALSE(h.nav->calls().contains(QStringLiteral("jumpToTimeText 00:00:20")));
    EXPECT_EQ(h.nav->displayNumberA(), 1);
    EXPECT_EQ(h.nav->elapsedTimeText(), QStringLiteral("00:00:07"));
}

TEST(DvdBookmarks, AmpersandInAStoredTimeShowsAsItself)
{
    DvdHarness h;
    putSlot(h.store, 2, "00:&1:07 & more", "1", "1");
    h.start();
    QAction *item = menu(h).item(2);
    ASSERT_TRUE(item->isVisible());
    // The text a menu draws: a single "&" would be taken as the mark of a shortcut key.
    EXPECT_EQ(item->iconText(), QStringLiteral("书签 - 2 :00:&1:07 & more"));
    EXPECT_EQ(item->text(), QStringLiteral("书签 - 2 :00:&&1:07 && more"));
}

}  // namespace
