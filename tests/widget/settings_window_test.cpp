// links: orlena_app korvel_fakes
// The settings window on test doubles: opened from the panel's tools zone, its labels and their
// commands, the option groups' rule and what reaches the player, mute reaching the CD device,
// the title options on the active panel only, tabs and hover, close during an A-B loop, the skin
// chooser's apply, re-centring from the 16-screen button and the boxes on reopening.
#include "framework/skin/command_registry.h"
#include "framework/skin/label_button.h"
#include "player/app/settings_actions.h"
#include "player/bookmarks/bookmark_holder.h"
#include "player/panel/display_strip.h"
#include "player/settings/ab_repeat.h"
#include "player/settings/playback_options.h"
#include "player/settings/settings_commands.h"
#include "player/settings/settings_layout.h"
#include "player/settings/settings_window.h"
#include "player/video/video_window.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace korvel;
using namespace korvel::test;
namespace sc = settings_commands;

namespace {

const QString Clip = QStringLiteral("/media/clip.mpg");
constexpr int ToolsZone = 9;  // "工具" in both skins
const QColor Hover(84, 128, 201);

// Returns the first visible top-level message box with that object name, or nullptr. The box stays
// owned by the program. A box that is hidden but not yet destroyed is skipped.
QMessageBox *shownMessageBox(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == name && box->isVisible())
            return box;
    return nullptr;
}

// A started program with a clip known to the media map, plus shortcuts that find the settings
// window's parts by object name. The media, disc and skin are put in place before start(), since
// start-up opens the CD device when it finds a disc.
struct Rig : PlayerRig {
    explicit Rig(bool secondSkin = false, bool disc = false)
    {
        h.media[Clip] = 120;
        if (disc)
            h.insertAudioCd();
        if (secondSkin)
            useSecondSkin();
        start();
    }
    // As the user opens it: the panel's tools zone.
    SettingsWindow *open()
    {
        // Goes through the real zone click, so a null result means that the click did not load the
        // window.
        clickZone(panel(), ToolsZone);
        return window();
    }
    // Looks without loading, so it is nullptr before the first open and after an unload. The
    // shortcuts below dereference it and need an open window.
    SettingsWindow *window() { return app->settingsActions().windowIfLoaded(); }
    QCheckBox *box(const char *name) { return window()->options().box(QString::fromLatin1(name)); }
    LabelButton *label(const char *name) { return window()->labelButton(QString::fromLatin1(name)); }
    QWidget *child(const char *name) { return window()->findChild<QWidget *>(QString::fromLatin1(name)); }
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    void clickBox(const char *name) { click(box(name)); }
    void clickLabel(const char *name) { click(label(name)); }
    // A move without a button pressed, so the widget sees a hover and not a drag.
    void hover(QWidget *w) { sendMouse(w, QEvent::MouseMove, QPointF(2, 2), Qt::NoButton); }
    // The checked boxes of every group, in table order.
    QStringList checkedBoxes()
    {
        // Names come out in the order of PlaybackOptions::rows(), not in click order, so the
        // expected lists have to be written in that order too.
        QStringList names;
        for (const auto &row : PlaybackOptions::rows())
            if (box(row.name)->isChecked())
                names << QString::fromLatin1(row.name);
        return names;
    }
};

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// The boxes a fresh load checks, one for each group: normal rate, sound on, balance in the middle,
// title scrolling, title strip shown.
const QStringList Initial = names({"Check4", "Check11", "Check6", "Check8", "Check18"});

}  // namespace

