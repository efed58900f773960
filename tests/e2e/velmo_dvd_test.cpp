// links: dvd_tables korvel_settings korvel_vlc X11::X11 X11::Xext
// velmo-dvd as a person meets it, on the generated DVD folder: the window comes up shaped on the
// test's X server, the disc's menu answers the zones, a title plays and its time runs on the
// display; a bookmark brings its title and time back in a later run; full screen and the free
// window give back the shaped panel; the close zone ends the program.
#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "tests/support/dvd_fixture.h"
#include "framework/settings/settings_store.h"
#include "tests/support/media_clock.h"
#include "tests/support/orlena_process.h"
#include "tests/support/x11_screen.h"
#include "tests/support/popup_menu.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace korvel::test {
namespace {

// The window's pixels in a rectangle of window pixels, read from the screen.
QImage grab(const PanelWindow &window, const QRect &r)
{
    return grabScreen(r.translated(window.geometry.topLeft()));
}

QPointF zoneCentre(int zone)
{
    const HotZone &z = dvdPanelZones().zone(zone);
    return {(z.left + z.right) / 2.0, (z.top + z.bottom) / 2.0};
}

// The elapsed time (Label2) on the display strip, in window pixels at 96 dpi.
QRect elapsedTextRect()
{
    const QPoint at = dvd_layout::ElapsedText / 15;
    return {at.x(), at.y(), 60, 15};
}

// velmo-dvd started on the test's X server with settings, runtime and home folders of its own
// (the orlena helper makes them and finds windows by title) and silent sound.
struct VelmoDvd {
    OrlenaProcess helper{OrlenaProcess::Sound::Silent};
    QProcess process;

    bool start(const QString &disc)
    {
        helper.startVelmoDvd(process, {disc});
        return process.waitForStarted();
    }
    PanelWindow waitForWindow() const { return helper.waitForWindow(QStringLiteral("Korvel Velmo-DVD")); }
    // Started on the generated disc, its window shown; no window (id 0) when either failed.
    PanelWindow startOnGeneratedDisc();
    bool ended(int status)
    {
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == status;
    }
    ~VelmoDvd()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

// A number on the display strip (Label4, Label3), in window pixels at 96 dpi.
QRect numberRect(QPoint twips)
{
    const QPoint at = twips / 15;
    return {at.x(), at.y(), 20, 15};
}

void xdotool(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
}

// The pointer moved to `p`, once the X server has it there.
void moveTo(QPoint p)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())});
}

void clickScreen(QPoint p, int button)
{
    moveTo(p);
    xdotool({QStringLiteral("click"), QString::number(button)});
}

// Waits until `region` of the window reads `expected` (or differs from it).
bool waitForPixels(const PanelWindow &window, const QRect &region, const QImage &expected, bool equal)
{
    return pollUntil([&] { return (grab(window, region) == expected) == equal; });
}

// The disc menu's button shown highlighted in the video area: 1 the upper, 2 the lower (red
// there and the other button white), 0 none (no menu, or dvdnav has not read its buttons yet
// and takes no button moves; while a menu comes up a frame can show one red block over both).
int highlightedMenuButton(const PanelWindow &window)
{
    const QRect area(dvd_layout::VideoArea.topLeft() / 15, dvd_layout::VideoArea.size() / 15);
    const QImage img = grab(window, area);
    qint64 red[2] = {0, 0}, white[2] = {0, 0};
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const QRgb p = img.pixel(x, y);
            const int half = y < img.height() / 2 ? 0 : 1;
            red[half] += qRed(p) > 150 && qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60;
            white[half] += qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180;
        }
    for (int half = 0; half < 2; ++half) {
        const int other = 1 - half;
        if (red[half] >= 100 && red[other] < 10 && white[other] >= 100)
            return half + 1;
    }
    return 0;
}

