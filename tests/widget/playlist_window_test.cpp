// links: orlena_app korvel_fakes korvel_desktop
// The play-list window on test doubles: its labels and their commands, the edits of the list
// (delete, delete all), OK, cancel and close, the double-click, the file browser (clicks add,
// keys only move; a drive that is not ready), the list files and the add-file dialog, and the
// media search over generated folders (KORVEL_SEARCH_ROOTS), stopped, hidden or unloaded midway.
#include "framework/playlist/playlist_codec.h"
#include "framework/skin/command_registry.h"
#include "framework/skin/label_button.h"
#include "platform/desktop/qt_translations.h"
#include "player/app/playlist_actions.h"
#include "player/playlist/playlist_browser.h"
#include "player/playlist/playlist_commands.h"
#include "player/playlist/playlist_files.h"
#include "player/playlist/playlist_layout.h"
#include "player/playlist/playlist_patterns.h"
#include "player/playlist/playlist_search.h"
#include "player/playlist/playlist_window.h"
#include "player/tiles/play_tile.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;
using namespace korvel::test;
namespace pc = playlist_commands;
namespace pl = playlist_layout;

namespace {

// An environment variable set for one test.
class ScopedEnv {
public:
    // Keeps the pointer and not a copy of the name, so the name must outlive the object; the tests
    // pass literals. The variable is removed at the end, not put back to an earlier value. Declare
    // it before the Rig, so that it is set for the rig's whole life.
    ScopedEnv(const char *name, const QString &value) : name_(name) { qputenv(name_, value.toLocal8Bit()); }
    ~ScopedEnv() { qunsetenv(name_); }

private:
    const char *name_;
};

// An empty file (made with its folders).
QString touch(const QString &path)
{
    // Creates the missing parent folders first, so a test can name a deep path such as
    // "sub/deeper/f.mP3" and get the whole branch.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // WriteOnly creates the file, and empties it if it is already there. The content does not
    // matter, since the browser and the search go by names.
    f.open(QIODevice::WriteOnly);
    return path;
}

// Demands a visible box, so a message that was answered but not yet deleted does not count. A null
// result therefore means that no such message is open right now.
QMessageBox *shownMessageBox(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == name && box->isVisible())
            return box;
    return nullptr;
}

// Also limited to visible dialogs: the list dialog is kept between uses, and its mere existence
// does not mean the button opened it.
QFileDialog *shownFileDialog(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->objectName() == name && d->isVisible())
            return d;
    return nullptr;
}

// A double-click as the window system delivers it: press, release, double-click, release.
void doubleClick(QWidget *w, QPoint at)
{
    // A widget under test sees a complete single click before the double-click. Code that acts on
    // both would act twice, which the file box test relies on.
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// What the dialog's accept button does (QFileDialog hides accept() behind QDialog's).
void acceptDialog(QDialog *dialog)
{
    // accept() is virtual, so the call through the base class still runs QFileDialog's own
    // version, with its suffix and file checks.
    dialog->accept();
}

// The assertions leave this helper and not the calling test: a missing box is recorded as a
// failure and the test carries on after the call.
void press(QMessageBox *box, QMessageBox::StandardButton which)
{
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->button(which), nullptr);
    box->button(which)->click();
}

// The player on doubles with its play-list window.
struct Rig : PlayerRig {
    // Registers the three lengths before the start. A, B and C are declared last in the struct,
    // yet they are ready here, since member initializers run before the constructor's body. Paths
    // other than these three are unknown to the player unless a test adds them, which is how a
    // missing file is made.
    Rig()
    {
        h.media[A] = 60;
        h.media[B] = 60;
        h.media[C] = 60;
        start();
    }
    // Goes through the app as the edit button would, so a loaded window is reused and an unloaded
    // one is made again.
    PlaylistWindow *open()
    {
        app->showPlaylistWindow();
        return window();
    }
    // Returns nullptr while the window is not loaded and does not load it, so it can be used to
    // check that a window is gone. Ask again after each click that may unload it.
    PlaylistWindow *window() { return app->playlistActions().windowIfLoaded(); }
    // The list belongs to the session and not to the window, so it can be read and filled while no
    // window is loaded.
    PlaylistModel &list() { return session().playlist(); }
    QStringList entries() { return session().playlist().entries(); }
    // The list as given, row `selected` selected (-1: none).
    PlaylistWindow *openWith(const QStringList &entries, int selected = -1)
    {
        // The window comes first because its selection model is needed below, and the rows go in
        // before one of them can be selected. Clearing the selection model drops the current row
        // along with the selection.
        PlaylistWindow *w = open();
        list().setEntries(entries);
        if (selected >= 0)
            w->playList()->setCurrentIndex(list().index(selected));
        else
            w->playList()->selectionModel()->clear();
        return w;
    }
    // Sends a real press and release to the label's middle, so the command is reached through the
    // label's own mouse handling and the registry. A label that is not found fails by name.
    void click(const char *label)
    {
        ASSERT_NE(window(), nullptr);
        LabelButton *b = window()->labelButton(QString::fromLatin1(label));
        ASSERT_NE(b, nullptr) << label;
        const QPointF centre = QRectF(b->rect()).center();
        sendMouse(b, QEvent::MouseButtonPress, centre);
        sendMouse(b, QEvent::MouseButtonRelease, centre);
    }
    // Deferred deletes done: an unloaded window is gone.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    const QString A = QStringLiteral("/media/a.mp3");
    const QString B = QStringLiteral("/media/b.mp3");
    const QString C = QStringLiteral("/media/c.mp3");
};

// Hidden and unloaded have to be told apart: a hidden window keeps its list and a running search,
// an unloaded one has lost both.
enum class Shown { Visible, Hidden, Unloaded };

Shown shownState(Rig &r)
{
    // The null check has to come first, as an unloaded window has no visibility to ask for.
    if (!r.window())
        return Shown::Unloaded;
    return r.window()->isVisible() ? Shown::Visible : Shown::Hidden;
}

// Gives failure messages a word in place of the enum's number.
const char *name(Shown s)
{
    return s == Shown::Visible ? "visible" : s == Shown::Hidden ? "hidden" : "unloaded";
}

}  // namespace

// Checks the window's fixed parts, then has each label run a recorder in place of its command, and
// compares captions and tool tips last.
TEST(PlaylistWindow, EveryLabelRunsTheCommandItsRowNamesWithItsCaption)
{
    Rig r;
    PlaylistWindow *w = r.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("fileslist"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("文件选择窗口"));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    // These object names are what other code and tests find the controls by, so renaming one
    // breaks the look-up without a compile error.
    for (const char *control : {"Drive1", "Dir1", "File1", "List1", "Combo1", "Label10", "Picture1", "Shape1", "Shape2"})
        EXPECT_NE(w->findChild<QWidget *>(QString::fromLatin1(control)), nullptr) << control;

    // All recorders are installed before the first click. If they went in one by one, a real
    // command such as close could unload the window halfway through the loop.
    QStringList ran;
    for (const auto &row : pc::Labels) {
        const QString command = QString::fromLatin1(row.command);
        // Has to come before add(), which would itself make the name known and so hide a missing
        // registration.
        ASSERT_TRUE(r.app->commands().has(command)) << row.command;
        r.app->commands().add(command, command, [&ran, command] { ran << command; });
    }
    for (const auto &row : pc::Labels) {
        ran.clear();
        r.click(row.label);
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(row.command)}) << row.label;
    }
    for (const auto &row : pl::TextButtons)
        EXPECT_EQ(w->labelButton(QString::fromLatin1(row.label))->text(), QString::fromUtf8(row.caption)) << row.label;
    EXPECT_EQ(w->labelButton(QStringLiteral("Label8"))->toolTip(), QStringLiteral("关闭"));
    EXPECT_EQ(w->labelButton(QStringLiteral("Label2"))->toolTip(), QStringLiteral("最小化"));
}

