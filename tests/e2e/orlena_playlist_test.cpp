// links: orlena_tables
// The play-list window on the real program, driven with the pointer and the keys: the panel's
// edit zone opens it, a file is picked in each of two folders through the folder and file
// boxes, and OK plays the list from its first entry, heard at the sound output.
#include "player/playlist/playlist_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/orlena_process.h"
#include "tests/support/tone_clips.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11_screen.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace korvel;
using test::HeardSound;
using test::OrlenaProcess;
namespace pl = playlist_layout;

KORVEL_ORLENA_SOUND_TAP();

namespace {

constexpr int EditZone = 10;
constexpr double TwipsPerPixel = 15.0;  // Xvfb's 96 dpi

void xdotool(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
}

// The pointer moved to `p`, once the X server has it there.
void moveTo(QPoint p)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())});
}

// A hand's click: onto the point, then a press and release there.
void clickAt(QPoint p)
{
    moveTo(p - QPoint(1, 0));
    moveTo(p);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void key(const char *name)
{
    xdotool({QStringLiteral("key"), QString::fromLatin1(name)});
}

// A point of the window given in twips of its client area.
struct PlaylistOnScreen {
    QRect window;
    QPoint at(double x, double y) const
    {
        return window.topLeft() + QPoint(int(std::lround(x / TwipsPerPixel)), int(std::lround(y / TwipsPerPixel)));
    }
    QPoint centreOf(const QRect &twips) const { return at(twips.center().x(), twips.center().y()); }
    QRect area(const QRect &twips) const
    {
        return QRect(at(twips.left(), twips.top()), at(twips.right(), twips.bottom()));
    }
};

// Presses `name` and waits until `area` of the screen shows something else (a folder's listing
// after a key that opens it), so the next click lands on what is listed now.
::testing::AssertionResult keyChanging(const char *name, const QRect &area)
{
    const QImage before = test::grabScreen(area);
    key(name);
    if (test::pollUntil([&] { return test::grabScreen(area) != before; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " changed nothing shown";
}

}  // namespace

TEST(OrlenaPlaylist, FilesPickedInTwoFoldersPlayFromOkInListOrder)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {440, 1000});
    // The folder box opens in the home folder, which holds the two folders.
    const QString home = orlena.file(QStringLiteral("home"));
    const QString a = home + QStringLiteral("/music/a.mp3");
    const QString b = home + QStringLiteral("/video/b.mp3");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/music")) && QDir().mkpath(home + QStringLiteral("/video")));
    ASSERT_TRUE(test::makeToneClip(a, {{440, 2.0}}));
    ASSERT_TRUE(test::makeToneClip(b, {{1000, 2.0}}));
    ASSERT_TRUE(orlena.start());
    ASSERT_NE(orlena.waitForPanel().id, 0u);

    orlena.clickZone(firstSkinZones().zone(EditZone));
    const PlaylistOnScreen list{orlena.waitForWindow(QStringLiteral("文件选择窗口")).geometry};
    ASSERT_FALSE(list.window.isNull()) << "the edit zone opened no play-list window";

    // No window manager gives the window the keys: a click on it does. A click in the folder
    // box only selects, wherever it lands.
    const QPoint folderBox = list.at(pl::FolderBox.center().x(), pl::FolderBox.bottom() - 150);
    const QPoint firstFile = list.at(pl::FileBox.left() + 600, pl::FileBox.top() + 120);
    const QRect files = list.area(pl::FileBox);
    clickAt(folderBox);
    // The folder box lists the home folder's path, then its folders "music" and "video".
    key("End");
    key("Up");
    ASSERT_TRUE(keyChanging("Return", files));  // into music
    clickAt(firstFile);
    clickAt(folderBox);
    key("End");  // music, the folder open, is last now
    key("Up");
    ASSERT_TRUE(keyChanging("Return", files));  // back to home
    key("End");
    ASSERT_TRUE(keyChanging("Return", files));  // into video
    clickAt(firstFile);

    HeardSound &heard = orlena.heard();
    heard.update();
    ASSERT_EQ(heard.runs().size(), 0) << "nothing plays before OK: " << heard.describe().toStdString();
    const auto ok = std::find_if(std::begin(pl::TextButtons), std::end(pl::TextButtons),
                                 [](const pl::TextButton &t) { return qstrcmp(t.label, "Label4") == 0; });
    ASSERT_NE(ok, std::end(pl::TextButtons));
    clickAt(list.centreOf(ok->plate));

    // Entry 0 (music's file) first, then the next entry (video's).
    heard.waitUntil([&] { return heard.toneOrder().size() >= 2; }, 30000);
    const QList<int> order = heard.toneOrder();
    ASSERT_FALSE(order.isEmpty()) << "nothing was heard";
    EXPECT_EQ(order.mid(0, 2), QList<int>({0, 1})) << heard.describe().toStdString();
}