// Plays a title from the disc menu with the window's arrow and 激活 zones: each move once the
// menu shows it took the one before.
::testing::AssertionResult playFromMenu(OrlenaProcess &helper, const PanelWindow &window, int button)
{
    if (!pollUntil([&] { return highlightedMenuButton(window) != 0; }))
        return ::testing::AssertionFailure() << "the disc menu never showed a highlighted button";
    helper.clickInWindow(window, zoneCentre(24));  // 下按钮
    if (!pollUntil([&] { return highlightedMenuButton(window) == 2; }))
        return ::testing::AssertionFailure() << "下按钮 did not reach the lower button";
    if (button == 1) {
        helper.clickInWindow(window, zoneCentre(23));  // 上按钮
        if (!pollUntil([&] { return highlightedMenuButton(window) == 1; }))
            return ::testing::AssertionFailure() << "上按钮 did not reach the upper button";
    }
    helper.clickInWindow(window, zoneCentre(26));  // 激活
    return ::testing::AssertionSuccess();
}

QString generatedDisc()
{
    QString error;
    const QString disc = DvdFixture::folder(&error);
    EXPECT_FALSE(disc.isEmpty()) << error.toStdString();
    return disc;
}

PanelWindow VelmoDvd::startOnGeneratedDisc()
{
    const QString disc = generatedDisc();
    if (disc.isEmpty() || !start(disc))
        return {};
    return waitForWindow();
}

TEST(VelmoDvd, MenuButtonActivatedWithTheZonesPlaysATitle)
{
    VelmoDvd dvd;
    const PanelWindow window = dvd.startOnGeneratedDisc();
    ASSERT_NE(window.id, 0UL) << "no window titled Korvel Velmo-DVD on the generated disc";
    OrlenaProcess &helper = dvd.helper;
    EXPECT_EQ(window.geometry.size(), QSize(dvd_layout::MaskWidthPx, dvd_layout::MaskHeightPx));

    // The disc starts in its menu: until a title plays, the elapsed time stands at 00:00:00.
    ASSERT_TRUE(pollUntil([&] { return highlightedMenuButton(window) != 0; })) << "no disc menu";
    const QImage idleTime = grab(window, elapsedTextRect());
    ASSERT_FALSE(idleTime.isNull());

    // Down to the lower button and up again, then activate the upper one with the zones.
    ASSERT_TRUE(playFromMenu(helper, window, 1));
    ASSERT_TRUE(waitForPixels(window, elapsedTextRect(), idleTime, false)) << "no title started from the menu";

    // The time goes on running.
    const QImage first = grab(window, elapsedTextRect());
    EXPECT_TRUE(waitForPixels(window, elapsedTextRect(), first, false)) << "the elapsed time did not move";

    helper.clickInWindow(window, zoneCentre(4));  // 关闭
    EXPECT_TRUE(dvd.ended(0)) << "the close zone did not end the program";
}

// The pop-up lists open over the right of the video area (left 5010 twips, at the video's top)
// with one entry every 210 twips.
constexpr int ListLeftPx = 5010 / 15;
constexpr int ListTopPx = dvd_layout::VideoArea.top() / 15;
constexpr int ListWidthPx = 1215 / 15;
constexpr int ListRowPx = 210 / 15;

// How many leading rows of the list show white text on black, and whether the rest is black.
int listRowsWithText(const PanelWindow &window, int rows, bool *restBlack)
{
    const QImage img = grab(window, QRect(ListLeftPx, ListTopPx, ListWidthPx, rows * ListRowPx));
    if (img.isNull())
        return -1;
    int withText = 0;
    bool black = true;
    bool gap = false;
    for (int row = 0; row < rows; ++row) {
        bool white = false;
        for (int y = row * ListRowPx; y < (row + 1) * ListRowPx; ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200)
                    white = true;
                else if (gap && (qRed(p) > 40 || qGreen(p) > 40 || qBlue(p) > 40))
                    black = false;
            }
        if (white && !gap)
            ++withText;
        else
            gap = true;
    }
    *restBlack = black;
    return withText;
}

QPointF listEntry(int row)
{
    return {(ListLeftPx + ListWidthPx / 2.0) * 15, (ListTopPx + row * ListRowPx + ListRowPx / 2.0) * 15};
}

QRect titleNumberRect()
{
    const QPoint at = dvd_layout::TitleNumber / 15;
    return {at.x(), at.y(), 20, 15};
}

// Waits for `rows` list rows with text followed by black.
bool waitForListRows(const PanelWindow &window, int rows)
{
    return pollUntil([&] {
        bool restBlack = false;
        return listRowsWithText(window, rows + 2, &restBlack) == rows && restBlack;
    });
}

