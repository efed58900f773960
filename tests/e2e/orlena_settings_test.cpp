// links: orlena_tables
// The settings window on the real program, judged by what reaches the sound output: opened from
// the panel's tools zone, "2 倍速" plays the seconds twice as fast, an A-B loop keeps playback
// between its marks, the bass meter's bottom cuts a low tone, a skin switch stores the choice
// and swaps the panel, and a support request reaches the configured mail transport.
#include "framework/settings/settings_store.h"
#include "player/panel/panel_layout.h"
#include "player/settings/mail_layout.h"
#include "player/settings/settings_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/orlena_process.h"
#include "tests/support/tone_clips.h"
#include "tests/support/wait_until.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// Xlib last: its macros (None, Bool, Status) clash with the headers above.
#include <X11/Xlib.h>

using namespace korvel;
using test::HeardSound;
using test::OrlenaProcess;
using test::PanelWindow;
namespace sl = settings_layout;

KORVEL_ORLENA_SOUND_TAP();

namespace {

// Places in twips of the settings window's body.
QPointF onPage(const QRect &frame, QPoint inFrame, QPoint offset = {120, 120})
{
    return QPointF(sl::Page.left() + frame.left() + inFrame.x() + offset.x(),
                   sl::Page.top() + frame.top() + inFrame.y() + offset.y());
}
QPointF onCaption(QPoint caption)
{
    return QPointF(caption.x() + 150, caption.y() + 90);
}

// Whether top-level window `id` is there and mapped.
bool isShown(unsigned long id)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    bool shown = false;
    Window rootRet, parent, *children = nullptr;
    unsigned int n = 0;
    XQueryTree(dpy, DefaultRootWindow(dpy), &rootRet, &parent, &children, &n);
    for (unsigned int i = 0; i < n && !shown; ++i) {
        XWindowAttributes a;
        shown = children[i] == id && XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable;
    }
    if (children)
        XFree(children);
    XCloseDisplay(dpy);
    return shown;
}

// The tools zone of the first skin opens the settings window.
PanelWindow openSettings(OrlenaProcess &orlena)
{
    const ZoneTable &zones = firstSkinZones();
    constexpr int tools = 9;
    EXPECT_EQ(zones.command(tools), QLatin1String("tools"));
    orlena.clickZone(zones.zone(tools));
    return orlena.waitForWindow(QStringLiteral("设置窗口"));
}

}  // namespace

TEST(OrlenaSettings, DoubleRatePlaysEachSecondInHalfTheTime)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, test::secondsToneHz());
    ASSERT_TRUE(test::playSecondsClip(orlena));
    const PanelWindow settings = openSettings(orlena);
    ASSERT_NE(settings.id, 0u);
    HeardSound &heard = orlena.heard();
    // "2 倍速" (Check1) sits at (2280, 240) of the rate frame.
    orlena.clickInWindow(settings, onPage(sl::RateSoundFrame, {2280, 240}));
    heard.update();
    const qint64 click = heard.frames();
    // Past what was on its way at the click, whole seconds of the file last about half a second.
    const auto wholeRuns = [&] {
        QList<test::ToneRun> runs = heard.runs(click + HeardSound::framesOf(1.5));
        if (!runs.isEmpty())
            runs.removeFirst();  // cut by the window's start
        if (!runs.isEmpty())
            runs.removeLast();   // still growing
        return runs;
    };
    heard.waitUntil([&] { return wholeRuns().size() >= 4; }, 20000);
    const QList<test::ToneRun> runs = wholeRuns();
    const std::string what = heard.describe(click).toStdString();
    ASSERT_GE(runs.size(), 4) << what;
    for (const test::ToneRun &run : runs) {
        if (run.tone == 0 || run.tone == 9)
            continue;  // the loop's seam joins the last and first seconds
        EXPECT_GE(run.frames, HeardSound::framesOf(0.35)) << what;
        EXPECT_LE(run.frames, HeardSound::framesOf(0.65)) << what;
    }
}