TEST(SettingsWindow, ToolsZoneOpensItCentredWithTheActivePanelsTexts)
{
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "second skin" : "first skin");
        Rig r(second);
        // Set before the window opens, because the opener copies the panel's texts into the labels
        // at that moment.
        r.state().TitleText = QStringLiteral("旅行 2019.avi");
        r.state().TrackTimeText = QStringLiteral("03:07");
        r.state().ElapsedText = QStringLiteral("00:42");
        // Counted before opening, as the rig may already hold tone controls. The window adds two
        // on its load and none when it is opened again.
        const qsizetype tonesBefore = r.h.tones.size();
        SettingsWindow *w = r.open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(r.h.tones.size(), tonesBefore + 2) << "its own two tone controls";
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->objectName(), QStringLiteral("Form5"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("设置窗口"));
        EXPECT_EQ(w->size(), QSize(w->toPixels(5835), w->toPixels(5385)));
        const QRect screen = SkinWindow::screenPixels();
        // The two centres are rounded to whole pixels, so a small distance is allowed.
        EXPECT_LE((w->geometry().center() - screen.center()).manhattanLength(), 2);
        EXPECT_EQ(qobject_cast<QLabel *>(r.child("Label19"))->text(), QStringLiteral("旅行 2019.avi"));
        EXPECT_EQ(qobject_cast<QLabel *>(r.child("Label20"))->text(), QStringLiteral("Duration:"));
        EXPECT_EQ(qobject_cast<QLabel *>(r.child("Label21"))->text(), QStringLiteral("03:07"));
        EXPECT_EQ(qobject_cast<QLabel *>(r.child("Label22"))->text(), QStringLiteral("00:42"));
        EXPECT_EQ(r.checkedBoxes(), Initial);

        // The opener refreshes the texts; the window itself never does.
        r.state().ElapsedText = QStringLiteral("01:00");
        EXPECT_EQ(qobject_cast<QLabel *>(r.child("Label22"))->text(), QStringLiteral("00:42"));
        // Label33 minimizes the window, which makes the next open show that it restores the same
        // window and does not load a second one.
        r.clickLabel("Label33");
        EXPECT_TRUE(w->isMinimized());
        EXPECT_EQ(r.open(), w) << "opened twice, it is still one window";
        EXPECT_FALSE(w->isMinimized());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(qobject_cast<QLabel *>(r.child("Label22"))->text(), QStringLiteral("01:00"));
        EXPECT_EQ(r.h.tones.size(), tonesBefore + 2);
    }
}

TEST(SettingsWindow, EveryLabelRunsACommandOfTheProgramAndNoneLoadsTheWindow)
{
    Rig r;
    CommandRegistry &commands = r.app->commands();
    // These run while no window is loaded. They must be registered with the program itself,
    // succeed, and leave the window unloaded.
    for (const char *name : {sc::PageSkins, sc::Preview2, sc::ApplySkin, sc::AbLoop, sc::SendFeedback, sc::Close})
        EXPECT_TRUE(commands.trigger(QString::fromLatin1(name))) << name;
    EXPECT_EQ(r.window(), nullptr);

    r.open();
    for (const auto &row : sc::Labels) {
        LabelButton *b = r.label(row.label);
        ASSERT_NE(b, nullptr) << row.label;
        // Tested before the comparison, because an unknown command would make both sides null and
        // the next line would pass.
        EXPECT_NE(b->command(), nullptr) << row.label << " names " << row.command;
        EXPECT_EQ(b->command(), commands.action(QString::fromLatin1(row.command))) << row.label;
    }
    // Checked for its registration; this test does not run it.
    EXPECT_TRUE(commands.has(QString::fromLatin1(sc::SendSupport)));
}