TEST(VelmoDvd, TitleListListsBothTitlesAndChoosingTheSecondPlaysIt)
{
    VelmoDvd dvd;
    const PanelWindow window = dvd.startOnGeneratedDisc();
    ASSERT_NE(window.id, 0UL) << "no window titled Korvel Velmo-DVD on the generated disc";
    OrlenaProcess &helper = dvd.helper;

    // First title 1 from the list, to know how its number looks on the display.
    helper.clickInWindow(window, zoneCentre(7));  // 题目
    ASSERT_TRUE(waitForListRows(window, DvdFixture::kTitles)) << "the title list does not show the disc's two titles";
    const QImage idleNumber = grab(window, titleNumberRect());
    helper.clickInWindow(window, listEntry(0));
    // Its chapter list takes the title list's place.
    EXPECT_TRUE(waitForListRows(window, DvdFixture::kChapters[0])) << "no chapter list for title 1";
    ASSERT_TRUE(waitForPixels(window, titleNumberRect(), idleNumber, false)) << "title 1 did not start from the list";
    const QImage firstNumber = grab(window, titleNumberRect());

    // Title 2 from the list: its three chapters are listed and its number replaces title 1's
    // while its time runs.
    helper.clickInWindow(window, zoneCentre(7));
    ASSERT_TRUE(waitForListRows(window, DvdFixture::kTitles));
    helper.clickInWindow(window, listEntry(1));
    EXPECT_TRUE(waitForListRows(window, DvdFixture::kChapters[1])) << "no chapter list for title 2";
    const bool secondShown = pollUntil([&] {
        const QImage number = grab(window, titleNumberRect());
        return number != firstNumber && number != idleNumber;
    });
    EXPECT_TRUE(secondShown) << "title 2's number never showed after it was chosen";
    const QImage time = grab(window, elapsedTextRect());
    EXPECT_TRUE(waitForPixels(window, elapsedTextRect(), time, false)) << "title 2 did not play after it was chosen";

    helper.clickInWindow(window, zoneCentre(4));  // 关闭
    EXPECT_TRUE(dvd.ended(0));
}

TEST(VelmoDvd, ABookmarkTakenInTitleOneBringsItBackInALaterRun)
{
    VelmoDvd dvd;
    PanelWindow window = dvd.startOnGeneratedDisc();
    ASSERT_NE(window.id, 0UL) << "no window titled Korvel Velmo-DVD on the generated disc";
    OrlenaProcess &helper = dvd.helper;
    ASSERT_TRUE(pollUntil([&] { return highlightedMenuButton(window) != 0; })) << "no disc menu";
    const QImage idleTime = grab(window, elapsedTextRect());
    const QImage noChapter = grab(window, numberRect(dvd_layout::ChapterNumber));
    const QImage noTitle = grab(window, numberRect(dvd_layout::TitleNumber));

    // Title 1 from the menu's upper button, as in the test above.
    ASSERT_TRUE(playFromMenu(helper, window, 1));
    ASSERT_TRUE(waitForPixels(window, elapsedTextRect(), idleTime, false)) << "no title started from the menu";
    ASSERT_TRUE(waitForPixels(window, numberRect(dvd_layout::ChapterNumber), noChapter, false));
    const QImage chapterOne = grab(window, numberRect(dvd_layout::ChapterNumber));
    // Into its second chapter, then paused there so the bookmark is taken without a rush (the
    // program takes the pause before the bookmark's clicks, in the order made).
    ASSERT_TRUE(waitForPixels(window, numberRect(dvd_layout::ChapterNumber), chapterOne, false))
        << "the second chapter never showed";
    helper.clickInWindow(window, zoneCentre(13));
    const QImage titleShown = grab(window, numberRect(dvd_layout::TitleNumber));
    ASSERT_NE(titleShown, noTitle);

    const QString settings = helper.file(QStringLiteral("config/korvel/settings.ini"));
    const auto read = [&](const char *section, const char *key) {
        return SettingsStore(settings).read(QStringLiteral("dvd"), QString::fromLatin1(section), QString::fromLatin1(key),
                                            QStringLiteral("absent"));
    };
    const auto addBookmark = [&](const char *expectedCounter) {
        helper.clickInWindow(window, zoneCentre(17));
        const QRect menu = test::waitForPopupMenu();
        if (menu.isEmpty())
            return false;
        clickScreen({menu.center().x(), menu.top() + 10}, 1);
        return pollUntil([&] { return read("shuqian", "qz") == QLatin1String(expectedCounter); });
    };
    ASSERT_TRUE(addBookmark("1")) << "no bookmark was written";
    const QString taken = read("dvdfm", "qz1");
    EXPECT_EQ(read("dvdbt", "qz1"), QStringLiteral("1"));
    EXPECT_EQ(read("dvdzj", "qz1"), QStringLiteral("2"));
    // The engine's own time in the second chapter (its clock runs a little behind the chapter mark).
    EXPECT_GT(taken, QStringLiteral("00:00:00"));
    EXPECT_LE(taken, QStringLiteral("00:00:04"));

    helper.clickInWindow(window, zoneCentre(4));
    ASSERT_TRUE(dvd.ended(0));

    // A later run starts in the disc menu; the bookmark, chosen with the right button, brings
    // title 1 back at its time.
    window = dvd.startOnGeneratedDisc();
    ASSERT_NE(window.id, 0UL);
    ASSERT_TRUE(pollUntil([&] { return highlightedMenuButton(window) != 0; })) << "no disc menu";
    helper.clickInWindow(window, zoneCentre(17));
    const QRect menu = test::waitForPopupMenu();
    ASSERT_FALSE(menu.isEmpty()) << "no bookmark menu came up";
    clickScreen({menu.center().x(), menu.bottom() - 10}, 3);
    ASSERT_TRUE(waitForPixels(window, numberRect(dvd_layout::TitleNumber), titleShown, true))
        << "the display never showed title 1";
    ASSERT_TRUE(waitForPixels(window, elapsedTextRect(), idleTime, false));
    helper.clickInWindow(window, zoneCentre(13));
    ASSERT_TRUE(addBookmark("2"));
    EXPECT_EQ(read("dvdbt", "qz2"), QStringLiteral("1"));
    EXPECT_GE(read("dvdfm", "qz2"), taken);

    helper.clickInWindow(window, zoneCentre(4));
    EXPECT_TRUE(dvd.ended(0));
}

