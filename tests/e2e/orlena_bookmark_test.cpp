// links: orlena_tables
// A bookmark outlives the program: taken from the bookmark menu about three seconds into a
// file whose every second is a tone of its own, it brings the file back at that second in a
// later run started without files, as heard at the sound output.
#include "framework/settings/settings_store.h"
#include "player/panel/panel_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/orlena_process.h"
#include "tests/support/popup_menu.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11_screen.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Xlib last: its macros (None, Bool, Status) clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace korvel;
using panel_layout::FirstSkin;
using test::HeardSound;
using test::OrlenaProcess;

KORVEL_ORLENA_SOUND_TAP();

namespace {

const HotZone &firstSkinZone(const char *command)
{
    const ZoneTable &zones = firstSkinZones();
    for (int i = 0; i < zones.size(); ++i)
        if (zones.command(i) == QLatin1String(command))
            return zones.zone(i);
    ADD_FAILURE() << "no zone runs " << command;
    return zones.zone(0);
}

void xdotool(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
}

// A click with `button` (1 left, 3 right) at a screen point, after a move onto it.
void clickAt(QPoint p, int button)
{
    for (const QPoint at : {p - QPoint(1, 0), p})
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
    xdotool({QStringLiteral("click"), QString::number(button)});
}

// Where the expansion panel's "书签" button shows on the screen.
QRect bookmarkButtonOnScreen(const OrlenaProcess &orlena)
{
    constexpr double TwipsPerPixel = 15.0;  // Xvfb's 96 dpi
    const auto &e = FirstSkin.expansion;
    const auto px = [](double twips) { return int(std::lround(twips / TwipsPerPixel)); };
    return QRect(orlena.panel().geometry.topLeft()
                     + QPoint(px(e.panel.left + e.bookmark.left), px(e.panel.top + e.bookmark.top)),
                 QSize(px(e.bookmark.width), px(e.bookmark.height)));
}

// The first skin's "书签" button lies on its expansion panel, which its zone opens.
QRect popUpBookmarkMenu(OrlenaProcess &orlena)
{
    const QRect button = bookmarkButtonOnScreen(orlena);
    const QImage closed = test::grabScreen(button);
    orlena.clickZone(firstSkinZone("expandPanel"));
    if (!test::pollUntil([&] { return test::grabScreen(button) != closed; })) {
        ADD_FAILURE() << "the expansion panel did not open";
        return {};
    }
    const auto &e = FirstSkin.expansion;
    orlena.clickTwips(QPointF(e.panel.left + e.bookmark.left + e.bookmark.width / 2.0,
                              e.panel.top + e.bookmark.top + e.bookmark.height / 2.0));
    return test::waitForPopupMenu();
}

// A point inside the menu's first item ("添加书签") and inside its last one.
constexpr int ItemInset = 10;  // pixels: past the menu's frame, within an item's height
QPoint firstItem(const QRect &menu)
{
    return {menu.center().x(), menu.top() + ItemInset};
}
QPoint lastItem(const QRect &menu)
{
    return {menu.center().x(), menu.bottom() - ItemInset};
}

}  // namespace

TEST(OrlenaBookmark, ABookmarkTakenAtThreeSecondsResumesThereInTheNextRun)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, test::secondsToneHz());
    QString clip;

    // First run: the file plays and the menu is opened early; "添加书签" is clicked as the
    // fourth second begins to be heard (the output runs a little ahead of the player's
    // position), so the bookmark lands about three seconds in.
    ASSERT_TRUE(test::playSecondsClip(orlena, &clip));
    HeardSound &heard = orlena.heard();
    const QRect addMenu = popUpBookmarkMenu(orlena);
    ASSERT_FALSE(addMenu.isEmpty()) << "no bookmark menu came up";
    ASSERT_TRUE(heard.waitUntil([&] { return heard.heardFrames(3) > 0; }, 20000))
        << heard.describe().toStdString();
    clickAt(firstItem(addMenu), 1);

    const QString settings = orlena.file(QStringLiteral("config/korvel/settings.ini"));
    const auto read = [&](const char *section, const char *key) {
        return SettingsStore(settings).read(QStringLiteral("sqs"), QString::fromLatin1(section), QString::fromLatin1(key),
                                            QStringLiteral("absent"));
    };
    test::pollUntil([&] { return read("shuqian", "qz") == QLatin1String("1"); });
    ASSERT_EQ(read("shuqian", "qz"), QStringLiteral("1")) << "no bookmark was written";
    EXPECT_EQ(read("pfm", "qz1"), clip);
    EXPECT_EQ(read("file", "qz1"), QStringLiteral("seconds.mp3"));
    EXPECT_NE(read("tim", "qz1"), QStringLiteral("0"));
    bool ok = false;
    const double at = read("didian", "qz1").toDouble(&ok);
    ASSERT_TRUE(ok) << read("didian", "qz1").toStdString();
    EXPECT_NEAR(at, 3.0, 1.0);

    orlena.clickZone(firstSkinZone("close"));
    ASSERT_TRUE(orlena.waitForExit());
    ASSERT_EQ(orlena.process().exitCode(), 0);

    // Second run, without files: silent until the bookmark is chosen, with the right button.
    ASSERT_TRUE(orlena.start());
    ASSERT_NE(orlena.waitForPanel().id, 0u);
    const QRect openMenu = popUpBookmarkMenu(orlena);
    ASSERT_FALSE(openMenu.isEmpty()) << "no bookmark menu came up";
    ASSERT_GT(openMenu.height(), addMenu.height()) << "the bookmark's item is not in the menu";
    heard.update();
    const qint64 chosen = heard.frames();
    clickAt(lastItem(openMenu), 3);

    heard.waitUntil([&] { return heard.runs(chosen).size() >= 2; }, 20000);
    const QList<test::ToneRun> runs = heard.runs(chosen);
    const std::string what = "bookmark at " + std::to_string(at) + " s; heard after choosing it: " +
                             heard.describe(chosen).toStdString();
    ASSERT_GE(runs.size(), 2) << what;
    // The second it resumes in (or the next, when too little of it is left to be told apart),
    // then on from there.
    const int second = int(std::floor(at));
    EXPECT_GE(runs[0].tone, second) << what;
    EXPECT_LE(runs[0].tone, second + 1) << what;
    EXPECT_LE(std::abs(runs[0].tone - 3), 1) << what;
    EXPECT_EQ(runs[1].tone, runs[0].tone + 1) << what;

    orlena.clickZone(firstSkinZone("close"));
    EXPECT_TRUE(orlena.waitForExit());
}
