// links: dvd_app korvel_fakes
// The DVD window's three modes, its two tool bars and its volume meter on a navigator double:
// what each mode shows and hides, the free window following its size, the way back to the shaped
// panel, the tool bar buttons reaching the navigator, the lists opening under their buttons, and
// the volume each meter height sends with the strips it lights.
#include "dvd/app/stream_lists.h"
#include "dvd/dvd_layout.h"
#include "dvd/window/dvd_toolbar.h"
#include "dvd/window/stream_list.h"
#include "framework/skin/level_meter.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/twips.h"
#include "framework/video/video_surface.h"
#include "tests/widget/dvd_harness.h"
#include "tests/widget/meter_rows.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace korvel;
using namespace korvel::test;

namespace {

// clickZone takes these numbers as they are, so they must change together with any renumbering of
// the surface's zones.
constexpr int FullScreenZone = 3;
constexpr int MenuZone = 5;
constexpr int TitleZone = 7;
constexpr int FreeWindowZone = 29;

// isHidden looks at the widget's own state, while isVisible would also need every parent to be
// shown. Null gives false, so a widget that was not found reads as not shown.
bool shown(const QWidget *w)
{
    return w && !w->isHidden();
}

const QWidget *part(DvdHarness &h, const char *name)
{
    return h.window()->findChild<QWidget *>(QString::fromLatin1(name));
}

// Looks through both bars whether or not they are on screen, the main bar first, and gives null
// when neither has the name.
LabelButton *barButton(DvdHarness &h, const char *name)
{
    for (DvdToolbar *bar : {h.window()->mainToolbar(), h.window()->settingsToolbar()})
        if (LabelButton *b = bar->button(QString::fromLatin1(name)))
            return b;
    return nullptr;
}

// A press and a release on a tool bar button, as the pointer makes them.
void clickBar(DvdHarness &h, const char *name)
{
    // A fatal assertion in a helper leaves only the helper. The calling test carries on, so its
    // own checks may fail as well.
    LabelButton *b = barButton(h, name);
    ASSERT_NE(b, nullptr) << name;
    const QPointF at = QRectF(b->rect()).center();
    sendMouse(b, QEvent::MouseButtonPress, at);
    sendMouse(b, QEvent::MouseButtonRelease, at);
}

// Events are run before returning, so the layout work a resize sets off is done when the caller
// reads the geometry.
void resizeTo(DvdWindow *w, const QSize &size)
{
    w->resize(size);
    QApplication::processEvents();
}

// One window goes from the panel to full screen, the free window, full screen again and back to
// the panel. Each step relies on the state left by the one before, so the steps cannot be
// reordered.
TEST(DvdModes, FullScreenFreeWindowAndBackToTheShapedPanel)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    h.playTitle(1);
    const QSize panelSize = w->size();
    const QRegion panelShape = w->mask();
    const QPoint panelPlace = w->pos();
    // The panel must have a shape to lose, or the empty mask expected in full screen would prove
    // nothing.
    ASSERT_FALSE(panelShape.isEmpty());
    // The title list is opened on purpose, so that entering full screen has something to hide.
    h.clickZone(TitleZone);
    ASSERT_TRUE(shown(part(h, "List5")));

    h.clickZone(FullScreenZone);
    EXPECT_EQ(w->mode(), DvdWindow::Mode::FullScreen);
    EXPECT_TRUE(w->mask().isEmpty()) << "full screen is a plain rectangle";
    // Mode and layout are separate states. Full screen entered from the panel has no free layout,
    // but entered from the free window it keeps it, as checked further down.
    EXPECT_FALSE(w->freeLayout());
    EXPECT_FALSE(shown(part(h, "List5")));
    for (const char *hidden : {"Picture4", "Picture8", "Picture12", "Picture11", "Picture9", "Picture5"})
        EXPECT_FALSE(shown(part(h, hidden))) << hidden;
    EXPECT_TRUE(shown(w->mainToolbar()));
    EXPECT_EQ(w->mainToolbar()->pos(), QPoint(0, 0));
    // The size the window system gives, later on X11, is followed.
    QApplication::processEvents();
    EXPECT_EQ(w->video()->geometry(), w->rect());
    EXPECT_EQ(w->mainToolbar()->width(), w->width());

