// links: orlena_tables dvd_tables X11::X11
// Bad media and bad places against the real programs: media cut short, empty and mislabelled
// files, a name that is not UTF-8, a huge sparse file, an unreadable file, a folder and a FIFO
// named like media, a CD image without its data. orlena meets them on its command line, in a
// play-list file, in a media search and as its CD drive; velmo-dvd meets bad discs on its
// command line. Neither may crash or hang: a bad entry is passed over, the good clip after it is
// heard, and a click on the close button still ends the program.
#include "dvd/tables/dvd_zone_table.h"
#include "framework/skin/hot_zone.h"
#include "player/playlist/playlist_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/bad_media_fixtures.h"
#include "tests/support/orlena_process.h"
#include "tests/support/tone_clips.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11_screen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <iterator>

// Xlib last: its macros clash with Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace korvel::test {
namespace {

KORVEL_ORLENA_SOUND_TAP();

constexpr int BadHz = 440;    // every clip the corpus was cut from
constexpr int GoodHz = 1000;  // the one good clip
constexpr int Bad = 0;        // tone indexes for HeardSound
constexpr int Good = 1;
constexpr int EditZone = 10;
constexpr int CloseZone = 23;
constexpr int DvdCloseZone = 4;
// Generous: a list passes most bad entries in moments, the half clips take a second each and the
// file that shows no stream a few seconds; the whole list takes about ten.
constexpr int HearingMs = 60000;

namespace pl = playlist_layout;

void xdotool(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
    QThread::msleep(100);
}

QPointF centreOf(const QRect &twips)
{
    return QRectF(twips).center();
}

QRect plateOf(const char *label)
{
    const auto b = std::find_if(std::begin(pl::TextButtons), std::end(pl::TextButtons),
                                [&](const pl::TextButton &t) { return qstrcmp(t.label, label) == 0; });
    return b == std::end(pl::TextButtons) ? QRect() : b->plate;
}

// The corpus, and the good clip to follow it.
struct Corpus {
    BadMediaCorpus bad;
    TempDir dir;
    QString good = dir.file(QStringLiteral("good.mp3"));
    bool made = bad.ok() && makeToneClip(good, {{GoodHz, 2.0}});