// Where a window is on the screen and the rectangles of its shape, as the X server has them.
struct WindowOnScreen {
    QRect geometry;
    std::vector<QRect> shape;
    bool operator==(const WindowOnScreen &) const = default;
};

WindowOnScreen onScreen(unsigned long id)
{
    WindowOnScreen out;
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return out;
    XWindowAttributes a;
    Window child = 0;
    int x = 0;
    int y = 0;
    if (XGetWindowAttributes(dpy, id, &a) &&
        XTranslateCoordinates(dpy, id, DefaultRootWindow(dpy), 0, 0, &x, &y, &child))
        out.geometry = QRect(x, y, a.width, a.height);
    int count = 0;
    int ordering = 0;
    if (XRectangle *rects = XShapeGetRectangles(dpy, id, ShapeBounding, &count, &ordering)) {
        for (int i = 0; i < count; ++i)
            out.shape.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        XFree(rects);
    }
    XCloseDisplay(dpy);
    return out;
}

// Waits until the window's place and shape pass `test`; gives the last seen.
WindowOnScreen waitForWindowState(unsigned long id, const std::function<bool(const WindowOnScreen &)> &test)
{
    WindowOnScreen seen;
    pollUntil([&] { return test(seen = onScreen(id)); });
    return seen;
}

bool plainRectangle(const WindowOnScreen &w)
{
    return w.shape.size() == 1 && w.shape.front() == QRect(QPoint(0, 0), w.geometry.size());
}

// The centre of a main tool bar control, in twips of the window (the bar lies at its top).
QPointF barCentre(const QRect &place)
{
    return QRectF(place).center();
}