    clickBar(h, "Label14");  // FREE
    EXPECT_EQ(w->mode(), DvdWindow::Mode::FreeWindow);
    EXPECT_TRUE(w->freeLayout());
    EXPECT_TRUE(w->mask().isEmpty());
    // It opens where the window was before full screen, moved only as far as the screen needs.
    const QRect screen = SkinWindow::screenPixels();
    // QRect::bottom() is the last row inside, so one is added to get the screen's end. On a screen
    // 1080 high, a window 600 high whose panel stood at y 500 opens at min(500, 1080 - 600) = 480.
    EXPECT_EQ(w->y(), std::min(panelPlace.y(), screen.bottom() + 1 - w->height()));
    EXPECT_TRUE(screen.contains(w->geometry()));
    EXPECT_TRUE(shown(w->grip()));
    EXPECT_TRUE(shown(w->mainToolbar()->fullPicture()));
    // Wide enough that the main bar's last button, the way back among them, is inside.
    const LabelButton *close = barButton(h, "Label39");
    EXPECT_LE(close->geometry().right(), w->width());
    resizeTo(w, QSize(640, 400));
    EXPECT_EQ(w->video()->geometry(), QRect(0, 0, 640, 400));
    // The bottom right corner of a QRect is its last pixel, so a grip that ends flush in a 640 by
    // 400 window is at 639, 399.
    EXPECT_EQ(w->grip()->geometry().bottomRight(), QPoint(639, 399));
    // Tool bar 2 has not been opened in this test, yet its width must follow the window too.
    EXPECT_EQ(w->settingsToolbar()->width(), 640);

    // FULL over FREE: full screen, the video still following the window.
    sendMouse(w->mainToolbar()->fullPicture(), QEvent::MouseButtonPress, QPointF(3, 3));
    sendMouse(w->mainToolbar()->fullPicture(), QEvent::MouseButtonRelease, QPointF(3, 3));
    EXPECT_EQ(w->mode(), DvdWindow::Mode::FullScreen);
    EXPECT_TRUE(w->freeLayout());
    EXPECT_FALSE(shown(w->grip()));
    EXPECT_FALSE(shown(w->mainToolbar()->fullPicture()));

    // Full screen was entered from the free window this time, but this button still goes straight
    // to the panel, with the size and mask recorded at the start.
    clickBar(h, "Label17");  // back to the panel
    EXPECT_EQ(w->mode(), DvdWindow::Mode::Panel);
    EXPECT_FALSE(w->freeLayout());
    EXPECT_EQ(w->size(), panelSize);
    EXPECT_EQ(w->mask(), panelShape);
    EXPECT_EQ(w->video()->geometry(), w->toPixels(dvd_layout::VideoAreaReturned));
    EXPECT_EQ(w->surface()->geometry(), w->toPixels(dvd_layout::Surface));
    for (const char *back : {"Picture4", "Picture8"})
        EXPECT_TRUE(shown(part(h, back))) << back;
    EXPECT_FALSE(shown(w->mainToolbar()));
    EXPECT_FALSE(shown(w->grip()));
}

// Covers the ways out of full screen by key and by picture, and that the picture does not pass
// clicks on to the panel's zones.
TEST(DvdModes, EscAndADoubleClickOnThePictureLeaveFullScreenOnly)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    h.clickZone(FreeWindowZone);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(w->mode(), DvdWindow::Mode::FreeWindow) << "Esc leaves full screen, not the free window";

    // Full screen is entered here from the free window, and Esc still leads to the panel, not back
    // to the free window.
    w->enterFullScreen();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(w->mode(), DvdWindow::Mode::Panel);

    w->enterFullScreen();
    h.nav->clearCalls();
    // A click on the picture where the panel has its stop zone runs nothing.
    const QPointF stopZone = zoneCentre(*w->surface(), 14);
    sendMouse(w->video(), QEvent::MouseButtonPress, stopZone);
    sendMouse(w->video(), QEvent::MouseButtonRelease, stopZone);
    EXPECT_EQ(h.nav->calls(), QStringList());
    sendMouse(w->video(), QEvent::MouseButtonDblClick, QPointF(50, 50));
    EXPECT_EQ(w->mode(), DvdWindow::Mode::Panel);
}

