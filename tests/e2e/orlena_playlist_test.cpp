// links: orlena_tables
// The play-list window on the real program, driven with the pointer and the keys: the panel's
// edit zone opens it, a file is picked in each of two folders through the folder and file
// boxes, and OK plays the list from its first entry, heard at the sound output.
#include "player/playlist/playlist_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/orlena_process.h"
#include "tests/support/tone_clips.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace korvel;
using test::HeardSound;
using test::OrlenaProcess;
namespace pl = playlist_layout;

KORVEL_ORLENA_SOUND_TAP();

namespace {

constexpr int EditZone = 10;
constexpr double TwipsPerPixel = 15.0;  // Xvfb's 96 dpi

QString utf8Property(Display *dpy, Window w, const char *name)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    QString text;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) == Success && data) {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
        XFree(data);
    }
    return text;
}

// The mapped top-level window with this title, in screen pixels (there is no window manager:
// top-level windows are children of the root).
QRect waitForWindow(const QString &title, int timeoutMs = 15000)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return {};
    QRect found;
    QElapsedTimer t;
    t.start();
    while (found.isNull() && t.elapsed() < timeoutMs) {
        Window rootRet, parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(dpy, DefaultRootWindow(dpy), &rootRet, &parent, &children, &n);
        for (unsigned int i = 0; i < n && found.isNull(); ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable
                && utf8Property(dpy, children[i], "_NET_WM_NAME") == title)
                found = QRect(a.x, a.y, a.width, a.height);
        }
        if (children)
            XFree(children);
        if (found.isNull())
            QThread::msleep(50);
    }
    XCloseDisplay(dpy);
    // A moment to paint and take input once mapped.
    if (!found.isNull())
        QThread::msleep(300);
    return found;
}

void xdotool(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
    QThread::msleep(150);
}

// A hand's click: onto the point, then a press and release there.
void clickAt(QPoint p)
{
    xdotool({QStringLiteral("mousemove"), QString::number(p.x() - 1), QString::number(p.y())});
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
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
};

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
    const PlaylistOnScreen list{waitForWindow(QStringLiteral("文件选择窗口"))};
    ASSERT_FALSE(list.window.isNull()) << "the edit zone opened no play-list window";

    // No window manager gives the window the keys: a click on it does. A click in the folder
    // box only selects, wherever it lands.
    const QPoint folderBox = list.at(pl::FolderBox.center().x(), pl::FolderBox.bottom() - 150);
    const QPoint firstFile = list.at(pl::FileBox.left() + 600, pl::FileBox.top() + 120);
    clickAt(folderBox);
    // The folder box lists the home folder's path, then its folders "music" and "video".
    key("End");
    key("Up");
    key("Return");  // into music
    clickAt(firstFile);
    clickAt(folderBox);
    key("End");  // music, the folder open, is last now
    key("Up");
    key("Return");  // back to home
    key("End");
    key("Return");  // into video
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