// Guards the clickable area. Each caption is drawn on a plate, and the label must cover that plate
// up to its edges, or a click near a corner would fall through to whatever lies beneath.
TEST(PlaylistWindow, EveryTextButtonAnswersOverTheWholePlateDrawnUnderIt)
{
    Rig r;
    PlaylistWindow *w = r.open();
    QStringList ran;
    for (const auto &row : pc::Labels) {
        const QString command = QString::fromLatin1(row.command);
        r.app->commands().add(command, command, [&ran, command] { ran << command; });
    }
    for (const auto &row : pl::TextButtons) {
        // The layout's rectangle is converted to window pixels, the same coordinates that
        // childAt() and geometry() use below.
        const QRect plate = w->toPixels(row.plate);
        LabelButton *b = w->labelButton(QString::fromLatin1(row.label));
        // Finds the command row that belongs to this caption. qstrcmp compares the characters,
        // because equal literals in two tables need not share an address.
        const auto labelled = std::find_if(std::begin(pc::Labels), std::end(pc::Labels),
                                           [&](const auto &l) { return qstrcmp(l.label, row.label) == 0; });
        ASSERT_NE(labelled, std::end(pc::Labels)) << row.label;
        const QString command = QString::fromLatin1(labelled->command);
        // Each point lies one pixel inside the plate. Taken on both ends and two opposite corners,
        // they show a label that is too narrow or too low.
        const struct {
            const char *where;
            QPoint at;
        } points[] = {{"left end", {plate.left() + 1, plate.center().y()}},
                      {"right end", {plate.right() - 1, plate.center().y()}},
                      {"top left corner", plate.topLeft() + QPoint(1, 1)},
                      {"bottom right corner", plate.bottomRight() - QPoint(1, 1)}};
        for (const auto &p : points) {
            SCOPED_TRACE(std::string(row.label) + " " + p.where);
            // Asks the window which child lies on top at this point. Another widget covering the
            // label, or a gap in it, gives a different pointer and ends the test.
            QWidget *hit = w->childAt(p.at);
            ASSERT_EQ(hit, b);
            ran.clear();
            // A mouse event carries coordinates of the widget that receives it, so the window's
            // point is translated first.
            const QPointF local = hit->mapFrom(w, QPointF(p.at));
            sendMouse(hit, QEvent::MouseButtonPress, local);
            sendMouse(hit, QEvent::MouseButtonRelease, local);
            EXPECT_EQ(ran, QStringList{command});
        }
        // The caption stays centred on its plate.
        EXPECT_EQ(b->alignment(), Qt::AlignCenter) << row.label;
        // Comparing the middles lets the label be larger than its plate while its centred caption
        // still sits in the right place.
        EXPECT_EQ(b->geometry().center(), plate.center()) << row.label;
    }
}

// Moves the pointer without pressing and reads the result from palettes and visibility. At most
// one caption is green and at most one outline shown at any step.
TEST(PlaylistWindow, HoverTurnsOneCaptionGreenOrShowsOneOutlineAndTheBackgroundClearsThem)
{
    Rig r;
    PlaylistWindow *w = r.open();
    const QColor green = QColor::fromRgb(pl::CaptionHoverRgb);
    const auto colourOf = [&](const char *label) {
        return w->labelButton(QString::fromLatin1(label))->palette().color(QPalette::WindowText);
    };
    QWidget *background = w->findChild<QWidget *>(QStringLiteral("background"));
    ASSERT_NE(background, nullptr);
    // The pointer goes from label to label without touching the background in between, so each
    // move has to take the green away from the previous caption.
    for (const char *label : {"Label1", "Label4", "mnuFindFiles"}) {
        sendMouse(w->labelButton(QString::fromLatin1(label)), QEvent::MouseMove, {2, 2});
        for (const auto &row : pl::TextButtons)
            EXPECT_EQ(colourOf(row.label), qstrcmp(row.label, label) == 0 ? green : QColor(Qt::white))
                << "over " << label << ": " << row.label;
    }
    // Leaving the captions for the background must turn the last green one white again.
    sendMouse(background, QEvent::MouseMove, {2, 2});
    for (const auto &row : pl::TextButtons)
        EXPECT_EQ(colourOf(row.label), QColor(Qt::white)) << row.label;

    QWidget *closeOutline = w->findChild<QWidget *>(QStringLiteral("Shape1"));
    QWidget *minimizeOutline = w->findChild<QWidget *>(QStringLiteral("Shape2"));
    // Label8 goes with Shape1 and Label2 with Shape2. Moving straight from one to the other checks
    // that showing one outline hides its neighbour.
    sendMouse(w->labelButton(QStringLiteral("Label8")), QEvent::MouseMove, {2, 2});
    EXPECT_TRUE(closeOutline->isVisible());
    EXPECT_FALSE(minimizeOutline->isVisible());
    sendMouse(w->labelButton(QStringLiteral("Label2")), QEvent::MouseMove, {2, 2});
    EXPECT_FALSE(closeOutline->isVisible());
    EXPECT_TRUE(minimizeOutline->isVisible());
    // The title picture clears the outlines too, so passing over it must not leave one behind.
    sendMouse(w->titlePicture(), QEvent::MouseMove, {2, 2});
    EXPECT_FALSE(closeOutline->isVisible() || minimizeOutline->isVisible());
}

// The window is unloaded when the deleted entry was the last one and is also the file the player
// holds. An emptied list alone is not enough, as the rows with another file or none in the player
// show.
TEST(PlaylistWindow, DeleteRemovesTheSelectedEntryAndTheLastPlayingOneClosesTheWindow)
{
    enum Playing { Nothing, PlaysA, PlaysB };
    const struct Case {
        const char *what;
        int entries;  // of a, b, c
        // -1 leaves the list without a selection, and the button must then delete nothing.
        int selected;
        Playing playing;
        QStringList after;
        Shown shown;
    } cases[] = {
        {"middle of three", 3, 1, Nothing, {"/media/a.mp3", "/media/c.mp3"}, Shown::Visible},
        {"the only entry while it plays", 1, 0, PlaysA, {}, Shown::Unloaded},
        {"the only entry while another file plays", 1, 0, PlaysB, {}, Shown::Visible},
        {"the only entry while nothing plays", 1, 0, Nothing, {}, Shown::Visible},
        // No selection matches no file, not even the empty name of a player holding none.
        {"no selection, nothing playing", 1, -1, Nothing, {"/media/a.mp3"}, Shown::Visible},
        {"no selection of two", 2, -1, PlaysA, {"/media/a.mp3", "/media/b.mp3"}, Shown::Visible},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        // The player gets its file before the window opens. PlaysB loads a file that is not in the
        // one-entry list, so the comparison with the deleted entry fails and the window stays.
        if (c.playing != Nothing)
            r.loadFile(c.playing == PlaysA ? r.A : r.B);
        // Takes the first entries of the three: with 1 the list is just a, with 3 it is all of
        // them.
        r.openWith(QStringList{r.A, r.B, r.C}.mid(0, c.entries), c.selected);
        r.click("Label1");
        EXPECT_EQ(r.entries(), c.after);
        EXPECT_EQ(shownState(r), c.shown) << name(shownState(r));
        // The file playing goes on playing.
        EXPECT_EQ(r.session().playerFileName(), c.playing == Nothing ? QString() : c.playing == PlaysA ? r.A : r.B);
        // Deleting must not try to play whatever comes next, so there is no file to report as
        // missing.
        EXPECT_EQ(shownMessageBox(QStringLiteral("missingFile")), nullptr);
    }
}