// Four ways are tried from full screen and only the command from the free window, which makes five
// runs.
TEST(DvdModes, EveryWayBackToThePanelHidesBothToolBars)
{
    const struct {
        const char *way;
        std::function<void(DvdHarness &)> back;
    } ways[] = {
        {"Esc", [](DvdHarness &h) { QTest::keyClick(h.window(), Qt::Key_Escape); }},
        {"F11", [](DvdHarness &h) { QTest::keyClick(h.window(), Qt::Key_F11); }},
        {"a double-click on the picture",
         [](DvdHarness &h) { sendMouse(h.window()->video(), QEvent::MouseButtonDblClick, QPointF(50, 50)); }},
        {"the panel command", [](DvdHarness &h) { h.app->commands().trigger(QStringLiteral("panelMode")); }},
    };
    for (const bool free : {false, true}) {
        for (const auto &w : ways) {
            // qstrcmp gives 0 for equal strings, so from the free window every way but the panel
            // command is skipped.
            if (free && qstrcmp(w.way, "the panel command") != 0)
                continue;  // the keys and the double-click leave full screen only
            // Every run shares the same assertions, so the trace is what tells a failure's way and
            // starting mode.
            SCOPED_TRACE(std::string(w.way) + (free ? " from the free window" : " from full screen"));
            DvdHarness h;
            h.start();
            DvdWindow *win = h.window();
            h.playTitle(1);
            h.clickZone(free ? FreeWindowZone : FullScreenZone);
            // Tool bar 2 replaces the main bar. A way back that hid only the main bar would pass
            // without this step, so the swap is asserted before going on.
            clickBar(h, "Label15");  // the wrench: tool bar 2
            ASSERT_TRUE(shown(win->settingsToolbar()));
            ASSERT_FALSE(shown(win->mainToolbar()));
            w.back(h);
            ASSERT_EQ(win->mode(), DvdWindow::Mode::Panel);
            EXPECT_FALSE(shown(win->mainToolbar()));
            EXPECT_FALSE(shown(win->settingsToolbar()));
        }
    }
}

// The bars run the same commands as the panel's zones: Label22 and zone 9, for example, both send
// previousChapter. A fresh harness for each button keeps the volume and zoom values independent of
// the order of the cases.
TEST(DvdToolbars, ButtonsReachTheNavigator)
{
    struct Case {
        const char *button;
        QStringList calls;
    };
    const Case cases[] = {
        {"Label23", {"scanBackward 5"}},
        {"Label22", {"previousChapter"}},
        {"Label21", {"startPlayback"}},
        {"Label6", {"scanForward 5"}},
        {"Label7", {"nextChapter"}},
        {"Label8", {"pausePlayback"}},
        {"Label9", {"stopPlayback"}},
        {"Label37", {"setVolumeLevel -500"}},
        {"Label19", {"jumpToChapter 1"}},
        {"Label27", {"saveSnapshot"}},
        {"Label28", {"menuButtonLeft"}},
        {"Label29", {"menuButtonUp"}},
        {"Label30", {"menuButtonDown"}},
        {"Label31", {"menuButtonRight"}},
        {"Label32", {"menuButtonActivate"}},
        {"Label33", {"menuGoBack"}},
        {"Label34", {"setZoomMode 1"}},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.start();
        h.clickZone(FullScreenZone);
        // The names compare as text, not as numbers. Label6 to Label9 sort after Label35 and so
        // fall outside, as does Label37; Label19, Label21 to Label23 and Label27 to Label34 fall
        // inside.
        if (QString::fromLatin1(c.button) >= QStringLiteral("Label19") && QString::fromLatin1(c.button) <= QStringLiteral("Label35"))
            clickBar(h, "Label15");  // the settings bar
        // The title is played after the mode and bar changes, because playTitle also clears
        // whatever calls those made.
        h.playTitle(1);
        clickBar(h, c.button);
        EXPECT_EQ(h.nav->calls(), c.calls) << c.button;
    }
}