// A click first unchecks the box in force, which applies that box's setting once more, and then
// applies the clicked one: 2x over normal logs setRate(1), then setRate(2). Clicking a checked box
// unchecks it and applies it again, so its group ends up empty while the setting stays in force.
TEST(SettingsWindow, ClickedBoxIsTheSettingInForce)
{
    const struct {
        const char *name;
        std::vector<const char *> clicks;
        QStringList checked;
        QStringList calls;
    } cases[] = {
        {"2x over normal", {"Check1"}, names({"Check1", "Check11", "Check6", "Check8", "Check18"}),
         names({"setRate(1)", "setRate(2)"})},
        {"2x clicked again", {"Check1", "Check1"}, names({"Check11", "Check6", "Check8", "Check18"}),
         names({"setRate(1)", "setRate(2)", "setRate(2)"})},
        {"normal unchecked", {"Check4"}, names({"Check11", "Check6", "Check8", "Check18"}), names({"setRate(1)"})},
        {"slow then slower", {"Check2", "Check3"}, names({"Check3", "Check11", "Check6", "Check8", "Check18"}),
         names({"setRate(1)", "setRate(0.8)", "setRate(0.8)", "setRate(0.5)"})},
        {"mute clicked twice stays muted", {"Check10", "Check10"}, names({"Check4", "Check6", "Check8", "Check18"}),
         names({"setMute(false)", "setMute(true)", "setMute(true)"})},
        {"split one side then the other", {"Check5", "Check7"}, names({"Check4", "Check11", "Check7", "Check8", "Check18"}),
         names({"setBalance(0)", "setBalance(9640)", "setBalance(9640)", "setBalance(-9640)"})},
        {"title boxes leave the player alone", {"Check9", "Check17"}, names({"Check4", "Check11", "Check6", "Check9", "Check17"}),
         {}},
    };
    // One rig and one player serve all cases, so player settings carry over from case to case
    // while the window is loaded anew.
    Rig r;
    r.loadFile(Clip);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case on a fresh load: the table's initial boxes.
        r.app->settingsActions().unload();
        ASSERT_NE(r.open(), nullptr);
        ASSERT_EQ(r.checkedBoxes(), Initial);
        // Cleared after the window is open, so that the log holds just what the clicks sent.
        r.h.player->clearCalls();
        for (const char *box : c.clicks)
            r.clickBox(box);
        EXPECT_EQ(r.checkedBoxes(), c.checked);
        EXPECT_EQ(r.h.player->calls(), c.calls);
    }
    // The mute case left the player muted and no later case calls setMute, so the value is still
    // there at the end.
    EXPECT_TRUE(r.h.player->mute()) << "unchecking 静音 applied mute again";
}

// The boxes must keep their state with no player or disc behind them. One box of each group is
// clicked, as any of the groups could reach for a device.
TEST(SettingsWindow, BoxesNeverMakeThePlayerOrTheCdDevice)
{
    Rig r;
    ASSERT_FALSE(r.session().hasPlayer());
    ASSERT_FALSE(r.session().hasCd());
    r.open();
    for (const char *box : {"Check1", "Check10", "Check5", "Check9", "Check17"})
        r.clickBox(box);
    EXPECT_EQ(r.checkedBoxes(), names({"Check1", "Check10", "Check5", "Check9", "Check17"}));
    EXPECT_FALSE(r.session().hasPlayer());
    EXPECT_FALSE(r.session().hasCd());
    EXPECT_TRUE(r.h.players.isEmpty());
}

// The player is muted in both cases, but the CD device follows only while the panel is loaded. The
// device has to be open beforehand, hence the disc in the rig.
TEST(SettingsWindow, MuteSilencesTheCdDeviceOnlyUnderALoadedPanel)
{
    const struct {
        const char *name;
        bool panelLoaded;
        bool silentAfter;
    } cases[] = {{"loaded panel", true, true}, {"panel not loaded", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(false, true);
        r.loadFile(Clip);
        ASSERT_TRUE(r.session().hasCd()) << "the disc at start-up opened the device";
        if (!c.panelLoaded)
            r.panel()->unloadPanel();
        // Opened directly rather than by the tools zone, since one of the cases has no loaded
        // panel to click on.
        r.app->showSettingsWindow();
        r.clickBox("Check10");
        EXPECT_TRUE(r.h.player->mute());
        EXPECT_EQ(r.h.cd->silent(), c.silentAfter);
        if (c.panelLoaded) {
            // Check11 is the sound-on box of the mute group and brings the disc's sound back.
            r.clickBox("Check11");
            EXPECT_FALSE(r.h.cd->silent());
        }
    }
}

// Both skins' panels are loaded and scrolled alike, then the title boxes are clicked. The active
// panel must react while the other keeps its strip and scroll position, whichever skin is active.
TEST(SettingsWindow, TitleOptionsActOnTheActivePanelOnly)
{
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "morvanj" : "morvany");
        Rig r(second);
        SkinPanel *active = r.panel();
        SkinPanel *other = second ? r.app->firstSkinPanel() : r.app->secondSkinPanel();
        ASSERT_NE(active, other);
        // The other panel is loaded by hand so that it has a strip and a scroll position of its
        // own to compare.
        other->load();
        r.state().TitleText = QStringLiteral("一首很长的歌的名字");
        for (int i = 0; i < 3; ++i) {
            active->displayTick();
            other->displayTick();
        }
        const double otherScroll = other->scrollX();
        // The title must not have reached the left edge by itself; otherwise the 0 expected after
        // Check9 would prove nothing.
        ASSERT_GT(active->scrollX(), 0) << "still entering from the right";
        r.open();

        r.clickBox("Check17");
        EXPECT_TRUE(active->displayStrip()->isHidden());
        EXPECT_FALSE(other->displayStrip()->isHidden());

        r.clickBox("Check9");
        // Scrolling is held as text: Check9 writes "2" for off and Check8 writes "1" for on.
        // Switching it off also puts the title at the left edge.
        EXPECT_EQ(r.state().ScrollOn, QStringLiteral("2"));
        EXPECT_EQ(active->scrollX(), 0);
        EXPECT_EQ(active->displayStrip()->textLeft(), 0);
        active->displayTick();
        EXPECT_EQ(active->scrollX(), 0) << "stopped at the left edge";

        // Moved meanwhile, the title starts again from the left edge when scrolling resumes.
        r.clickBox("Check18");
        // Scrolling is forced on for a single tick to push the title off the left edge, then set
        // back to "2". This gives Check8 a position to reset.
        r.state().ScrollOn = QStringLiteral("1");
        active->displayTick();
        r.state().ScrollOn = QStringLiteral("2");
        r.clickBox("Check8");
        EXPECT_EQ(r.state().ScrollOn, QStringLiteral("1"));
        EXPECT_EQ(active->scrollX(), 0);
        active->displayTick();
        // One step from 0 goes below 0. A title restarted at the right edge would still be
        // positive here.
        EXPECT_LT(active->scrollX(), 0);
        EXPECT_FALSE(active->displayStrip()->isHidden());
        EXPECT_EQ(other->scrollX(), otherScroll);
    }
}