// What counts is the size before the click. One entry unloads the window; 0, 2 and 3 leave it
// open, although the list is empty afterwards in each case.
TEST(PlaylistWindow, DeleteAllEmptiesTheListAndClosesTheWindowOnlyWhenItHeldOneEntry)
{
    for (const int n : {0, 1, 2, 3}) {
        SCOPED_TRACE(n);
        Rig r;
        r.openWith(QStringList{r.A, r.B, r.C}.mid(0, n));
        r.click("Label3");
        EXPECT_TRUE(r.list().isEmpty());
        EXPECT_EQ(shownState(r), n == 1 ? Shown::Unloaded : Shown::Visible) << name(shownState(r));
        EXPECT_EQ(r.app->videoWindowIfLoaded(), nullptr) << "nothing was played";
    }
}

// OK starts from the top of the list, whatever row is selected and wherever playback had got to,
// and hides the window with its list intact.
TEST(PlaylistWindow, OkPlaysEntryZeroWhateverIsSelectedAndHidesTheWindow)
{
    Rig r;
    // Loaded first: its load sets the index to 0 by itself.
    r.app->videoWindow();
    // Both the stored index and the selection point at the third entry, so code that followed
    // either of them would play c and fail.
    r.session().nextEntryIndex = 2;
    r.openWith({r.A, r.B, r.C}, 2);
    r.click("Label4");
    ASSERT_NE(r.h.player, nullptr);
    EXPECT_EQ(r.h.player->fileName(), r.A);
    EXPECT_TRUE(r.h.player->calls().contains(QStringLiteral("play")));
    EXPECT_EQ(r.session().vcdStartFlag, QStringLiteral("6"));
    EXPECT_EQ(r.session().nextEntryIndex, 0);
    // The play tile appears once playback was accepted; the test below, with a missing file,
    // expects no tile at all.
    auto *tile = qobject_cast<PlayTile *>(r.app->tileIfLoaded(PlayerTileId::Play));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isVisible());
    EXPECT_EQ(tile->Label1, QStringLiteral("1"));
    EXPECT_EQ(shownState(r), Shown::Hidden);
    EXPECT_EQ(r.entries(), (QStringList{r.A, r.B, r.C})) << "hiding keeps the list";
    EXPECT_NE(r.app->videoWindowIfLoaded(), nullptr);
}

// The first path was given no length on the double, so it cannot be loaded. The second entry could
// be played, yet OK must not skip ahead to it.
TEST(PlaylistWindow, OkOnAMissingFirstEntryReportsItAndStartsNothing)
{
    Rig r;
    const QString missing = QStringLiteral("/media/gone.mp3");
    r.openWith({missing, r.A});
    r.click("Label4");
    QMessageBox *box = shownMessageBox(QStringLiteral("missingFile"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("请确认文件是否存在:") + missing);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Korvel Velmo"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(r.app->tileIfLoaded(PlayerTileId::Play), nullptr);
    // Playback sets "6", so any other value shows that the start was given up before that step.
    EXPECT_NE(r.session().vcdStartFlag, QStringLiteral("6"));
    EXPECT_EQ(shownState(r), Shown::Visible);
    // Answered before the last check, because the point is what remains after the message. A
    // double-click on a missing entry ends differently: there the video window goes once the
    // message is closed.
    press(box, QMessageBox::Ok);
    EXPECT_NE(r.app->videoWindowIfLoaded(), nullptr) << "OK keeps the video window";
}

// With nothing to play, OK acts as a plain close. Neither a video window nor a player may have
// been created on the way.
TEST(PlaylistWindow, OkOnAnEmptyListUnloadsTheWindowWithoutPlaying)
{
    Rig r;
    r.openWith({});
    r.click("Label4");
    EXPECT_EQ(shownState(r), Shown::Unloaded);
    EXPECT_EQ(r.app->videoWindowIfLoaded(), nullptr);
    EXPECT_EQ(r.h.player, nullptr);
}

// Both buttons decide by the list: with entries the window is only hidden and comes back with
// them, without entries it is unloaded and built anew.
TEST(PlaylistWindow, CancelAndCloseHideAListAndUnloadAnEmptyOneWhichReopensEmpty)
{
    for (const char *label : {"Label5", "Label8"}) {
        for (const bool empty : {true, false}) {
            SCOPED_TRACE(std::string(label) + (empty ? " empty" : " with entries"));
            Rig r;
            // A QPointer turns null when its object is deleted, so it tells a window that is
            // really gone from one that is merely no longer registered.
            QPointer<PlaylistWindow> first = r.openWith(empty ? QStringList{} : QStringList{r.A, r.B});
            r.click(label);
            EXPECT_EQ(shownState(r), empty ? Shown::Unloaded : Shown::Hidden) << name(shownState(r));
            // The window is deleted through the event queue. Until the posted deletes have run,
            // the pointer would still be set although the app has already let go of the window.
            r.settle();
            EXPECT_EQ(first.isNull(), empty);
            PlaylistWindow *again = r.open();
            EXPECT_TRUE(again->isVisible());
            EXPECT_EQ(r.entries(), empty ? QStringList{} : QStringList({r.A, r.B}));
        }
    }
}

// Here the list is not empty, and the window is unloaded all the same. This is the difference from
// cancel and close, which would hide it.
TEST(PlaylistWindow, TheEjectTileUnloadsTheWindowAndItsList)
{
    Rig r;
    QPointer<PlaylistWindow> w = r.openWith({r.A, r.B});
    r.app->closeSecondaryWindows();
    EXPECT_EQ(shownState(r), Shown::Unloaded);
    EXPECT_TRUE(r.list().isEmpty());
    r.settle();
    EXPECT_TRUE(w.isNull());
}

// The list can be filled while the window is unloaded, so emptying it must not depend on there
// being a window to close.
TEST(PlaylistWindow, TheEjectTileEmptiesAListFilledWithoutTheWindow)
{
    Rig r;
    // Files named from outside fill the list and play without loading the window.
    r.app->playFiles({r.A, r.B});
    ASSERT_EQ(r.entries(), (QStringList{r.A, r.B}));
    ASSERT_EQ(shownState(r), Shown::Unloaded);
    r.app->closeSecondaryWindows();
    EXPECT_TRUE(r.list().isEmpty());
    // The edit button then opens an empty list, and OK plays nothing of the old one.
    PlaylistWindow *w = r.open();
    ASSERT_NE(w, nullptr);
    // Looks at the rows the view really shows, in addition to the session's own list.
    EXPECT_EQ(w->playList()->model()->rowCount(), 0);
}

// Minimizing keeps the window loaded. The edit command has to bring back that same window, not
// make a second one and not leave it in the task bar.
TEST(PlaylistWindow, OpeningAMinimizedWindowRestoresIt)
{
    Rig r;
    PlaylistWindow *w = r.open();
    r.click("Label2");
    EXPECT_TRUE(w->isMinimized());
    r.app->commands().trigger(QStringLiteral("edit"));
    EXPECT_EQ(r.window(), w);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());
}