// A command given from a bar acts on the bar's own signs and leaves the panel's as they were,
// although the title state behind them is shared.
TEST(DvdToolbars, EjectFromABarLeavesThePanelsMarksAndMenuShowsOnlyTheBarsReturn)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    h.clickZone(FullScreenZone);
    h.playTitle(1);

    clickBar(h, "Label11");  // MENU
    EXPECT_TRUE(w->toolbarReturnShown());
    EXPECT_FALSE(w->returnOverlayShown());
    h.nav->clearCalls();
    LabelButton *ret = w->mainToolbar()->returnPicture();
    sendMouse(ret, QEvent::MouseButtonPress, QPointF(3, 3));
    sendMouse(ret, QEvent::MouseButtonRelease, QPointF(3, 3));
    EXPECT_EQ(h.nav->calls(), QStringList({"leaveDiscMenu", "menuSessionEnd"}));
    EXPECT_FALSE(w->toolbarReturnShown());

    // MENU again, then back to the panel: the panel's RETURN follows the bar's.
    clickBar(h, "Label11");
    clickBar(h, "Label17");
    EXPECT_TRUE(w->returnOverlayShown());

    h.clickZone(FullScreenZone);
    // The mark is compared with its value before the click, since the rule is that it does not
    // change. Eject from the panel's zone 15 would clear it and show the idle picture.
    const bool playMark = w->playMarkShown();
    clickBar(h, "Label10");  // eject
    EXPECT_EQ(w->playMarkShown(), playMark);
    EXPECT_FALSE(w->idleShown());
    EXPECT_FALSE(w->titleLoaded()) << "no stale title time after an eject";
}

TEST(DvdToolbars, ListsOpenUnderTheirButtonsAndEachBarHidesTheOthersLists)
{
    DvdHarness h;
    // The hook runs while start() has the navigator made, so it must be replaced before that. It
    // gives two titles with 3 and 2 chapters and two audio streams, which are the row counts
    // expected below.
    h.disc = [](FakeDvdNavigator &n) {
        n.setTitles({3, 2}, {90, 30});
        n.setAudioStreamCount(2);
    };
    h.start();
    DvdWindow *w = h.window();
    h.clickZone(FullScreenZone);
    h.playTitle(1);

    // The list's geometry is relative to the surface, so the button's corner is mapped to the
    // window and from there to the surface. Each row is rounded before multiplying: at 96 dpi 185
    // twips is 12.3 pixels, so three rows rounded to 12 make 36, where 555 twips at once would
    // make 37.
    const auto under = [&](const char *button, const StreamList *list, int rowTwips, int rows) {
        const LabelButton *b = barButton(h, button);
        const QPoint buttonAt = w->surface()->mapFrom(w, b->mapTo(w, QPoint(0, 0)));
        EXPECT_EQ(list->geometry(),
                  QRect(buttonAt.x(), buttonAt.y() + b->height() + w->toPixels(50),
                        w->toPixels(dvd_layout::StreamList.width()), rows * w->toPixels(rowTwips)))
            << button;
    };
    // The pointers are taken before any button is clicked and used to the end, so the lists must
    // exist by then and be shown and hidden, not built anew.
    StreamList *titles = h.app->streamLists().list(StreamLists::Title);
    StreamList *chapters = h.app->streamLists().list(StreamLists::Chapter);
    StreamList *audio = h.app->streamLists().list(StreamLists::Audio);

    clickBar(h, "Label13");
    ASSERT_TRUE(shown(titles));
    under("Label13", titles, 210, 2);
    // Choosing a title with the main bar shown opens its chapters under the chapter button.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, titles->visualItemRect(titles->item(0)).center());
    // value(0) gives an empty string when nothing was called, so the check fails instead of
    // reading past the end. Later calls are not looked at.
    EXPECT_EQ(h.nav->calls().value(0), QStringLiteral("jumpToTitle 1"));
    ASSERT_TRUE(shown(chapters));
    EXPECT_FALSE(shown(titles));
    under("Label12", chapters, 185, 3);

    clickBar(h, "Label15");
    EXPECT_FALSE(shown(chapters)) << "the settings bar hides the main bar's lists";
    clickBar(h, "Label25");
    ASSERT_TRUE(shown(audio));
    under("Label25", audio, 210, 2);
    clickBar(h, "Label16");
    EXPECT_FALSE(shown(audio)) << "the main bar hides the settings bar's lists";
    EXPECT_TRUE(shown(w->mainToolbar()));
    EXPECT_FALSE(shown(w->settingsToolbar()));
}