TEST(SettingsWindow, TabsShowTheirPageAlone)
{
    Rig r;
    SettingsWindow *w = r.open();
    // The Settings tab comes last because its page is already showing on opening; by then its
    // click has to bring the page back from another one.
    const struct {
        const char *tab;
        SettingsWindow::Page page;
        const char *pageName;
    } tabs[] = {{"Label2", SettingsWindow::Page::Skins, "Picture10"},
                {"Label4", SettingsWindow::Page::Feedback, "Picture9"},
                {"Label7", SettingsWindow::Page::Support, "Picture11"},
                {"Label1", SettingsWindow::Page::Settings, "Picture2"}};
    EXPECT_TRUE(w->page(SettingsWindow::Page::Settings)->isVisible());
    for (const auto &t : tabs) {
        r.clickLabel(t.tab);
        // Rows are compared by address, so exactly the page of the clicked tab may be visible.
        for (const auto &other : tabs)
            EXPECT_EQ(w->page(other.page)->isVisible(), &other == &t) << t.tab << " then " << other.pageName;
        EXPECT_EQ(w->page(t.page)->objectName(), QString::fromLatin1(t.pageName));
        // The four pages share one place in the window, given in twips and converted to pixels.
        EXPECT_EQ(w->page(t.page)->geometry(), w->toPixels(QRect(120, 1080, 5535, 2535)));
    }
}

// Clicks one pixel inside either end of each tab's plate. The label has to cover the plate's full
// width, not just its caption, or the ends would fall through to the window body.
TEST(SettingsWindow, ATabAnswersOverTheWholePlateDrawnUnderIt)
{
    namespace sl = settings_layout;
    Rig r;
    SettingsWindow *w = r.open();
    const struct {
        const char *tab;
        SettingsWindow::Page page;
    } pages[] = {{"Label1", SettingsWindow::Page::Settings}, {"Label2", SettingsWindow::Page::Skins},
                 {"Label4", SettingsWindow::Page::Feedback}, {"Label7", SettingsWindow::Page::Support}};
    for (const char *end : {"left", "right"}) {
        // Each tab from another page, so that a click that lands shows.
        for (const auto &tab : sl::Tabs) {
            // The layout's tab table does not name the page, so it is looked up by the tab's
            // label.
            const auto page = std::find_if(std::begin(pages), std::end(pages),
                                           [&](const auto &p) { return qstrcmp(p.tab, tab.label) == 0; });
            ASSERT_NE(page, std::end(pages));
            SCOPED_TRACE(std::string(tab.label) + " at its " + end + " end");
            // Label1 is approached from the Support page and the others from the Settings page, so
            // the page always has to change.
            r.clickLabel(page == std::begin(pages) ? "Label7" : "Label1");
            QWidget *body = r.label(tab.label)->parentWidget();
            const QRect plate = w->toPixels(tab.plate);
            const QPoint at(qstrcmp(end, "left") == 0 ? plate.left() + 1 : plate.right() - 1, plate.center().y());
            // childAt() finds the widget that really lies under the point, which also catches
            // another widget covering the tab.
            QWidget *hit = body->childAt(at);
            ASSERT_EQ(hit, r.label(tab.label));
            // The point is in the body's coordinates, while mouseClick() expects those of the
            // widget it is given.
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(body, at));
            EXPECT_TRUE(w->page(page->page)->isVisible());
            EXPECT_EQ(hit->geometry().center(), plate.center()) << "the caption stays centred on its plate";
        }
    }
}