// Plays the entry under the pointer, not the first one as OK does. If the file cannot be opened,
// the display is reset at once, but the video window stays until the message is answered.
TEST(PlaylistWindow, DoubleClickPlaysTheEntryAndAMissingFileIsReportedThenTheVideoWindowGoes)
{
    const struct Case {
        const char *what;
        bool exists;
    } cases[] = {{"an entry that opens", true}, {"an entry whose file is gone", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        const QString missing = QStringLiteral("/media/gone.mp3");
        PlaylistWindow *w = r.openWith({r.A, c.exists ? r.B : missing});
        // The title, the mark and both timers are set as if something were playing, so that the
        // failing row can show each of them being reset.
        r.state().TitleText = QStringLiteral("title");
        r.session().setMark(OrlenaSession::PlayMark, true);
        r.session().displayTimer().start();
        r.session().positionTimer().start();
        QListView *view = w->playList();
        // The second row is used because entry 0 would also be played by code that ignores the
        // click's position.
        const QPoint at = view->visualRect(r.list().index(1)).center();
        // Item views receive their mouse events through the viewport, so the click goes there and
        // in its coordinates.
        doubleClick(view->viewport(), at);

        EXPECT_EQ(shownState(r), Shown::Visible) << "the window stays open";
        QMessageBox *box = shownMessageBox(QStringLiteral("missingFile"));
        if (c.exists) {
            ASSERT_NE(r.h.player, nullptr);
            EXPECT_EQ(r.h.player->fileName(), r.B);
            EXPECT_EQ(box, nullptr);
            auto *tile = qobject_cast<PlayTile *>(r.app->tileIfLoaded(PlayerTileId::Play));
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->Label1, QStringLiteral("1"));
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("请确认文件是否存在:") + missing);
        EXPECT_EQ(r.app->tileIfLoaded(PlayerTileId::Play), nullptr);
        EXPECT_EQ(r.state().TitleText, QString());
        EXPECT_FALSE(r.session().mark(OrlenaSession::PlayMark));
        EXPECT_FALSE(r.session().displayTimer().isActive());
        EXPECT_FALSE(r.session().positionTimer().isActive());
        EXPECT_NE(r.app->videoWindowIfLoaded(), nullptr) << "the video window waits for the message";
        // The order is part of the rule: the window is still present in the check above and goes
        // as a result of the answer.
        press(box, QMessageBox::Ok);
        EXPECT_EQ(r.app->videoWindowIfLoaded(), nullptr);
    }
}

// Separates choosing from moving: a mouse click or Enter adds the current file, while the arrow
// and page keys change the row alone, so a keyboard user can pass over files without adding them.
TEST(PlaylistWindow, AClickOrEnterInTheFileBoxAddsTheFileAndKeyMovesAddNothing)
{
    Rig r;
    TempDir dir;
    const QString folder = dir.file(QStringLiteral("音乐"));
    // Four names for the filter: two media files, one of them with an upper-case suffix, a text
    // file and a hidden media file. The first two remain, sorted without regard to case, so a.mp3
    // comes before B.MPG.
    touch(folder + QStringLiteral("/a.mp3"));
    touch(folder + QStringLiteral("/B.MPG"));
    touch(folder + QStringLiteral("/notes.txt"));
    touch(folder + QStringLiteral("/.hidden.mp3"));
    PlaylistWindow *w = r.openWith({});
    ASSERT_TRUE(w->browser().setFolder(folder));
    QListWidget *files = w->browser().fileBox();
    ASSERT_EQ(files->count(), 2) << "media files only, hidden ones left out";
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("a.mp3"));
    EXPECT_EQ(files->item(1)->text(), QStringLiteral("B.MPG"));

    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(1)).center());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(1)).center());
    // The list is not a set. Two clicks on one file give two equal entries, and neither is
    // dropped.
    EXPECT_EQ(r.entries(), QStringList(2, folder + QStringLiteral("/B.MPG"))) << "the same file may come twice";
    r.list().clear();
    // The helper sends a full click first and then the double-click. One entry in the result means
    // the second part adds nothing.
    doubleClick(files->viewport(), files->visualItemRect(files->item(0)).center());
    EXPECT_EQ(r.entries(), QStringList{folder + QStringLiteral("/a.mp3")}) << "a double-click adds once";

    r.list().clear();
    files->setFocus();
    // After Home, End and Page Up the last Up has no row left above it. The current row is then 0,
    // so the Enter below has a known file to add.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Up}) {
        QTest::keyClick(files, key);
        EXPECT_TRUE(r.list().isEmpty()) << "key " << key;
    }
    EXPECT_EQ(files->currentRow(), 0);
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_EQ(r.entries(), QStringList{folder + QStringLiteral("/a.mp3")});
}

// A folder may or may not end in a slash: "/" and "a.mp3" must give "/a.mp3" and not "//a.mp3",
// while a folder without the slash gets one. The cdda row shows that the prefix passes through
// unchanged.
TEST(PlaylistWindow, APathJoinsFolderAndNameWithOneSlash)
{
    const struct {
        const char *folder, *name, *path;
    } cases[] = {
        {"/", "a.mp3", "/a.mp3"},
        {"/media/usb/", "a.mp3", "/media/usb/a.mp3"},
        {"/home/u/音乐", "晚风.mp3", "/home/u/音乐/晚风.mp3"},
        {"cdda:/dev/sr0/", "Track01.cda", "cdda:/dev/sr0/Track01.cda"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaylistBrowser::joinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), QString::fromUtf8(c.path));
}

// Selecting and opening are separate steps for mouse and keyboard alike, and the folder last
// opened survives the window.
TEST(PlaylistWindow, TheFolderBoxOpensFoldersByDoubleClickOrEnterAndRemembersTheLastOne)
{
    Rig r;
    TempDir dir;
    // The temporary folder's path may contain symbolic links. Its canonical form is used so that
    // comparisons with the browser's folder do not fail over two spellings of one place.
    const QString top = QDir(dir.path()).canonicalPath();
    touch(top + QStringLiteral("/one/x.mp3"));
    touch(top + QStringLiteral("/two/y.avi"));
    PlaylistWindow *w = r.openWith({});
    EXPECT_EQ(w->browser().folder(), QDir::homePath()) << "the first load opens the home folder";
    ASSERT_TRUE(w->browser().setFolder(top));
    QTreeWidget *folders = w->browser().folderBox();
    // Looks through all levels of the tree, not just the top one, and returns nullptr if the
    // folder has no item.
    const auto itemNamed = [&](const QString &text) {
        const QList<QTreeWidgetItem *> found = folders->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    };
    ASSERT_NE(itemNamed(QStringLiteral("two")), nullptr);

    const QPoint at = folders->visualItemRect(itemNamed(QStringLiteral("two"))).center();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w->browser().folder(), top) << "one click only selects";
    doubleClick(folders->viewport(), at);
    EXPECT_EQ(w->browser().folder(), top + QStringLiteral("/two"));
    EXPECT_EQ(w->browser().fileBox()->item(0)->text(), QStringLiteral("y.avi"));

    // Up to the parent, down to "one", Enter: each key moves, only Enter opens.
    folders->setFocus();
    QTest::keyClick(folders, Qt::Key_Up);
    EXPECT_EQ(w->browser().folder(), top + QStringLiteral("/two"));
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(w->browser().folder(), top);
    QTest::keyClick(folders, Qt::Key_Down);
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(w->browser().folder(), top + QStringLiteral("/one"));

    // Unloaded and loaded again, the folder box comes back where it was.
    r.click("Label5");
    ASSERT_EQ(shownState(r), Shown::Unloaded);
    // This is a new window with a new browser, so the folder has to be remembered somewhere that
    // outlives both.
    EXPECT_EQ(r.open()->browser().folder(), top + QStringLiteral("/one"));
}

