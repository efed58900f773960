// links: orlena_app korvel_fakes
// Bookmarks on test doubles, chosen from the bookmark menu as a user chooses them: what a new
// bookmark leaves in the store and the menu, the rotation over the ten slots, and reopening a
// bookmark whose file is there or gone.
#include "framework/settings/bookmark_record.h"
#include "framework/skin/bookmark_menu.h"
#include "player/bookmarks/bookmark_holder.h"
#include "player/tiles/play_tile.h"
#include "player/video/video_window.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

const QString Song = QStringLiteral("/music/song.mp3");
const QString Sqs = QStringLiteral("sqs");

// The default "absent" tells a key that was never written from one holding an empty value, so a
// check can demand that a slot was left alone.
QString stored(const SettingsStore &store, const char *section, const QString &key)
{
    return store.read(Sqs, QString::fromLatin1(section), key, QStringLiteral("absent"));
}

// The counter holds the number of the slot last written, not how many bookmarks exist: after the
// eleventh bookmark it reads 1. The next bookmark goes to the slot after it.
QString counter(const SettingsStore &store)
{
    return stored(store, "shuqian", QStringLiteral("qz"));
}

// Fills one slot as a stored bookmark looks: path, position, elapsed text and file name lie in
// four sections under the same key, written as one group. The counter is left alone. Call it
// before start(), as the tests expect the slot's item to be in the menu once the player is up. A
// failed ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void putSlot(SettingsStore &store, int slot, const QString &path, const char *didian, const char *tim)
{
    const QString key = bookmarkSlotKey(slot);
    ASSERT_TRUE(store.writeGroup({{Sqs, QStringLiteral("pfm"), key, path},
                                  {Sqs, QStringLiteral("didian"), key, QString::fromLatin1(didian)},
                                  {Sqs, QStringLiteral("tim"), key, QString::fromLatin1(tim)},
                                  {Sqs, QStringLiteral("file"), key, bookmarkFileNamePart(path)}}));
}

// A missing file gives a marker instead of an empty array, so a before-and-after comparison also
// notices a settings file that was created empty in between.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// Finds the box whether or not it is visible, so a null result means no such box exists, not
// merely that none is on show. A test that needs it on screen checks isVisible() itself.
QMessageBox *findMessageBox(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == QLatin1String(name))
            return box;
    return nullptr;
}

// Pops the menu through the "书签" command and clicks `item` in it with `button`.
void choose(PlayerRig &r, QAction *item, Qt::MouseButton button = Qt::LeftButton)
{
    QMenu &menu = r.app->bookmarkHolder()->bookmarkMenu();
    ASSERT_TRUE(r.app->commands().trigger(QStringLiteral("bookmarks")));
    ASSERT_TRUE(waitFor([&] { return menu.isVisible(); }));
    // The rectangle is read only once the menu is up and its items are laid out. A slot that is
    // still hidden has no valid rectangle, so trying to choose it ends at the assertion below and
    // not in a click at some other place.
    const QRect place = menu.actionGeometry(item);
    ASSERT_TRUE(place.isValid()) << item->objectName().toStdString() << " is not in the menu";
    QTest::mouseMove(&menu, place.center());
    QTest::mouseClick(&menu, button, {}, place.center());
    // An EXPECT and not an ASSERT: a menu that stays open is reported but is no fatal failure, so
    // the caller's own checks still run.
    EXPECT_TRUE(waitFor([&] { return !menu.isVisible(); })) << "the menu stayed open";
}

// A started player playing `path` at `at` seconds, the video window showing `time`.
void playing(PlayerRig &r, const QString &path, double at, const QString &time)
{
    r.loadFile(path, at);
    // The elapsed text is set by hand because the tests expect it, letter for letter, under "tim"
    // and in the menu item. It is not derived from `at`, so a caller picks both: 125.25 goes with
    // "02:05".
    r.session().videoDisplay().elapsedText = time;
}

}  // namespace