TEST(SettingsWindow, HoverColoursOneLabelOfAGroupAndTheBodyClearsThem)
{
    Rig r;
    SettingsWindow *w = r.open();
    const auto colour = [&](const char *name) { return r.label(name)->palette().color(QPalette::WindowText); };
    // Label8, Label9 and Label10 are no tabs but share the hover group with them, so hovering one
    // of them must also turn a coloured tab black again.
    const char *const tabGroup[] = {"Label1", "Label2", "Label4", "Label7", "Label8", "Label9", "Label10"};
    const auto onlyHovered = [&](const char *hovered) {
        for (const char *name : tabGroup)
            EXPECT_EQ(colour(name), hovered && qstrcmp(name, hovered) == 0 ? Hover : QColor(Qt::black))
                << name << " with the pointer on " << (hovered ? hovered : "the body");
    };
    // The pointer goes straight from label to label with nothing cleared in between, so each hover
    // has to reset the label before it.
    for (const char *name : tabGroup) {
        r.hover(r.label(name));
        onlyHovered(name);
    }
    r.hover(w->body());
    onlyHovered(nullptr);
    // A label is coloured again first, so that the title strip has something to clear.
    r.hover(r.label("Label2"));
    r.hover(w->titleStrip());
    onlyHovered(nullptr);

    // The skin names and "选定界面": their own group, cleared on the page's frame.
    r.clickLabel("Label2");
    r.hover(r.label("Label49"));
    EXPECT_EQ(colour("Label49"), Hover);
    r.hover(r.label("Label48"));
    EXPECT_EQ(colour("Label48"), Hover);
    EXPECT_EQ(colour("Label49"), QColor(Qt::black));
    r.hover(r.child("Frame7"));
    EXPECT_EQ(colour("Label48"), QColor(Qt::black));
}