TEST(OrlenaSettings, AnABLoopKeepsPlaybackBetweenItsMarks)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, test::secondsToneHz());
    ASSERT_TRUE(test::playSecondsClip(orlena));
    const PanelWindow settings = openSettings(orlena);
    ASSERT_NE(settings.id, 0u);
    HeardSound &heard = orlena.heard();
    const auto nowHearing = [&] {
        heard.update();
        return heard.toneAt(heard.frames());
    };
    // Start mark within second 2, end mark at second 5.
    ASSERT_TRUE(heard.waitUntil([&] { return nowHearing() == 2; }, 20000)) << heard.describe().toStdString();
    orlena.clickInWindow(settings, onCaption(sl::RepeatStart));
    ASSERT_TRUE(heard.waitUntil([&] { return nowHearing() == 5; }, 20000)) << heard.describe().toStdString();
    orlena.clickInWindow(settings, onCaption(sl::RepeatEnd));
    orlena.clickInWindow(settings, onCaption(sl::RepeatLoop));
    // Judged from the first jump back to the start mark: armed once playback has passed the end
    // mark, the loop first plays on round the clip.
    ASSERT_TRUE(heard.waitUntil([&] { return nowHearing() == 2; }, 30000)) << heard.describe().toStdString();
    heard.update();
    const qint64 from = heard.frames();
    heard.waitUntil([&] { return heard.frames() >= from + HeardSound::framesOf(20.0); }, 40000);
    const QList<int> order = heard.toneOrder(from);
    const std::string what = heard.describe(from).toStdString();
    ASSERT_GE(heard.frames(), from + HeardSound::framesOf(20.0)) << what;
    for (const int tone : order) {
        EXPECT_GE(tone, 2) << what;
        EXPECT_LE(tone, 6) << what;  // the end second may finish before the jump lands
    }
    EXPECT_GE(std::count(order.cbegin(), order.cend(), 2), 4) << "about one pass in four seconds; " << what;
}

TEST(OrlenaSettings, TheBassMetersBottomCutsALowTone)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {100});
    const QString clip = orlena.file(QStringLiteral("low.mp3"));
    ASSERT_TRUE(test::makeToneClip(clip, {{100, 30.0}}));
    ASSERT_TRUE(orlena.start({clip}));
    ASSERT_NE(orlena.waitForPanel().id, 0u);
    HeardSound &heard = orlena.heard();
    ASSERT_TRUE(heard.waitUntil([&] { return heard.frames() >= HeardSound::framesOf(2.0); }, 20000));
    const qint64 beforeEnd = heard.frames();
    const int before = heard.peak(beforeEnd - HeardSound::framesOf(1.0), beforeEnd);

    const PanelWindow settings = openSettings(orlena);
    ASSERT_NE(settings.id, 0u);
    // "低音" is chosen at load; a press on the meter's bottom segment sets the lowest bass level.
    const QPointF bottom = onPage(sl::TitleToneFrame, sl::ToneMeter.topLeft(), {140, 655});
    orlena.clickInWindow(settings, bottom);
    heard.update();
    const qint64 cut = heard.frames() + HeardSound::framesOf(1.5);
    ASSERT_TRUE(heard.waitUntil([&] { return heard.frames() >= cut + HeardSound::framesOf(1.0); }, 20000));
    const int after = heard.peak(cut, cut + HeardSound::framesOf(1.0));
    EXPECT_GT(before, 1000) << "the tone was heard before";
    EXPECT_LT(after, before / 2) << "more than 6 dB less: " << before << " -> " << after;
}