    // The bad entries a list is made of; running as root the mode-000 file reads like any
    // other, so it is left out, said so.
    QList<BadEntry> listed() const
    {
        QList<BadEntry> out;
        for (const BadEntry &e : bad.entries()) {
            if (e.kind == BadEntry::Kind::Unreadable && !BadMediaCorpus::unreadableIsUnreadable()) {
                std::cout << "[ SKIPPED  ] row \"" << e.label.toStdString()
                          << "\": running as root, mode 000 does not keep the file from being read\n";
                continue;
            }
            out.append(e);
        }
        return out;
    }
    QString describe() const
    {
        QStringList rows;
        for (const BadEntry &e : bad.entries())
            rows << e.label;
        return rows.join(QStringLiteral(", "));
    }
};

// Made once for the tests that only read it.
const Corpus &sharedCorpus()
{
    static const Corpus corpus;
    return corpus;
}

// A key goes where the keyboard focus is: to `window`, once the program has given it the focus.
bool pressOnceFocused(const PanelWindow &window, const char *key)
{
    if (!pollUntil([&] { return hasKeyboardFocus(window.id); }))
        return false;
    xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
    return true;
}

// The close button still answers: the UI thread is not stuck.
::testing::AssertionResult closesOnClick(OrlenaProcess &orlena)
{
    if (orlena.process().state() == QProcess::NotRunning)
        return ::testing::AssertionFailure() << "orlena ended by itself (exit status "
                                             << orlena.process().exitStatus() << ", code "
                                             << orlena.process().exitCode() << ")";
    orlena.clickZone(firstSkinZones().zone(CloseZone));
    if (!orlena.waitForExit(30000))
        return ::testing::AssertionFailure() << "the close button did not end orlena";
    if (orlena.process().exitStatus() != QProcess::NormalExit)
        return ::testing::AssertionFailure() << "orlena crashed on the way out";
    return ::testing::AssertionSuccess();
}

// How many separate times the good clip was heard.
int goodRuns(const HeardSound &heard)
{
    const QList<int> order = heard.toneOrder();
    return int(std::count(order.begin(), order.end(), Good));
}

// Tells when the X server rings its bell: the play-list window's search rings it when it ends.
class BellWatch {
public:
    BellWatch()
    {
        int major = XkbMajorVersion, minor = XkbMinorVersion, error = 0;
        dpy_ = XkbOpenDisplay(nullptr, &event_, &error, &major, &minor, &error);
        if (dpy_) {
            XkbSelectEvents(dpy_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
            // In force before the caller acts: a search of a small folder ends in moments.
            XSync(dpy_, False);
        }
    }
    ~BellWatch()
    {
        if (dpy_)
            XCloseDisplay(dpy_);
    }
    BellWatch(const BellWatch &) = delete;
    BellWatch &operator=(const BellWatch &) = delete;

    bool valid() const { return dpy_ != nullptr; }
    bool waitForBell(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (dpy_ && t.elapsed() < timeoutMs) {
            while (XPending(dpy_)) {
                XEvent e;
                XNextEvent(dpy_, &e);
                if (e.type == event_ && reinterpret_cast<XkbAnyEvent &>(e).xkb_type == XkbBellNotify)
                    return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

private:
    Display *dpy_ = nullptr;
    int event_ = 0;
};

// The play-list window opened from the panel's edit zone.
PanelWindow openPlaylistWindow(OrlenaProcess &orlena)
{
    orlena.clickZone(firstSkinZones().zone(EditZone));
    return orlena.waitForWindow(QStringLiteral("文件选择窗口"));
}

TEST(BadMedia, CommandLinePassesOverEveryBadEntryAndPlaysTheGoodClip)
{
    const Corpus &corpus = sharedCorpus();
    ASSERT_TRUE(corpus.made) << corpus.bad.error().toStdString();
    QStringList args;
    for (const BadEntry &e : corpus.listed())
        args << e.path();  // a name that is not UTF-8 reaches the program decoded the same way
    args << corpus.good;

    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {BadHz, GoodHz});
    ASSERT_TRUE(orlena.start(args));
    ASSERT_NE(orlena.waitForPanel().id, 0UL) << "no panel came up";
    HeardSound &heard = orlena.heard();
    EXPECT_TRUE(heard.waitUntil([&] { return heard.heardFrames(Good) >= HeardSound::framesOf(1.0); }, HearingMs))
        << "the good clip after " << corpus.describe().toStdString() << " was not heard: "
        << heard.describe().toStdString();
    EXPECT_TRUE(closesOnClick(orlena));
}

// Entries as a play-list file holds them: one a line, CR LF, an empty line at the end.
bool writePlaylistFile(const QString &path, const QList<QByteArray> &entries)
{
    QByteArray text;
    for (const QByteArray &e : entries)
        text += e + "\r\n";
    text += "\r\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

TEST(BadMedia, PlayListFromAFileMovesOnAfterEachBadEntry)
{
    const Corpus &corpus = sharedCorpus();
    ASSERT_TRUE(corpus.made) << corpus.bad.error().toStdString();
    // The good clip first (OK starts entry 0): heard again only once the list has got past
    // every bad entry and come round.
    QList<QByteArray> entries{QFile::encodeName(corpus.good)};
    for (const BadEntry &e : corpus.listed())
        entries << e.rawPath;
    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {BadHz, GoodHz});
    // Where the open dialog looks first: it comes up with this file chosen, so Enter takes it
    // (typed names bring up a completion list that outlives the dialog and takes the next click).
    const QString list = orlena.file(QStringLiteral("home/playlist.plf"));
    ASSERT_TRUE(writePlaylistFile(list, entries));
    ASSERT_TRUE(orlena.start());
    ASSERT_NE(orlena.waitForPanel().id, 0UL);
    const PanelWindow window = openPlaylistWindow(orlena);
    ASSERT_NE(window.id, 0UL) << "the edit zone opened no play-list window";

    orlena.clickInWindow(window, centreOf(plateOf("Label7")));  // 打开列表
    const PanelWindow dialog = orlena.waitForWindow(QStringLiteral("打开列表"));
    ASSERT_NE(dialog.id, 0UL) << "no open dialog";
    ASSERT_TRUE(pressOnceFocused(dialog, "Return")) << "the open dialog never took the keys";
    // The dialog goes once it took the file; then OK plays the list from entry 0.
    ASSERT_TRUE(pollUntil([&] { return orlena.waitForWindow(QStringLiteral("打开列表"), 0).id == 0; }))
        << "the open dialog did not take the list";
    orlena.clickInWindow(window, centreOf(plateOf("Label4")));  // 确定

    HeardSound &heard = orlena.heard();
    EXPECT_TRUE(heard.waitUntil([&] { return goodRuns(heard) >= 2; }, HearingMs))
        << "the list did not come round past " << corpus.describe().toStdString() << ": "
        << heard.describe().toStdString();
    // On its way it played the parts of the cut clips that are there.
    EXPECT_GT(heard.heardFrames(Bad), 0) << heard.describe().toStdString();
    EXPECT_TRUE(closesOnClick(orlena));
}

TEST(BadMedia, MediaSearchOverTheCorpusEndsFindsTheGoodClipAndStaysLive)
{
    Corpus corpus;
    ASSERT_TRUE(corpus.made) << corpus.bad.error().toStdString();
    // A corpus of its own: the good clip joins the folder searched, named to come first in the
    // search's name order, so OK starts it.
    ASSERT_TRUE(QFile::copy(corpus.good, corpus.bad.folder() + QStringLiteral("/0good.mp3")));

    OrlenaProcess orlena(OrlenaProcess::Sound::Heard, {BadHz, GoodHz});
    orlena.setEnv(QStringLiteral("KORVEL_SEARCH_ROOTS"), corpus.bad.folder());
    ASSERT_TRUE(orlena.start());
    ASSERT_NE(orlena.waitForPanel().id, 0UL);
    const PanelWindow window = openPlaylistWindow(orlena);
    ASSERT_NE(window.id, 0UL) << "the edit zone opened no play-list window";

    // The fifth type is "*.mp3": the FIFO, the folder, the name that is not UTF-8 all match.
    orlena.clickInWindow(window, QPointF(pl::SearchType.left() + 600, pl::SearchType.center().y()));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(pressOnceFocused(window, "Down")) << "the play-list window never took the keys";
    BellWatch bell;
    ASSERT_TRUE(bell.valid()) << "no XKB on the test's display";
    orlena.clickInWindow(window, centreOf(plateOf("mnuFindFiles")));  // 开始搜索
    ASSERT_TRUE(bell.waitForBell(60000)) << "the search never ended";

    orlena.clickInWindow(window, centreOf(plateOf("Label4")));  // 确定
    HeardSound &heard = orlena.heard();
    EXPECT_TRUE(heard.waitUntil([&] { return goodRuns(heard) >= 2; }, HearingMs))
        << "the found list did not play the good clip and come round to it: " << heard.describe().toStdString();
    EXPECT_TRUE(closesOnClick(orlena));
}

TEST(BadMedia, CdImageWithoutItsDataLeavesThePlayerClosable)
{
    const Corpus &corpus = sharedCorpus();
    ASSERT_TRUE(corpus.made) << corpus.bad.error().toStdString();
    OrlenaProcess orlena(OrlenaProcess::Sound::Silent);
    orlena.setCdDevice(corpus.bad.missingDataCue());
    ASSERT_TRUE(orlena.start());
    ASSERT_NE(orlena.waitForPanel().id, 0UL) << "no panel came up";
    EXPECT_TRUE(closesOnClick(orlena));
}

// velmo-dvd on one bad disc: either its no-disc message, after which it ends with status 1, or a
// quiet refusal (window up, nothing playing), after which its close button ends it with 0.
enum class DvdOutcome { NoDiscMessage, QuietRefusal };

struct DvdCase {
    const char *label;
    QString (*path)(const BadMediaCorpus &);
    DvdOutcome expected;
};

const DvdCase DvdCases[] = {
    {"zero-byte .iso", [](const BadMediaCorpus &c) { return c.emptyIso(); }, DvdOutcome::NoDiscMessage},
    // Its directories name VIDEO_TS.IFO, so it passes for a disc until the engine reads it.
    {"ISO cut short", [](const BadMediaCorpus &c) { return c.truncatedIso(); }, DvdOutcome::QuietRefusal},
    {"FIFO", [](const BadMediaCorpus &c) { return c.entry(BadEntry::Kind::Fifo)->path(); }, DvdOutcome::NoDiscMessage},
    {"folder without VIDEO_TS", [](const BadMediaCorpus &c) { return c.folderWithoutVideoTs(); },
     DvdOutcome::NoDiscMessage},
    // Read or not (root reads it), it holds no disc.
    {"unreadable file", [](const BadMediaCorpus &c) { return c.entry(BadEntry::Kind::Unreadable)->path(); },
     DvdOutcome::NoDiscMessage},
};

class BadDisc : public ::testing::TestWithParam<DvdCase> {};

TEST_P(BadDisc, VelmoDvdRefusesItAndEndsAsItShould)
{
    const DvdCase &c = GetParam();
    const Corpus &corpus = sharedCorpus();
    ASSERT_TRUE(corpus.made) << corpus.bad.error().toStdString();
    OrlenaProcess helper(OrlenaProcess::Sound::Silent);  // its folders, and window lookup
    QProcess dvd;
    helper.startVelmoDvd(dvd, {c.path(corpus.bad)});
    ASSERT_TRUE(dvd.waitForStarted());
    const auto endedWith = [&](int status) {
        return dvd.waitForFinished(30000) && dvd.exitStatus() == QProcess::NormalExit && dvd.exitCode() == status;
    };

    const PanelWindow window = helper.waitForWindow(QStringLiteral("Korvel Velmo-DVD"), 30000);
    ASSERT_NE(window.id, 0UL) << "no window on " << c.label;
    if (c.expected == DvdOutcome::NoDiscMessage) {
        const PanelWindow message = helper.waitForWindow(QStringLiteral("提示"), 30000);
        ASSERT_NE(message.id, 0UL) << "no no-disc message on " << c.label;
        ASSERT_TRUE(pressOnceFocused(message, "Return")) << "the message on " << c.label << " never took the keys";
        EXPECT_TRUE(endedWith(1)) << "velmo-dvd did not end after the message on " << c.label;
    } else {
        // A message box up would keep the close button from ending the program with 0.
        const HotZone &close = dvdPanelZones().zone(DvdCloseZone);
        helper.clickInWindow(window, QPointF((close.left + close.right) / 2, (close.top + close.bottom) / 2));
        EXPECT_TRUE(endedWith(0)) << "the close button did not end velmo-dvd on " << c.label;
    }
    if (dvd.state() != QProcess::NotRunning) {
        dvd.kill();
        dvd.waitForFinished(10000);
    }
}

INSTANTIATE_TEST_SUITE_P(Discs, BadDisc, ::testing::ValuesIn(DvdCases),
                         [](const ::testing::TestParamInfo<DvdCase> &row) {
                             std::string name;
                             for (const char *p = row.param.label; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

}  // namespace
}  // namespace korvel::test