// The outlines come in groups that show at most one: Label33 and Label43 bring up Shape1 and
// Shape2, while Label44, Label45 and Label46 bring up Shape3 to Shape5. Moving onto the title
// strip or the body takes them away.
TEST(SettingsWindow, OutlinesFollowThePointer)
{
    Rig r;
    SettingsWindow *w = r.open();
    // isHidden() asks for the shape's own flag and does not depend on whether its parents are on
    // screen.
    const auto shown = [&](const char *shape) { return !r.child(shape)->isHidden(); };
    // The cast is unchecked and relies on the given names belonging to OutlineShape widgets.
    const auto outline = [&](const char *shape) { return static_cast<OutlineShape *>(r.child(shape)); };
    EXPECT_EQ(outline("Shape1")->borderColor(), QColor(Qt::white));
    EXPECT_EQ(outline("Shape3")->borderColor(), QColor(0xEE, 0xED, 0xC8));
    EXPECT_EQ(outline("Shape5")->borderColor(), QColor(Qt::black));

    r.hover(r.label("Label33"));
    EXPECT_TRUE(shown("Shape1"));
    r.hover(r.label("Label43"));
    EXPECT_TRUE(shown("Shape2"));
    EXPECT_FALSE(shown("Shape1"));
    r.hover(w->titleStrip());
    EXPECT_FALSE(shown("Shape2"));

    r.hover(r.label("Label44"));
    EXPECT_TRUE(shown("Shape3"));
    r.hover(r.label("Label45"));
    EXPECT_TRUE(shown("Shape4"));
    EXPECT_FALSE(shown("Shape3"));
    r.hover(r.label("Label46"));
    EXPECT_TRUE(shown("Shape5"));
    r.hover(w->body());
    for (const char *shape : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"})
        EXPECT_FALSE(shown(shape)) << shape;
}

// The A-B loop's timer belongs to the window's own abRepeat(), so closing must keep the window
// alive while the loop runs. Once the loop is stopped, the same close button unloads it.
TEST(SettingsWindow, CloseHidesWhileTheLoopRunsAndUnloadsOtherwise)
{
    Rig r;
    r.loadFile(Clip, 12.7);
    SettingsWindow *w = r.open();
    r.clickLabel("Label8");
    // Label8 takes the current position as a point of the loop, and 12.7 s is shown rounded as
    // 00:13.
    EXPECT_EQ(qobject_cast<QLabel *>(r.child("Label17"))->text(), QStringLiteral("00:13"));
    r.clickLabel("Label10");
    ASSERT_TRUE(w->abRepeat().running());
    // Label10 switches the loop on and off, and its caption names what the next click will do.
    EXPECT_EQ(r.label("Label10")->text(), QStringLiteral("停止"));

    r.clickLabel("Label43");
    EXPECT_EQ(r.window(), w) << "hidden, not unloaded";
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->abRepeat().timer().isActive());

    ASSERT_EQ(r.open(), w);
    // Reopening must not reset the caption, because the loop kept running while the window was
    // hidden.
    EXPECT_EQ(r.label("Label10")->text(), QStringLiteral("停止"));
    r.clickLabel("Label10");
    EXPECT_EQ(r.label("Label10")->text(), QStringLiteral("循环"));
    r.clickLabel("Label43");
    // With no loop running the close unloads the window, so the pointer w is not used from here
    // on.
    EXPECT_EQ(r.window(), nullptr);

    // Unloaded with the loop running (the capture wall's close), the loop ends as "停止" ends it.
    r.open();
    r.clickLabel("Label8");
    r.clickLabel("Label10");
    // A running loop disables the seek bar and sets the repeat mark. Both live outside the window,
    // so unloading has to put them back or they would outlast it.
    ASSERT_FALSE(r.state().SeekBarEnabled);
    ASSERT_TRUE(r.session().mark(OrlenaSession::RepeatMark));
    r.app->settingsActions().unload();
    EXPECT_EQ(r.window(), nullptr);
    EXPECT_TRUE(r.state().SeekBarEnabled);
    EXPECT_FALSE(r.session().mark(OrlenaSession::RepeatMark));
}