TEST(Bookmarks, MenuOffersAddThenASeparatorThenTheTenSlots)
{
    PlayerRig r;
    ASSERT_NO_FATAL_FAILURE(r.start());
    BookmarkHolder *holder = r.app->bookmarkHolder();
    const QList<QAction *> items = holder->bookmarkMenu().actions();
    // actions() lists hidden items as well, so the ten slots count before there is a bookmark: 1 +
    // 1 + 10. Slot n therefore stands at index n + 1.
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(holder->bookmarkMenu().objectName(), QStringLiteral("shuqian"));
    EXPECT_EQ(items[0], holder->addBookmarkItem());
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("addBookmark"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("添加书签"));
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_TRUE(items[1]->isSeparator());
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(items[slot + 1], holder->bookmarkItem(slot)) << slot;

    // Before the first bookmark the line under "添加书签" still shows.
    QMenu &menu = holder->bookmarkMenu();
    ASSERT_TRUE(r.app->commands().trigger(QStringLiteral("bookmarks")));
    ASSERT_TRUE(waitFor([&] { return menu.isVisible(); }));
    // A QMenu by default collapses a separator that has no visible item after it, and the ten
    // slots are still hidden here. The height is above 0 only if the menu keeps such a separator.
    EXPECT_GT(menu.actionGeometry(items[1]).height(), 0);
    // Drawn as the last item it must stand apart from the menu's lower frame, or it reads as
    // the frame.
    const int frame = menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu);
    // The gap is measured from the inner edge of the lower frame. With the menu's bottom at 60, a
    // frame of 1 and the separator ending at 53 it is 60 - 1 - 53 = 6; without the subtraction the
    // frame's own width would count as clearance.
    EXPECT_GE(menu.rect().bottom() - frame - menu.actionGeometry(items[1]).bottom(), BookmarkMenu::SeparatorClearance);
    menu.close();
}

TEST(Bookmarks, FirstBookmarkWritesSlotOneAndShowsIt)
{
    PlayerRig r;
    const QString path = QStringLiteral("/music/rock & roll.mp3");
    r.h.media[path] = 300;
    ASSERT_NO_FATAL_FAILURE(r.start());
    ASSERT_NO_FATAL_FAILURE(playing(r, path, 125.25, QStringLiteral("02:05")));
    BookmarkHolder *holder = r.app->bookmarkHolder();
    ASSERT_NO_FATAL_FAILURE(choose(r, holder->addBookmarkItem()));

    // All five in the file, as the next run reads them.
    const SettingsStore later(r.h.store.path());
    EXPECT_EQ(stored(later, "pfm", QStringLiteral("qz1")), path);
    EXPECT_EQ(stored(later, "didian", QStringLiteral("qz1")), QStringLiteral("125.25"));
    EXPECT_EQ(stored(later, "tim", QStringLiteral("qz1")), QStringLiteral("02:05"));
    EXPECT_EQ(stored(later, "file", QStringLiteral("qz1")), QStringLiteral("rock & roll.mp3"));
    EXPECT_EQ(counter(later), QStringLiteral("1"));

    EXPECT_TRUE(holder->bookmarkItem(1)->isVisible());
    // The store keeps the name as it is, while the menu text doubles the "&": a single one in an
    // action's text marks a shortcut and is not drawn as itself.
    EXPECT_EQ(holder->bookmarkItem(1)->text(), QStringLiteral("rock && roll.mp3  02:05"));
    for (int slot = 2; slot <= 10; ++slot)
        EXPECT_FALSE(holder->bookmarkItem(slot)->isVisible()) << slot;
    EXPECT_EQ(r.h.player->fileName(), path) << "taking a bookmark leaves the file playing";
}