// Clicks at falling heights on one meter. Each sends a volume, but the strips change only at
// certain heights, so what is lit depends on the earlier cases and their order must stay.
TEST(DvdVolumeMeter, EachHeightSetsTheVolumeAndTheLevelHeightsLightTheStrips)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    LevelMeter *meter = w->volumeMeter();
    ASSERT_NE(meter, nullptr);
    const double dpi = meter->dpi();
    const QImage dark = skinImage(QStringLiteral("dvd/volume_meter.png"));
    // The place is converted without the meter's dpi because it is used to cut from the skin
    // image, whereas the clicks below are converted with it.
    const QRect meterPx(twipsToPixels(dvd_layout::VolumeMeter.x()), twipsToPixels(dvd_layout::VolumeMeter.y()),
                        dark.width(), dark.height());
    const QImage lit = skinImage(QStringLiteral("dvd/pressed.png")).copy(meterPx);
    constexpr int Strips = 13;

    struct Case {
        const char *what;
        int yTwips;
        // The nominal level is -3.5 times the height in twips, rounded down: 105 gives -367.5 and
        // so -368, and 720 gives -2520.
        int level;
        std::vector<int> lit;
    };
    // Each case drags on from the one before, as one drag down the meter would.
    const Case cases[] = {
        {"top of the meter", 0, 0, {}},
        {"the highest level height", 105, -368, upTo(12)},
        {"between level heights nothing is repainted", 300, -1050, upTo(12)},
        {"a lower level height darkens the strips above it", 375, -1313, upTo(6)},
        {"the lowest level height", 645, -2258, upTo(0)},
        {"the meter's foot", 720, -2520, upTo(0)},
    };
    for (const Case &c : cases) {
        h.nav->clearCalls();
        const QPointF at(meter->width() / 2.0, twipsToPixels(c.yTwips, dpi));
        sendMouse(meter, QEvent::MouseButtonPress, at);
        sendMouse(meter, QEvent::MouseButtonRelease, at);
        // The height is cut to a whole pixel row, because the expected level is worked out from
        // the row and not from the exact point.
        const int y = static_cast<int>(at.y());
        // The level follows the pixel row's own height in twips.
        const int expected = static_cast<int>(std::floor(-3.5 * pixelsToTwips(y, dpi)));
        EXPECT_EQ(h.nav->calls(), QStringList{QStringLiteral("setVolumeLevel %1").arg(expected)}) << c.what;
        // The exact level varies with the dpi, so the nominal one may differ by 52.5, which is one
        // pixel of 15 twips at 96 dpi. This keeps the computed expectation from drifting away from
        // the table.
        EXPECT_NEAR(expected, c.level, 3.5 * 15) << c.what;
        EXPECT_EQ(litRows(*meter, Strips, dark, lit), c.lit) << c.what;
    }
}

}  // namespace