// The confirmation depends on the choice having really been stored. With no preview the first skin
// is applied, even if the program started with the second.
TEST(SettingsWindow, ApplyConfirmsOnlyAStoredSkinChoice)
{
    const struct {
        const char *name;
        bool secondSkinAtStart;
        const char *preview;  // nullptr: none
        bool storeBroken;
        // nullptr skips the read-back, for the case in which the setting cannot be written.
        const char *stored;
        bool confirmed;
    } cases[] = {
        {"second skin previewed", false, "Label50", false, "morvanj", true},
        {"nothing previewed applies the first", true, nullptr, false, "morvany", true},
        {"setting not written", false, "Label50", true, nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(c.secondSkinAtStart);
        SettingsWindow *w = r.open();
        // The skin names and the apply label are on the Skins page, so that page is shown first.
        r.clickLabel("Label2");
        if (c.preview) {
            r.clickLabel(c.preview);
            EXPECT_EQ(w->previewedEntry(), 2);
            EXPECT_TRUE(r.child("Picture12")->isVisible());
            EXPECT_FALSE(r.child("Picture7")->isVisible());
        }
        if (c.storeBroken) {
            // A folder where the file should be: nothing can be written there.
            const QString path = r.h.store.path();
            QFile::remove(path);
            // The path itself becomes a folder, and the subfolder keeps it from being empty, so it
            // cannot be removed as an empty folder to make room for a file.
            ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/held")));
        }
        r.clickLabel("Label48");
        if (c.stored) {
            EXPECT_EQ(r.h.store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QString()),
                      QString::fromLatin1(c.stored));
        }
        // The click has already returned while the box is still up, so the box can be looked for
        // directly.
        QMessageBox *box = shownMessageBox(QStringLiteral("skinApplied"));
        EXPECT_EQ(box != nullptr, c.confirmed);
        if (box) {
            EXPECT_EQ(box->text(), QStringLiteral("界面已经成功设定 , 请选择 (播放按钮) 激活后生效。"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Korvel Velmo"));
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            // Dismissed here so that it is not left showing when the next case searches for a box
            // of the same name.
            box->button(QMessageBox::Ok)->click();
        }
        EXPECT_EQ(r.window(), w);
        EXPECT_TRUE(w->isVisible()) << "the window stays open";
    }
}

// Hovering Label45 moves the window to the middle of the screen, but only while a video window is
// showing. The neighbouring Label44 must not move it.
TEST(SettingsWindow, SixteenScreenHoverCentresOnlyWhileTheVideoWindowShows)
{
    Rig r;
    SettingsWindow *w = r.open();
    const QPoint aside(10, 20);
    // Moved well away from the centre first, so that both staying put and re-centring can be told
    // apart.
    w->move(aside);
    r.hover(r.label("Label45"));
    EXPECT_EQ(w->pos(), aside) << "no video window";

    r.app->showVideoWindow();
    // It comes up minimized where a window manager could give it back: the user restores it.
    r.app->videoWindow()->showNormal();
    // The hover below depends on this state; without it a failure would say nothing about the
    // centring.
    ASSERT_TRUE(r.app->videoWindowVisible());
    r.hover(r.label("Label44"));
    EXPECT_EQ(w->pos(), aside) << "the 4-screen button leaves it";
    r.hover(r.label("Label45"));
    const QRect screen = SkinWindow::screenPixels();
    EXPECT_LE((w->geometry().center() - screen.center()).manhattanLength(), 2);
}

TEST(SettingsWindow, ReopenedBoxesShowWhatIsInForceAndAFreshLoadStartsFromTheTable)
{
    Rig r;
    r.loadFile(Clip);
    r.open();
    // Hidden, not unloaded: reopening a loaded window reads the settings in force, whereas a fresh
    // load takes the table's boxes.
    r.app->settingsActions().hide();
    // The changes go to the player, the state and the panel directly, so the boxes cannot know of
    // them until the window is opened again.
    MediaPlayer &player = r.session().player();
    player.setRate(0.5);
    player.setMute(true);
    player.setBalance(-9640);
    r.state().ScrollOn = QStringLiteral("2");
    r.panel()->setTitleStripShown(false);
    r.open();
    // One box per group follows from the values set above: rate 0.5 checks Check3, mute Check10,
    // balance -9640 Check7, scrolling "2" Check9 and the hidden strip Check17.
    EXPECT_EQ(r.checkedBoxes(), names({"Check3", "Check10", "Check7", "Check9", "Check17"}));

    // A rate no box offers leaves the rate group empty.
    r.app->settingsActions().hide();
    player.setRate(1.5);
    r.open();
    EXPECT_EQ(r.checkedBoxes(), names({"Check10", "Check7", "Check9", "Check17"}));

    r.app->settingsActions().unload();
    r.h.player->clearCalls();
    r.open();
    // The player is still muted and at rate 1.5 here, yet the boxes show the table's choice.
    // Loading neither reads those values nor sends its own to the player.
    EXPECT_EQ(r.checkedBoxes(), Initial);
    EXPECT_TRUE(r.h.player->calls().isEmpty()) << "loading applies nothing";
}

TEST(SettingsWindow, BookmarkButtonPopsUpTheBookmarkMenu)
{
    Rig r;
    r.open();
    QMenu &menu = r.app->bookmarkHolder()->bookmarkMenu();
    // The menu belongs to the bookmark holder and exists before the click, so it is first shown to
    // be closed.
    ASSERT_FALSE(menu.isVisible());
    r.clickLabel("Label46");
    // Polled with waitFor() because the menu need not be up by the time the click returns.
    EXPECT_TRUE(waitFor([&] { return menu.isVisible(); }));
    // An open popup menu takes the application's mouse input, so it is closed before the test
    // ends.
    menu.hide();
}