TEST(VelmoDvd, FullScreenAndTheFreeWindowGiveBackTheShapedPanel)
{
    VelmoDvd dvd;
    const PanelWindow window = dvd.startOnGeneratedDisc();
    ASSERT_NE(window.id, 0UL) << "no window titled Korvel Velmo-DVD on the generated disc";
    OrlenaProcess &helper = dvd.helper;
    const WindowOnScreen panel = waitForWindowState(window.id, [](const WindowOnScreen &w) { return w.shape.size() > 1; });
    ASSERT_GT(panel.shape.size(), 1U) << "the panel is cut to its mask";

    QRect screen;
    if (Display *dpy = XOpenDisplay(nullptr)) {
        screen = QRect(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
        XCloseDisplay(dpy);
    }
    helper.clickInWindow(window, zoneCentre(3));  // 全屏幕显示
    const WindowOnScreen full = waitForWindowState(
        window.id, [&](const WindowOnScreen &w) { return w.geometry.size() == screen.size() && plainRectangle(w); });
    EXPECT_EQ(full.geometry.size(), screen.size()) << "full screen covers the screen";
    EXPECT_TRUE(plainRectangle(full));

    // The main bar's FREE: a plain free window, wide enough for the whole bar.
    helper.clickInWindow({window.id, full.geometry}, barCentre(dvd_layout::Toolbar1Buttons[11].place));
    const WindowOnScreen free = waitForWindowState(
        window.id, [&](const WindowOnScreen &w) { return w.geometry.width() < screen.width() && plainRectangle(w); });
    ASSERT_LT(free.geometry.width(), screen.width()) << "FREE did not leave full screen";
    EXPECT_TRUE(plainRectangle(free));
    EXPECT_GE(free.geometry.width(), dvd_layout::Toolbar1Buttons[17].place.right() / 15);

    // The grip in the lower right corner resizes it, with no window manager to help.
    const QPoint grip = free.geometry.bottomRight() - QPoint(3, 3);
    const QPoint to = grip - QPoint(120, 90);
    moveTo(grip);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 4; ++step)
        moveTo(grip + (to - grip) * step / 4);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const QSize smaller = free.geometry.size() - QSize(120, 90);
    const WindowOnScreen resized =
        waitForWindowState(window.id, [&](const WindowOnScreen &w) { return w.geometry.size() == smaller; });
    EXPECT_EQ(resized.geometry.size(), smaller) << "the grip did not resize the free window";

    // 返回主界面: the shaped panel again, at the free window's place.
    helper.clickInWindow({window.id, resized.geometry}, barCentre(dvd_layout::Toolbar1Buttons[13].place));
    const WindowOnScreen back = waitForWindowState(window.id, [&](const WindowOnScreen &w) { return w.shape == panel.shape; });
    EXPECT_EQ(back.shape, panel.shape) << "the panel's shape did not come back";
    EXPECT_EQ(back.geometry.size(), panel.geometry.size());
    EXPECT_EQ(back.geometry.topLeft(), resized.geometry.topLeft());

    helper.clickInWindow({window.id, back.geometry}, zoneCentre(4));  // 关闭
    EXPECT_TRUE(dvd.ended(0));
}

TEST(VelmoDvd, EmptyFolderShowsTheNoDiscMessageThenEnds)
{
    VelmoDvd dvd;
    const QString empty = dvd.helper.file(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(dvd.start(empty));
    const PanelWindow window = dvd.waitForWindow();
    ASSERT_NE(window.id, 0UL);
    const PanelWindow message = dvd.helper.waitForWindow(QStringLiteral("提示"));
    ASSERT_NE(message.id, 0UL) << "no message";
    // Nothing ends while the message is up: a second of a clip playing here passes, and the
    // program still runs.
    MediaClock clock;
    ASSERT_TRUE(clock.start());
    ASSERT_TRUE(clock.pass(1.0));
    EXPECT_EQ(dvd.process.state(), QProcess::Running);
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"),
                                                  QString::number(message.id), QStringLiteral("Return")});
    EXPECT_TRUE(dvd.ended(1)) << "the program did not end after the message";
}

TEST(VelmoDvd, TerminationSignalPutsTheScreenSaverBack)
{
    ASSERT_TRUE(runXset({QStringLiteral("s"), QStringLiteral("600")}));
    VelmoDvd dvd;
    ASSERT_NE(dvd.startOnGeneratedDisc().id, 0UL);
    EXPECT_EQ(screenSaverTimeout(), 0) << "the screen saver stays on while the program runs";
    dvd.process.terminate();
    EXPECT_TRUE(dvd.ended(0));
    EXPECT_EQ(screenSaverTimeout(), 600);
}

}  // namespace
}  // namespace korvel::test