TEST(OrlenaSettings, ASkinSwitchStoresTheChoiceAndSwapsThePanel)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Silent);
    ASSERT_TRUE(orlena.start());
    const PanelWindow first = orlena.waitForPanel();
    ASSERT_NE(first.id, 0u);
    const PanelWindow settings = openSettings(orlena);
    ASSERT_NE(settings.id, 0u);
    orlena.clickInWindow(settings, onCaption(sl::Tabs[1].place));  // "界面"
    // "经典之作" (Label50) at (480, 600) of the skin page, then "选定界面" (Label48) at (4680, 1920).
    orlena.clickInWindow(settings, onPage(QRect(), {480, 600}, {150, 90}));
    orlena.clickInWindow(settings, onPage(QRect(), {4680, 1920}, {150, 90}));

    SettingsStore store(orlena.file(QStringLiteral("config/korvel/settings.ini")));
    const auto stored = [&] {
        return store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QString());
    };
    test::pollUntil([&] { return !stored().isEmpty(); });
    EXPECT_EQ(stored(), QStringLiteral("morvanj"));
    // The second skin's panel shows, as wide as its skin (the confirmation box has the same title).
    const int secondWidth = int(std::lround(panel_layout::SecondSkin.surfaceWidth / 15.0));
    const PanelWindow second = orlena.waitForWindow(QStringLiteral("Korvel Velmo"), 20000,
                                                    [&](const QRect &g) { return g.width() == secondWidth; });
    ASSERT_NE(second.id, 0u) << "no panel " << secondWidth << " pixels wide";
    EXPECT_NE(second.id, first.id);
    EXPECT_TRUE(test::pollUntil([&] { return !isShown(first.id); })) << "the first skin's panel closed";
}

TEST(OrlenaSettings, ASupportRequestReachesTheMailTransport)
{
    OrlenaProcess orlena(OrlenaProcess::Sound::Silent);
    // A transport that keeps its arguments and the message it is given.
    const QString standIn = orlena.file(QStringLiteral("record mail.sh"));
    const QString received = orlena.file(QStringLiteral("received.eml"));
    {
        QFile script(standIn);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.args'\ncat > '%1.part'\nmv '%1.part' '%1'\n")
                         .arg(received)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    SettingsStore store(orlena.file(QStringLiteral("config/korvel/settings.ini")));
    ASSERT_TRUE(store.write(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("command"),
                            QLatin1Char('"') + standIn + QStringLiteral("\" -t -oi")));
    ASSERT_TRUE(store.write(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("support"),
                            QStringLiteral("help@example.org")));
    ASSERT_TRUE(orlena.start());
    ASSERT_NE(orlena.waitForPanel().id, 0u);
    const PanelWindow settings = openSettings(orlena);
    ASSERT_NE(settings.id, 0u);
    orlena.clickInWindow(settings, onCaption(sl::Tabs[3].place));  // "技术支持"
    const auto inField = [](const mail_layout::Field &f) { return onPage(QRect(), f.place.topLeft(), {150, 130}); };
    orlena.clickInWindow(settings, inField(mail_layout::SupportFields[0]));
    orlena.typeText(QStringLiteral("Li Lei"));
    orlena.clickInWindow(settings, inField(mail_layout::SupportFields[1]));
    orlena.typeText(QStringLiteral("no sound; $(id)"));
    orlena.clickInWindow(settings, onPage(QRect(), mail_layout::SupportSend, {150, 90}));

    test::pollUntil([&] { return QFile::exists(received); });
    QFile mail(received);
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly)) << "nothing reached the transport";
    const QByteArray message = mail.readAll();
    const qsizetype split = message.indexOf("\n\n");
    ASSERT_GT(split, 0) << message.toStdString();
    const QByteArray headers = message.left(split);
    EXPECT_TRUE(headers.startsWith("To: help@example.org\n")) << headers.toStdString();
    EXPECT_FALSE(headers.contains("Li Lei")) << "no field text in a header";
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(message.mid(split + 2))),
              QStringLiteral("您的姓名: Li Lei\n支持内容: no sound; $(id)"));
    QFile args(received + QStringLiteral(".args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), QByteArray("-t -oi"));
}