// The browser keeps its old folder whatever the answer, and the answers differ in what the drive
// box shows. Abort puts it back on the old drive, Ignore leaves it on the new one, and Retry tries
// the drive again.
TEST(PlaylistWindow, ADriveThatIsNotReadyAsksAbortRetryOrIgnore)
{
    TempDir dir;
    const QString good = QDir(dir.path()).canonicalPath() + QStringLiteral("/good");
    // This path is named but never created, which is what makes the second drive one that is not
    // ready.
    const QString missing = QDir(dir.path()).canonicalPath() + QStringLiteral("/missing");
    touch(good + QStringLiteral("/sub/a.mp3"));
    // The variable holds the drives separated by colons, and their order gives the indexes 0 and 1
    // used below.
    ScopedEnv drives("KORVEL_DRIVES", good + QLatin1Char(':') + missing);
    const struct Case {
        QMessageBox::StandardButton answer;
        int driveShown;  // 0 good, 1 missing
    } cases[] = {{QMessageBox::Abort, 0}, {QMessageBox::Ignore, 1}, {QMessageBox::Retry, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        Rig r;
        PlaylistWindow *w = r.openWith({});
        PlaylistBrowser &browser = w->browser();
        ASSERT_EQ(browser.drives().size(), 2);
        ASSERT_TRUE(browser.setFolder(good + QStringLiteral("/sub")));
        EXPECT_EQ(browser.driveBox()->currentIndex(), 0);

        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the signal is sent by hand.
        browser.driveBox()->setCurrentIndex(1);
        Q_EMIT browser.driveBox()->activated(1);
        QMessageBox *box = nullptr;
        // The message need not be there when the signal returns, so it is waited for and the
        // pointer is kept from the successful look.
        ASSERT_TRUE(waitFor([&] { return (box = shownMessageBox(QStringLiteral("driveNotReady"))) != nullptr; }));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Wrong"));
        EXPECT_EQ(box->text(), QStringLiteral("无法访问，设备尚未准备就绪。"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Retry));
        // Remembers the first message, so that after Retry a new box can be told from the old one.
        // If the old one has been deleted, the pointer is null and any box found is a new one.
        QPointer<QMessageBox> first = box;
        press(box, c.answer);
        if (c.answer == QMessageBox::Retry) {
            // Still not ready: the question comes again.
            ASSERT_TRUE(waitFor([&] {
                QMessageBox *again = shownMessageBox(QStringLiteral("driveNotReady"));
                return again && again != first;
            }));
        }
        EXPECT_EQ(browser.folder(), good + QStringLiteral("/sub"));
        EXPECT_EQ(browser.driveBox()->currentIndex(), c.driveShown);
        // Unloading the window while the question is open takes the question with it.
        r.click("Label5");
        // Runs the posted deletes, so the check that follows sees the state after the window and
        // its children are gone.
        r.settle();
        EXPECT_EQ(shownMessageBox(QStringLiteral("driveNotReady")), nullptr);
    }
}

// Each drive has a folder of its own to return to. The second was not visited before and opens at
// its root; the first had been left in "deep" and comes back there.
TEST(PlaylistWindow, AReadyDriveOpensAtItsRootThenWhereItWasLeft)
{
    TempDir dir;
    const QString one = QDir(dir.path()).canonicalPath() + QStringLiteral("/one");
    const QString two = QDir(dir.path()).canonicalPath() + QStringLiteral("/two");
    touch(one + QStringLiteral("/deep/a.mp3"));
    touch(two + QStringLiteral("/b.mp3"));
    ScopedEnv drives("KORVEL_DRIVES", one + QLatin1Char(':') + two);
    Rig r;
    PlaylistBrowser &browser = r.openWith({})->browser();
    ASSERT_TRUE(browser.setFolder(one + QStringLiteral("/deep")));
    browser.chooseDrive(1);
    // A drive is opened some time after the call, so the test waits for the folder to change and
    // prints the one it is stuck in if it does not.
    ASSERT_TRUE(waitFor([&] { return browser.folder() == two; })) << browser.folder().toStdString();
    EXPECT_EQ(browser.fileBox()->item(0)->text(), QStringLiteral("b.mp3"));
    browser.chooseDrive(0);
    ASSERT_TRUE(waitFor([&] { return browser.folder() == one + QStringLiteral("/deep"); })) << browser.folder().toStdString();
}

// Saves a list, replaces it and loads it back, which also shows that a path with Chinese
// characters survives the trip through the file.
TEST(PlaylistWindow, ListsSaveAndOpenThroughOneDialogThatRemembersTheName)
{
    Rig r;
    TempDir dir;
    PlaylistWindow *w = r.openWith({r.A, QStringLiteral("/媒体/第二.avi"), r.C});
    r.click("Label6");
    QFileDialog *dialog = shownFileDialog(QStringLiteral("Comm"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("保存列表"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("plf"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("数字媒体文件播放列表 (*.plf)")});
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("playlist.plf"));
    dialog->setDirectory(dir.path());
    // The name is given without its ending, so the saved file proves that the dialog's default
    // suffix is applied: "mine" becomes "mine.plf".
    dialog->selectFile(QStringLiteral("mine"));
    acceptDialog(dialog);
    const QString saved = dir.file(QStringLiteral("mine.plf"));
    ASSERT_TRUE(QFileInfo::exists(saved)) << "the suffix is added";

    // The list is changed between saving and opening. Otherwise the final comparison would hold
    // even if opening did nothing.
    r.list().setEntries({r.B});
    r.click("Label7");
    dialog = shownFileDialog(QStringLiteral("Comm"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, w->files().listDialog()) << "one dialog for both";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打开列表"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // The name chosen for saving is offered for opening, including the suffix that was added.
    EXPECT_EQ(dialog->selectedFiles().value(0), saved) << "the last name chosen";
    acceptDialog(dialog);
    EXPECT_EQ(r.entries(), (QStringList{r.A, QStringLiteral("/媒体/第二.avi"), r.C}));

    // Cancelled: nothing changes.
    r.click("Label7");
    dialog = shownFileDialog(QStringLiteral("Comm"));
    ASSERT_NE(dialog, nullptr);
    // Changed while the dialog is open, so a dialog that loaded its file in spite of the cancel
    // would bring back the three old entries.
    r.list().setEntries({r.B});
    dialog->reject();
    EXPECT_EQ(r.entries(), QStringList{r.B});
}

// The dialog is kept and hidden rather than deleted, so its completion list could stay on the
// screen after it. The test types a name with the list showing, takes it with Enter and checks
// that no popup is left, for opening and for saving.
TEST(PlaylistWindow, ANameCompletedInTheKeptListDialogLeavesNoCompletionListBehind)
{
    Rig r;
    TempDir dir;
    // Two files beginning with "mi" make sure that the completer has something to offer after two
    // letters.
    ASSERT_TRUE(savePlaylistFile(dir.file(QStringLiteral("mine.plf")), {r.C}));
    ASSERT_TRUE(savePlaylistFile(dir.file(QStringLiteral("mix.plf")), {r.B}));
    for (const char *label : {"Label7", "Label6"}) {
        SCOPED_TRACE(label);
        PlaylistWindow *w = r.openWith({r.A});
        r.click(label);
        QFileDialog *dialog = shownFileDialog(QStringLiteral("Comm"));
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(dir.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QCompleter *completer = name->completer();
        ASSERT_NE(completer, nullptr);
        // As a keyboard user types: the name box holds the focus, the completion list follows.
        dialog->activateWindow();
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("mi"));
        // Without a window system's focus the list is asked for as the typing would.
        ASSERT_TRUE(waitFor([&] {
            if (!completer->popup()->isVisible())
                completer->complete();
            return completer->popup()->isVisible();
        }));
        // Opening takes an existing list; saving a new name (an existing one would ask first).
        const bool opening = qstrcmp(label, "Label7") == 0;
        // The rest of the name follows the "mi" already typed: "mine.plf" exists and can be
        // opened, "mint.plf" is new and is saved without a question.
        QTest::keyClicks(name, opening ? QStringLiteral("ne.plf") : QStringLiteral("nt.plf"));
        // While the completion list is open it is the one that receives the keys, so Enter goes to
        // it then and to the name box otherwise.
        QTest::keyClick(completer->popup()->isVisible() ? static_cast<QWidget *>(completer->popup()) : name, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !dialog->isVisible(); })) << "Enter takes the name";
        // The condition is never true, so this waits out its full limit and gives a popup that
        // opens late the time to appear before the checks.
        waitFor([] { return false; }, 300);
        EXPECT_FALSE(completer->popup()->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // Shows that Enter did its work and did not simply close the dialog: the opened list holds
        // c, and the saved file holds a.
        if (opening)
            EXPECT_EQ(r.entries(), QStringList{r.C});
        else
            EXPECT_EQ(loadPlaylistFile(dir.file(QStringLiteral("mint.plf"))), QStringList{r.A});
        EXPECT_EQ(dialog, w->files().listDialog()) << "the same dialog each time";
    }
}

// These words come from Qt and not from the program's own texts, so they are right only if Qt's
// catalogue is loaded. The test looks for known English words in the dialogs, a message button and
// a text field's menu.
TEST(PlaylistWindow, QtsOwnWordsInTheDialogsAreChinese)
{
    ASSERT_TRUE(installQtTranslations(*qApp)) << "Qt's Chinese catalogue is installed";
    Rig r;
    TempDir dir;
    PlaylistWindow *w = r.openWith({r.A});
    // Button texts may carry an "&" for the shortcut key, so those words are listed with and
    // without it.
    const QStringList english = {QStringLiteral("Look in:"), QStringLiteral("File name:"), QStringLiteral("Files of type:"),
                                 QStringLiteral("&Open"), QStringLiteral("Open"), QStringLiteral("&Save"), QStringLiteral("Save"),
                                 QStringLiteral("Cancel"), QStringLiteral("OK"), QStringLiteral("&OK")};
    // Collects from visible widgets only, since a hidden label or button may hold a text that the
    // user does not get to see.
    const auto wordsOf = [](QWidget *top) {
        QStringList words;
        for (auto *label : top->findChildren<QLabel *>())
            if (label->isVisible())
                words << label->text();
        for (auto *button : top->findChildren<QAbstractButton *>())
            if (button->isVisible())
                words << button->text();
        return words;
    };
    for (const char *label : {"Label6", "Label7", "Label9"}) {
        SCOPED_TRACE(label);
        r.click(label);
        // Adding a file uses a dialog of its own, named "Com"; saving and opening lists share the
        // one named "Comm".
        QFileDialog *dialog = shownFileDialog(QString::fromLatin1(qstrcmp(label, "Label9") == 0 ? "Com" : "Comm"));
        ASSERT_NE(dialog, nullptr);
        for (const QString &word : wordsOf(dialog))
            EXPECT_FALSE(english.contains(word)) << word.toStdString();
        for (const auto which : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::Accept, QFileDialog::Reject})
            EXPECT_FALSE(english.contains(dialog->labelText(which))) << dialog->labelText(which).toStdString();
        dialog->reject();
    }
    // The folder does not exist, so saving must fail. This is a simple way to get a message with a
    // system error text and an OK button in it.
    w->files().saveTo(dir.file(QStringLiteral("no/such/list.plf")));
    QMessageBox *box = shownMessageBox(QStringLiteral("saveFailed"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->text().contains(QStringLiteral("Cannot"))) << box->text().toStdString();
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    press(box, QMessageBox::Ok);
    // A text field's own menu.
    auto *edit = new QLineEdit(w);
    // The caller owns the menu Qt creates here, hence the unique_ptr. The line edit itself belongs
    // to the window and goes with it.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    for (QAction *a : menu->actions())
        EXPECT_FALSE(a->text().contains(QStringLiteral("Copy")) || a->text().contains(QStringLiteral("Paste"))) << a->text().toStdString();
}

// The two failures are treated differently: a list that cannot be read is left out without
// touching the entries, while a save that fails is reported with the file's name.
TEST(PlaylistWindow, AListFileThatCannotBeReadLeavesTheListAndAFailedSaveIsReported)
{
    Rig r;
    TempDir dir;
    PlaylistWindow *w = r.openWith({r.A, r.B});
    w->files().openFrom(dir.file(QStringLiteral("none.plf")));
    EXPECT_EQ(r.entries(), (QStringList{r.A, r.B}));

    const struct Case {
        const char *what;
        QString path;
        QStringList entries;
        // Each text here must appear in the message. For the second row that is the file and both
        // offending entries, one with a line feed and one with a carriage return, so the user can
        // find them in the list.
        QStringList inText;
    } cases[] = {
        {"a folder that does not exist", dir.file(QStringLiteral("no/such/list.plf")), {r.A}, {dir.file(QStringLiteral("no/such/list.plf"))}},
        {"entries holding line breaks", dir.file(QStringLiteral("ok.plf")), {r.A, QStringLiteral("x\ny.mp3"), QStringLiteral("z\rw.mp3")},
         {dir.file(QStringLiteral("ok.plf")), QStringLiteral("x\ny.mp3"), QStringLiteral("z\rw.mp3")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        r.list().setEntries(c.entries);
        w->files().saveTo(c.path);
        QMessageBox *box = shownMessageBox(QStringLiteral("saveFailed"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Korvel Velmo"));
        for (const QString &t : c.inText)
            EXPECT_TRUE(box->text().contains(t)) << box->text().toStdString();
        EXPECT_EQ(r.entries(), c.entries) << "the list is unchanged";
        press(box, QMessageBox::Ok);
    }
    // Closes with a save that works, so the messages above are known to come from the bad path and
    // the bad entries and not from every save.
    r.list().setEntries({r.A});
    w->files().saveTo(dir.file(QStringLiteral("fine.plf")));
    EXPECT_EQ(shownMessageBox(QStringLiteral("saveFailed")), nullptr);
}

// Runs the dialog twice on one rig, once accepted and once cancelled. The list is set again for
// each pass, so a file added in the first cannot show up in the second.
TEST(PlaylistWindow, TheAddFileDialogStartsAtHomeAndAddsThePickedFile)
{
    Rig r;
    TempDir dir;
    // The file is really created, because an open dialog accepts only names that exist.
    const QString picked = touch(dir.file(QStringLiteral("clip.wmv")));
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        r.openWith({r.A});
        r.click("Label9");
        QFileDialog *dialog = shownFileDialog(QStringLiteral("Com"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("添加媒体文件"));
        // Checked before a file is selected, since selecting one moves the dialog to that file's
        // folder.
        EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());
        EXPECT_TRUE(dialog->nameFilters().contains(QStringLiteral("音频及视频媒体文件格式(*.*)")));
        EXPECT_TRUE(dialog->nameFilters().first().contains(QStringLiteral("*.wmv *.wvx")));
        dialog->selectFile(picked);
        if (accept)
            acceptDialog(dialog);
        else
            dialog->reject();
        EXPECT_EQ(r.entries(), accept ? QStringList({r.A, picked}) : QStringList{r.A});
        r.settle();
    }
}

namespace {

// Folders to search, with what a search for *.mp3 finds in them in walk order.
struct SearchTree {
    // Declared first and so destroyed last, after the destructor's body has made the locked folder
    // readable again.
    TempDir dir;
    QString root, other;
    QStringList expected;
    // For root the permission bits do not keep the folder closed, so the expected list depends on
    // who runs the test.
    bool lockedSkipped = ::geteuid() != 0;  // root reads a folder whatever its mode

    // Builds the tree and the expected result together. The files are created before the mode of
    // "locked" is changed, as nothing could be put into it afterwards.
    SearchTree()
    {
        root = QDir(dir.path()).canonicalPath() + QStringLiteral("/drive1");
        other = QDir(dir.path()).canonicalPath() + QStringLiteral("/drive2");
        // Each name stands for one rule: suffixes in mixed case, a hidden file, a hidden folder,
        // an unreadable folder, a nested folder, and a folder whose own name matches the pattern.
        for (const char *f : {".dot.mp3", "a.mp3", "B.Mp3", "c.MP3", "d.wav", "sub/e.mp3", "sub/deeper/f.mP3",
                              ".hidden/g.mp3", "locked/h.mp3", "x.mp3/i.txt"})
            touch(root + QLatin1Char('/') + QString::fromLatin1(f));
        touch(other + QStringLiteral("/j.mp3"));
        // A link back up: never followed, so the walk ends.
        ::symlink(root.toLocal8Bit().constData(), (root + QStringLiteral("/sub/loop")).toLocal8Bit().constData());
        ::chmod((root + QStringLiteral("/locked")).toLocal8Bit().constData(), 0);
        // A folder's matches (entries of every kind) in name order, then its subfolders.
        for (const char *f : {".dot.mp3", "a.mp3", "B.Mp3", "c.MP3", "x.mp3"})
            expected << root + QLatin1Char('/') + QString::fromLatin1(f);
        // Root also finds this file, and it belongs at this place because "locked" sorts before
        // "sub".
        if (!lockedSkipped)
            expected << root + QStringLiteral("/locked/h.mp3");
        // The hidden folder's g.mp3 is missing on purpose: a hidden file is reported, but a hidden
        // folder is not entered. The folder x.mp3 counts as a match itself, while the i.txt inside
        // it does not.
        expected << root + QStringLiteral("/sub/e.mp3") << root + QStringLiteral("/sub/deeper/f.mP3")
                 << other + QStringLiteral("/j.mp3");
    }
    // With mode 0 the temporary folder could not be cleared by an ordinary user, so the permission
    // comes back before TempDir removes the tree.
    ~SearchTree() { ::chmod((root + QStringLiteral("/locked")).toLocal8Bit().constData(), 0755); }
    // The roots are walked in the order given, which is why the file of the second drive comes
    // last in the expected list.
    QString roots() const { return root + QLatin1Char(':') + other; }
};

// Many matches in many folders, so a search delivers them in several batches.
struct BigTree {
    TempDir dir;
    QString root;
    int files = 0;
    // Makes 40 folders of 100 files, 4000 matches in all. The numbers are padded to three digits
    // so that name order equals number order: f002 comes before f010, which it would not as f2 and
    // f10.
    BigTree()
    {
        root = QDir(dir.path()).canonicalPath();
        for (int d = 0; d < 40; ++d)
            for (int f = 0; f < 100; ++f, ++files)
                touch(root + QStringLiteral("/f%1/t%2.mp3").arg(d, 3, 10, QLatin1Char('0')).arg(f, 3, 10, QLatin1Char('0')));
    }
};

// The type box as the user leaves it: entry `position` chosen, then maybe other text typed.
void chooseType(PlaylistWindow *w, int position, const QString &typed = {})
{
    QComboBox *box = w->search().typeBox();
    // Positions count from 1 and 0 means that nothing was chosen, so entry 5 has the combo box
    // index 4. Setting the index does not emit activated(), hence the signal by hand.
    if (position > 0) {
        box->setCurrentIndex(position - 1);
        Q_EMIT box->activated(position - 1);
    }
    // The default argument is a null string and means that nothing was typed.
    if (!typed.isNull())
        box->setEditText(typed);
}

// Builds the text of the status line after a search, finished or stopped. The count fills %1 first
// and the pattern then takes %2.
QString finalStatus(int n, const char *pattern)
{
    return QStringLiteral("Find File(s): %1 items found matching \"%2\"").arg(n).arg(QString::fromLatin1(pattern));
}

}  // namespace

// Walks through the entries as a user would pick them and compares position, text and pattern.
// Before any choice the box shows a prompt and the position is 0.
TEST(PlaylistWindow, TheTypeBoxListsTheEighteenTypesAndTheirPatterns)
{
    Rig r;
    PlaylistWindow *w = r.open();
    QComboBox *box = w->search().typeBox();
    ASSERT_EQ(box->count(), 18);
    EXPECT_EQ(box->currentText(), QStringLiteral("数字媒体自动搜索"));
    EXPECT_EQ(w->search().chosenPosition(), 0);
    // "*.avi" stands at positions 10 and 13, so a position cannot be found again from its pattern
    // alone.
    const char *const patterns[] = {"*.wav", "*.mid", "*.rmi", "*.mp2", "*.mp3", "*.m1v", "*.mpeg", "*.mpg", "*.m2v",
                                    "*.avi", "*.mov", "*.qt",  "*.avi", "*.asf", "*.wm",  "*.wma", "*.wmv", "*.dat"};
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(box->itemText(i), QString::fromUtf8(playlist_patterns::SearchTypes[i].text));
        chooseType(w, i + 1);
        EXPECT_EQ(w->search().chosenPosition(), i + 1);
        EXPECT_EQ(w->search().pattern(), QString::fromLatin1(patterns[i])) << "entry " << i + 1;
    }
}

// Searches both roots for *.mp3 and compares the whole list, so a change in the order of the walk
// fails as well as a missing or an extra file.
TEST(PlaylistWindow, SearchFillsTheListInWalkOrderAndCountsAtTheEnd)
{
    SearchTree tree;
    ScopedEnv roots("KORVEL_SEARCH_ROOTS", tree.roots());
    Rig r;
    PlaylistWindow *w = r.openWith({r.A});
    chooseType(w, 5);
    r.click("mnuFindFiles");
    // The click only starts the search: it is still running when the click returns, the button has
    // turned into a stop button, and the old entry is gone before the first find arrives.
    EXPECT_TRUE(w->search().isRunning());
    EXPECT_EQ(w->labelButton(QStringLiteral("mnuFindFiles"))->text(), QStringLiteral("停止搜索"));
    EXPECT_TRUE(r.list().isEmpty()) << "a search starts with an empty list";
    ASSERT_TRUE(waitFor([&] { return !w->search().isRunning(); }, 20000));
    EXPECT_EQ(r.entries(), tree.expected);
    // The number in the line must agree with the list, including the entry that is a folder and
    // not a file.
    EXPECT_EQ(w->search().statusLine()->text(), finalStatus(int(tree.expected.size()), "*.mp3"));
    EXPECT_EQ(w->labelButton(QStringLiteral("mnuFindFiles"))->text(), QStringLiteral("开始搜索"));
    if (!tree.lockedSkipped)
        GTEST_LOG_(INFO) << "running as root: skipping the unreadable folder was not checked";
}

// The type is judged by the text in the box, which must be exactly one of the entries. Having
// chosen an entry earlier does not help once its text was edited. The check applies to starting; a
// second press while searching stops the search whatever the box says.
TEST(PlaylistWindow, NoSearchStartsWithoutAValidTypeButARunningOneAlwaysStops)
{
    SearchTree tree;
    ScopedEnv roots("KORVEL_SEARCH_ROOTS", tree.roots());
    const struct Case {
        const char *what;
        int position;
        QString typed;
        bool starts;
    } cases[] = {
        {"nothing chosen", 0, {}, false},
        {"a text matching no entry", 0, QStringLiteral("MP3 文件"), false},
        {"an entry chosen, then its text edited", 5, QStringLiteral("MPEG-1 Audio Layer-3 文件"), false},
        {"an entry chosen", 5, {}, true},
        {"an entry chosen, another's exact text typed", 5, QString::fromUtf8(playlist_patterns::SearchTypes[1].text), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        PlaylistWindow *w = r.openWith({r.A});
        chooseType(w, c.position, c.typed);
        r.click("mnuFindFiles");
        QMessageBox *box = shownMessageBox(QStringLiteral("searchTypeMissing"));
        // Without a type there must be no search and a message, and with one a search and no
        // message; the two branches below check the rest.
        EXPECT_EQ(w->search().isRunning(), c.starts);
        if (c.starts) {
            EXPECT_EQ(box, nullptr);
            // Whatever the box shows now, the button stops the search.
            chooseType(w, 0, QStringLiteral("junk"));
            r.click("mnuFindFiles");
            EXPECT_FALSE(w->search().isRunning());
            EXPECT_EQ(shownMessageBox(QStringLiteral("searchTypeMissing")), nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("提示:请选择媒体自动搜索类型!"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // The entries are cleared by a search that really starts, so a refused one must leave
        // them.
        EXPECT_EQ(r.entries(), QStringList{r.A}) << "the list stays";
        press(box, QMessageBox::Ok);
        r.settle();
    }
}

// Stops from within the delivery of the first finds, the hardest moment: the search must cope with
// being ended while it is adding rows, and later batches must be dropped.
TEST(PlaylistWindow, StoppingASearchMidwayKeepsWhatItFound)
{
    BigTree tree;
    ScopedEnv roots("KORVEL_SEARCH_ROOTS", tree.root);
    Rig r;
    PlaylistWindow *w = r.openWith({});
    chooseType(w, 5);
    // Stopped as soon as the first finds arrive, from inside their delivery.
    bool stopped = false;
    // The flag is set before the click, because a further insertion would otherwise press the
    // button again and start a new search. The window as context ends the connection when the
    // window is deleted.
    QObject::connect(&r.list(), &QAbstractItemModel::rowsInserted, w, [&] {
        if (!stopped) {
            stopped = true;
            r.click("mnuFindFiles");
        }
    });
    r.click("mnuFindFiles");
    ASSERT_TRUE(waitFor([&] { return stopped; }, 20000));
    EXPECT_FALSE(w->search().isRunning());
    const int kept = r.list().size();
    EXPECT_GT(kept, 0);
    // Fewer than the 4000 files of the tree shows that the search was really cut short and had not
    // finished before the stop.
    EXPECT_LT(kept, tree.files);
    EXPECT_EQ(w->search().statusLine()->text(), finalStatus(kept, "*.mp3"));
    EXPECT_EQ(w->labelButton(QStringLiteral("mnuFindFiles"))->text(), QStringLiteral("开始搜索"));
    // What the walk had found beyond that never arrives.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(r.list().size(), kept);
    // The finds are the first ones of the walk.
    for (int i = 0; i < kept; ++i)
        ASSERT_EQ(r.list().at(i), tree.root + QStringLiteral("/f%1/t%2.mp3").arg(i / 100, 3, 10, QLatin1Char('0')).arg(i % 100, 3, 10, QLatin1Char('0')));
}

// Hiding and unloading part ways here. A hidden window goes on until all 4000 files are in the
// list, while an unloaded one ends its search and leaves the list empty.
TEST(PlaylistWindow, HidingTheWindowMidSearchLetsItFillTheListAndUnloadingEndsIt)
{
    const struct Case {
        const char *what;
        const char *label;  // pressed mid-search; nullptr: the eject tile
        // Decides between the two results for close. With finds in the list the window is hidden;
        // pressed before the first find, it sees an empty list and is unloaded.
        bool waitForFinds;  // the list holds entries when it is pressed
        Shown shown;
    } cases[] = {
        {"OK with entries found: hidden, the search goes on", "Label4", true, Shown::Hidden},
        {"cancel with entries found: hidden, the search goes on", "Label5", true, Shown::Hidden},
        {"close with entries found: hidden, the search goes on", "Label8", true, Shown::Hidden},
        {"close before any find: unloaded", "Label8", false, Shown::Unloaded},
        {"the eject tile: unloaded", nullptr, true, Shown::Unloaded},
    };
    BigTree tree;
    ScopedEnv roots("KORVEL_SEARCH_ROOTS", tree.root);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        // OK plays entry 0, which is the first file of the walk. It needs a length on the double,
        // or the missing-file message would keep the window open.
        r.h.media[tree.root + QStringLiteral("/f000/t000.mp3")] = 60;
        // The pointer lets the end of the test see whether the window was really deleted, without
        // touching a window that is gone.
        QPointer<PlaylistWindow> w = r.openWith({});
        chooseType(w, 5);
        r.click("mnuFindFiles");
        ASSERT_TRUE(w->search().isRunning());
        if (c.waitForFinds) {
            ASSERT_TRUE(waitFor([&] { return !r.list().isEmpty(); }, 20000));
        }
        if (c.label)
            r.click(c.label);
        else
            r.app->closeSecondaryWindows();
        EXPECT_EQ(shownState(r), c.shown) << name(shownState(r));
        if (c.shown == Shown::Hidden) {
            // Hidden, the window keeps searching until every file is in the list.
            ASSERT_TRUE(waitFor([&] { return !w->search().isRunning(); }, 60000));
            EXPECT_EQ(r.list().size(), tree.files);
            EXPECT_EQ(w->search().statusLine()->text(), finalStatus(tree.files, "*.mp3"));
            continue;
        }
        // Taken right after the unload. The pause that follows gives finds already on their way
        // the chance to arrive wrongly, and the size must not change.
        const int kept = r.list().size();
        waitFor([] { return false; }, 300);
        r.settle();
        EXPECT_EQ(r.list().size(), kept) << "nothing arrives after the unload";
        EXPECT_TRUE(w.isNull());
        // Unloading empties the list too, so the finds made before the eject are gone as well.
        EXPECT_EQ(kept, 0);
    }
}