// Shown only when stored: a bookmark the settings could not keep would be gone after a restart.
TEST(Bookmarks, ABookmarkThatCouldNotBeStoredIsNotShown)
{
    PlayerRig r;
    r.h.media[Song] = 300;
    ASSERT_NO_FATAL_FAILURE(r.start());
    ASSERT_NO_FATAL_FAILURE(playing(r, Song, 10, QStringLiteral("00:10")));
    // A plain file where the settings folder goes: no write can land.
    QDir(r.h.home.file(QStringLiteral("korvel"))).removeRecursively();
    // Opening for writing creates the file, and a folder of the same name cannot be made beside
    // it. That stops the write even when the tests run as root, which removed write permissions
    // would not. It happens after start(), so the player comes up with its settings folder in
    // place.
    QFile blocker(r.h.home.file(QStringLiteral("korvel")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    BookmarkHolder *holder = r.app->bookmarkHolder();
    ASSERT_NO_FATAL_FAILURE(choose(r, holder->addBookmarkItem()));
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_FALSE(holder->bookmarkItem(slot)->isVisible()) << slot;
}

TEST(Bookmarks, TheSlotWrittenFollowsTheStoredCounter)
{
    // The slot is the counter plus one, and 10 wraps to 1. So "4" gives 5, while "11" would give
    // 12 and "-2" would give -1, both outside 1 to 10.
    const struct { const char *counter; int slot; } cases[] = {
        {nullptr, 1}, {"0", 1}, {"4", 5}, {"9", 10}, {"10", 1},
        // Only an outside edit makes these: a number outside the ten slots names none, and
        // nothing is written (0); text that is no number starts again at slot 1.
        {"11", 0}, {"-2", 0}, {"abc", 1},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        r.h.media[Song] = 60;
        // Written before start(), so the player finds the counter at launch. A null row leaves the
        // key out, which is a different case from a stored "0" though both lead to slot 1.
        if (c.counter)
            r.h.store.write(Sqs, QStringLiteral("shuqian"), QStringLiteral("qz"), QString::fromLatin1(c.counter));
        ASSERT_NO_FATAL_FAILURE(r.start());
        ASSERT_NO_FATAL_FAILURE(playing(r, Song, 7, QStringLiteral("00:07")));
        ASSERT_NO_FATAL_FAILURE(choose(r, r.app->bookmarkHolder()->addBookmarkItem()));
        const std::string what = std::string("counter ") + (c.counter ? c.counter : "absent");
        // A refused bookmark must leave the counter as it was, so "11" stays "11". Otherwise the
        // counter names the slot just written, which turns "abc" into "1".
        EXPECT_EQ(counter(r.h.store), c.slot == 0 ? QString::fromLatin1(c.counter) : QString::number(c.slot)) << what;
        for (int slot = 1; slot <= 10; ++slot) {
            // All ten slots are looked at, not just the expected one, so a bookmark that lands in
            // a wrong slot or in two slots fails the row. With slot 0 no number matches and each
            // slot must be absent and hidden.
            EXPECT_EQ(stored(r.h.store, "pfm", bookmarkSlotKey(slot)), slot == c.slot ? Song : QStringLiteral("absent"))
                << what << ", slot " << slot;
            EXPECT_EQ(r.app->bookmarkHolder()->bookmarkItem(slot)->isVisible(), slot == c.slot) << what << ", slot " << slot;
        }
    }
}

TEST(Bookmarks, TheEleventhOverwritesSlotOne)
{
    PlayerRig r;
    for (int i = 1; i <= 11; ++i)
        r.h.media[QStringLiteral("/music/%1.mp3").arg(i)] = 60;
    ASSERT_NO_FATAL_FAILURE(r.start());
    BookmarkHolder *holder = r.app->bookmarkHolder();
    for (int i = 1; i <= 11; ++i) {
        // The number is padded to two digits, so bookmark 7 shows "00:07" and bookmark 11 "00:11".
        // File, position and text all differ per bookmark, which lets the checks below tell whose
        // values a slot holds.
        ASSERT_NO_FATAL_FAILURE(playing(r, QStringLiteral("/music/%1.mp3").arg(i), i, QStringLiteral("00:%1").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_NO_FATAL_FAILURE(choose(r, holder->addBookmarkItem()));
        // The eleventh sets the counter back to 1, not to 11, as a stored 11 would block the next
        // bookmark.
        EXPECT_EQ(counter(r.h.store), QString::number(i == 11 ? 1 : i)) << "bookmark " << i;
    }
    EXPECT_EQ(stored(r.h.store, "pfm", QStringLiteral("qz1")), QStringLiteral("/music/11.mp3"));
    EXPECT_EQ(stored(r.h.store, "tim", QStringLiteral("qz1")), QStringLiteral("00:11"));
    EXPECT_EQ(holder->bookmarkItem(1)->text(), QStringLiteral("11.mp3  00:11"));
    // Slots 2 and 10 still hold their own bookmarks: the new one replaces the oldest in place and
    // nothing moves up.
    EXPECT_EQ(stored(r.h.store, "pfm", QStringLiteral("qz2")), QStringLiteral("/music/2.mp3"));
    EXPECT_EQ(holder->bookmarkItem(10)->text(), QStringLiteral("10.mp3  00:10"));
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_TRUE(holder->bookmarkItem(slot)->isVisible()) << slot;
}

TEST(Bookmarks, SlotTenKeepsWholeSecondsTheOthersTheFraction)
{
    // A counter of "9" leads to slot 10. There 83.5 becomes 84 but 82.5 becomes 82, since halves
    // go to the even number; rounding halves up would give 83. The fractions used are exact in
    // binary, so the halves are true ties.
    const struct { const char *counter; double at; int slot; const char *didian; } cases[] = {
        {"9", 83.5, 10, "84"},
        {"9", 82.5, 10, "82"},
        {"9", 82.75, 10, "83"},
        {"0", 83.5, 1, "83.5"},
        {"8", 82.5, 9, "82.5"},
    };
    for (const auto &c : cases) {
        PlayerRig r;
        r.h.media[Song] = 100;
        r.h.store.write(Sqs, QStringLiteral("shuqian"), QStringLiteral("qz"), QString::fromLatin1(c.counter));
        ASSERT_NO_FATAL_FAILURE(r.start());
        ASSERT_NO_FATAL_FAILURE(playing(r, Song, c.at, QStringLiteral("01:23")));
        ASSERT_NO_FATAL_FAILURE(choose(r, r.app->bookmarkHolder()->addBookmarkItem()));
        EXPECT_EQ(stored(r.h.store, "didian", bookmarkSlotKey(c.slot)), QString::fromLatin1(c.didian))
            << c.at << " s into slot " << c.slot;
    }
}

TEST(Bookmarks, AddingWithoutAFileWritesNothing)
{
    enum class Source { NoPlayerYet, FileClosed, AudioCd };
    // These are three ways to have no file: no player was made, a player exists but its file was
    // closed, and a CD is playing, which has a position but no media file to name.
    for (const Source source : {Source::NoPlayerYet, Source::FileClosed, Source::AudioCd}) {
        PlayerRig r;
        r.h.media[Song] = 60;
        if (source == Source::AudioCd)
            r.h.insertAudioCd(3);
        ASSERT_NO_FATAL_FAILURE(r.start());
        if (source == Source::FileClosed) {
            ASSERT_NO_FATAL_FAILURE(r.loadFile(Song, 5));
            r.app->closeMediaFile();
        }
        if (source == Source::AudioCd) {
            ASSERT_NO_FATAL_FAILURE(r.putCd(CdState::Playing, 4000));
        }
        // Read after the source is set up, so whatever starting, loading or the CD writes is not
        // put down to the menu choice.
        const QByteArray before = fileBytes(r.h.store.path());

        ASSERT_NO_FATAL_FAILURE(choose(r, r.app->bookmarkHolder()->addBookmarkItem()));
        const int which = static_cast<int>(source);
        // Comparing the whole file covers the counter and every section at once, and it also
        // catches a rewrite that changes only the layout.
        EXPECT_EQ(fileBytes(r.h.store.path()), before) << "case " << which;
        for (int slot = 1; slot <= 10; ++slot)
            EXPECT_FALSE(r.app->bookmarkHolder()->bookmarkItem(slot)->isVisible()) << "case " << which << ", slot " << slot;
        if (source == Source::NoPlayerYet) {
            EXPECT_FALSE(r.session().hasPlayer()) << "no player is made just to ask it";
        }
    }
}

TEST(Bookmarks, OpeningABookmarkPlaysItsFileFromItsPosition)
{
    // Either mouse button chooses an item; a position written with a comma reads all the same.
    const struct { int slot; const char *didian; double at; Qt::MouseButton button; } cases[] = {
        {4, "12.5", 12.5, Qt::LeftButton},
        {4, "12,5", 12.5, Qt::RightButton},
        {10, "83.5", 84, Qt::LeftButton},
    };
    // The last row puts 83.5 into slot 10 by hand and expects 84, so that slot is rounded on
    // opening as well as on saving. The slot 4 rows keep their half second.
    for (const auto &c : cases) {
        PlayerRig r;
        r.h.media[Song] = 100;
        ASSERT_NO_FATAL_FAILURE(putSlot(r.h.store, c.slot, Song, c.didian, "00:12"));
        ASSERT_NO_FATAL_FAILURE(r.start());
        const QStringList list{QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")};
        // The bookmarked file is not in this list, so the check at the end shows that opening it
        // neither adds an entry nor replaces the list.
        r.session().playlist().setEntries(list);
        BookmarkHolder *holder = r.app->bookmarkHolder();
        // putSlot() wrote no counter, so the item shows because of the slot's own stored values.
        // The counter only decides where the next bookmark goes.
        ASSERT_TRUE(holder->bookmarkItem(c.slot)->isVisible());

        ASSERT_NO_FATAL_FAILURE(choose(r, holder->bookmarkItem(c.slot), c.button));
        const std::string what = "slot " + std::to_string(c.slot) + " \"" + c.didian + "\", button " + std::to_string(c.button);
        ASSERT_TRUE(r.h.player) << what;
        EXPECT_EQ(r.h.player->fileName(), Song) << what;
        EXPECT_EQ(r.h.player->position(), c.at) << what;
        VideoWindow *video = r.app->videoWindowIfLoaded();
        ASSERT_TRUE(video) << what;
        // Qt reports a minimized window as visible too, so both are asked: isMinimized() alone
        // would not show that the window was ever shown.
        EXPECT_TRUE(video->isVisible() && video->isMinimized()) << what;
        auto *tile = qobject_cast<PlayTile *>(r.app->tileIfLoaded(PlayerTileId::Play));
        ASSERT_TRUE(tile) << what;
        EXPECT_TRUE(tile->isVisible()) << what;
        EXPECT_EQ(tile->Label1, QStringLiteral("1")) << what;
        EXPECT_EQ(r.session().playlist().entries(), list) << what;
        EXPECT_EQ(findMessageBox("bookmarkFileMissing"), nullptr) << what;
    }
}

TEST(Bookmarks, OpeningABookmarkWhoseFileIsGoneSaysSoThenUnloadsTheVideoWindow)
{
    PlayerRig r;
    // This path is not given to the rig's media, unlike Song, so the bookmark is intact in the
    // store while its file cannot be found.
    const QString gone = QStringLiteral("/music/gone.mp3");
    r.h.media[Song] = 100;
    ASSERT_NO_FATAL_FAILURE(putSlot(r.h.store, 3, gone, "5", "00:05"));
    ASSERT_NO_FATAL_FAILURE(r.start());
    // A file played until now: its title, mark and timers are on show.
    ASSERT_NO_FATAL_FAILURE(r.loadFile(Song, 20));
    r.state().TitleText = QStringLiteral("song.mp3");
    r.session().setMark(OrlenaSession::PlayMark, true);
    r.session().displayTimer().start();
    r.session().positionTimer().start();
    BookmarkHolder *holder = r.app->bookmarkHolder();

    ASSERT_NO_FATAL_FAILURE(choose(r, holder->bookmarkItem(3)));
    // Reaching this line means the message did not hold the menu's choice in a loop of its own.
    QPointer<QMessageBox> box = findMessageBox("bookmarkFileMissing");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Korvel Velmo"));
    EXPECT_EQ(box->text(), QStringLiteral("请确认文件是否存在 ? /music/gone.mp3"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // The song that was playing is closed as well: a failed bookmark does not fall back to the
    // previous file. The title, the marks, both timers and the play tile, all set up above, must
    // go with it while the message is still open.
    EXPECT_TRUE(r.h.player->fileName().isEmpty());
    EXPECT_EQ(r.state().TitleText, QString());
    EXPECT_FALSE(r.session().mark(OrlenaSession::PlayMark));
    EXPECT_FALSE(r.session().mark(OrlenaSession::PauseMark));
    EXPECT_FALSE(r.session().displayTimer().isActive());
    EXPECT_FALSE(r.session().positionTimer().isActive());
    EXPECT_FALSE(tileShown(*r.app, PlayerTileId::Play));
    EXPECT_TRUE(r.app->videoWindowIfLoaded()) << "the video window stays until the message closes";

    box->button(QMessageBox::Ok)->click();
    // The unload and the deletion of the box may need further turns of the event loop after the
    // click, hence the wait. `box` is a QPointer and turns null when the box is deleted, so the
    // test can ask for that without touching a dead object.
    EXPECT_TRUE(waitFor([&] { return !r.app->videoWindowIfLoaded() && !box; }));
    // The holds are counted, so 0 means that each one taken has been given back.
    EXPECT_EQ(*r.h.screenSaverHolds, 0) << "the screen saver comes back with the unload";
    EXPECT_TRUE(holder->bookmarkItem(3)->isVisible()) << "the bookmark stays";
    EXPECT_EQ(stored(r.h.store, "pfm", QStringLiteral("qz3")), gone);
}
