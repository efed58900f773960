// links: korvel_vlc korvel_video_surface
// The libvlc DVD navigator on a disc made by dvdauthor: menus, titles, chapters, streams, times,
// scans, snapshots and the start failures.
#include "framework/settings/settings_store.h"
#include "framework/video/video_surface.h"
#include "platform/vlc/vlc_dvd_navigator.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/dvd_fixture.h"
#include "tests/support/dvd_navigator_contract.h"
#include "tests/support/media_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace korvel::test {
namespace {

// Before the shared libvlc instance exists: silent audio, and a home of our own for the
// settings file and the pictures folder.
QString setUpEnvironment()
{
    static TempDir home;
    qputenv("KORVEL_VLC_AOUT", "dummy");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    return home.path();
}
const QString kHome = setUpEnvironment();

bool await(const std::function<bool()> &condition, int ms = 15000)
{
    return QTest::qWaitFor(condition, ms);
}

QString disc()
{
    QString error;
    const QString folder = DvdFixture::folder(&error);
    EXPECT_FALSE(folder.isEmpty()) << error.toStdString();
    return folder;
}

// The menu button dvdnav shows highlighted in `frame`: 1 or 2 when that button's box is red
// and the other's white, else 0 (the menu's buttons not read yet, or no menu). While a menu
// comes up a frame can show one red block over both boxes, before dvdnav takes button moves.
int highlightedButton(const QImage &frame)
{
    if (frame.size() != QSize(720, 480))
        return 0;
    enum Look { Other, Red, White };
    const auto look = [&](const int *box) {
        int red = 0, white = 0, samples = 0;
        for (int y = box[1] + 12; y < box[1] + box[3] - 12; y += 8) {
            for (int x = box[0] + 12; x < box[0] + box[2] - 12; x += 16) {
                const QColor c = frame.pixelColor(x, y);
                red += c.red() > 150 && c.red() > c.green() + 60 && c.red() > c.blue() + 60;
                white += c.red() > 180 && c.green() > 180 && c.blue() > 180;
                ++samples;
            }
        }
        return red * 4 > samples * 3 ? Red : white * 4 > samples * 3 ? White : Other;
    };
    const Look upper = look(DvdFixture::kMenuButtons[0]), lower = look(DvdFixture::kMenuButtons[1]);
    if (upper == Red && lower == White)
        return 1;
    if (upper == White && lower == Red)
        return 2;
    return 0;
}

struct VlcRig {
    static std::unique_ptr<DvdNavigator> start()
    {
        auto nav = std::make_unique<VlcDvdNavigator>(disc());
        const std::uint32_t code = nav->startPlayback();
        EXPECT_EQ(code, DvdError::Ok);
        return code == DvdError::Ok ? std::move(nav) : nullptr;
    }
    static bool await(const std::function<bool()> &condition) { return test::await(condition); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Vlc, DvdNavigatorContract, VlcRig);

class VlcDvdNavigatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = disc();
        ASSERT_FALSE(folder.isEmpty());
    }

    // Started on the disc, which opens in its root menu.
    void start()
    {
        nav = std::make_unique<VlcDvdNavigator>(folder);
        ASSERT_EQ(nav->startPlayback(), DvdError::Ok);
        ASSERT_TRUE(await([&] { return nav->titleCount() == 2 && !nav->currentFrame().isNull(); }));
    }

    bool playing(int title, int chapter = 1)
    {
        return await([&] {
            return nav->displayNumberA() == title && nav->displayNumberB() == chapter && nav->audioStreamCount() == 2
                && nav->subtitleStreamCount() == 1;
        });
    }

    // The menu shows; it takes button moves once dvdnav has read its buttons, which libvlc does
    // not report, but the picture does: a button is highlighted from then on.
    bool inMenu()
    {
        return await([&] { return nav->audioStreamCount() == 0 && highlightedButton(nav->currentFrame()) != 0; });
    }
    bool highlighted(int button)
    {
        return await([&] { return highlightedButton(nav->currentFrame()) == button; });
    }

    QString folder;
    std::unique_ptr<VlcDvdNavigator> nav;
};

// Anything but a video DVD is reported at start as no disc, so the window can say so, rather
// than opening and closing again a moment later.
TEST_F(VlcDvdNavigatorTest, NoDiscWhereTheSourceHoldsNone)
{
    TempDir tmp;
    QDir().mkpath(tmp.file(QStringLiteral("empty")));
    QFile text(tmp.file(QStringLiteral("notes.iso")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(64 * 1024, 'a'));
    text.close();
    QDir().mkpath(tmp.file(QStringLiteral("audio")));
    const AudioCdImage audio = makeAudioCdImage(tmp.file(QStringLiteral("audio")));
    ASSERT_TRUE(QFile::exists(audio.binPath));
    for (const QString &source : {tmp.file(QStringLiteral("missing")), tmp.file(QStringLiteral("empty")),
                                  tmp.file(QStringLiteral("notes.iso")), audio.cuePath, audio.binPath,
                                  QStringLiteral("/dev/null")}) {
        VlcDvdNavigator n(source);
        EXPECT_EQ(n.startPlayback(), DvdError::NoDisc) << source.toStdString();
        EXPECT_EQ(n.titleLengthText(), QStringLiteral("00:00:00"));
        EXPECT_EQ(n.titleCount(), 0);
    }
}

// The angle count is the disc's: here a copy of the test disc whose title table gives title 2
// three angles. Only the first of them can be played.
TEST_F(VlcDvdNavigatorTest, AnglesAreReadFromTheDisc)
{
    EXPECT_EQ(DvdSource::fromPath(folder).titleAngles(), (QList<int>{1, 1}));
    TempDir tmp;
    const QString videoTs = tmp.file(QStringLiteral("VIDEO_TS"));
    ASSERT_TRUE(QDir().mkpath(videoTs));
    for (const QString &name : QDir(folder + QStringLiteral("/VIDEO_TS")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/VIDEO_TS/") + name, videoTs + QLatin1Char('/') + name));
    QFile ifo(videoTs + QStringLiteral("/VIDEO_TS.IFO"));
    ASSERT_TRUE(ifo.open(QIODevice::ReadWrite));
    QByteArray data = ifo.readAll();
    // The title table's sector is at 0xC4; title 2's entry is its second, of 12 bytes from byte 8.
    const qsizetype table =
        qsizetype(quint8(data[0xC4]) << 24 | quint8(data[0xC5]) << 16 | quint8(data[0xC6]) << 8 | quint8(data[0xC7]))
        * 2048;
    ASSERT_LT(table + 8 + 24, data.size());
    data[table + 8 + 12 + 1] = 3;  // title 2's angles
    ASSERT_TRUE(ifo.seek(0));
    ASSERT_EQ(ifo.write(data), data.size());
    ifo.close();
    ASSERT_EQ(DvdSource::fromPath(tmp.path()).titleAngles(), (QList<int>{1, 3}));

    folder = tmp.path();
    start();
    EXPECT_EQ(nav->angleCount(), 0) << "a menu has no angles";
    ASSERT_EQ(nav->jumpToTitle(2), DvdError::Ok);
    ASSERT_TRUE(playing(2));
    EXPECT_EQ(nav->angleCount(), 3);
    const struct { int index; std::uint32_t result; } cases[] = {
        {0, DvdError::Ok}, {1, DvdError::Failed}, {3, DvdError::Failed}};
    for (const auto &c : cases)
        EXPECT_EQ(nav->setAngleNumber(c.index), c.result) << c.index;
    ASSERT_EQ(nav->jumpToTitle(1), DvdError::Ok);
    ASSERT_TRUE(playing(1));
    EXPECT_EQ(nav->angleCount(), 1);
}

TEST_F(VlcDvdNavigatorTest, SourceComesFromTheCallerThenTheSetting)
{
    const QString missing = folder + QStringLiteral("/nowhere");
    const struct { QString given, setting; std::uint32_t result; } cases[] = {
        {QString(), folder, DvdError::Ok},
        {QString(), missing, DvdError::NoDisc},
        {missing, folder, DvdError::NoDisc},
        {folder + QStringLiteral("/VIDEO_TS"), missing, DvdError::Ok},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteSetting(QStringLiteral("korvel"), QStringLiteral("dvd"), QStringLiteral("device"), c.setting));
        VlcDvdNavigator n(c.given);
        EXPECT_EQ(n.startPlayback(), c.result) << c.given.toStdString() << " / " << c.setting.toStdString();
        if (c.result == DvdError::Ok) {
            EXPECT_TRUE(await([&] { return n.titleCount() == 2; }));
        }
    }
    WriteSetting(QStringLiteral("korvel"), QStringLiteral("dvd"), QStringLiteral("device"), QString());
}

TEST_F(VlcDvdNavigatorTest, MenuButtonsLeadToTheTitles)
{
    start();
    // The disc opens in its menu: no title yet, so the display reads nothing loaded.
    ASSERT_TRUE(inMenu());
    EXPECT_EQ(nav->displayNumberA(), 0);
    EXPECT_EQ(nav->titleLengthText(), QStringLiteral("00:00:00"));
    EXPECT_EQ(nav->angleCount(), 0);

    EXPECT_EQ(nav->menuButtonDown(), DvdError::Ok);
    ASSERT_TRUE(highlighted(2));
    EXPECT_EQ(nav->menuButtonActivate(), DvdError::Ok);
    ASSERT_TRUE(playing(2)) << "the lower button plays title 2";

    ASSERT_EQ(nav->openDiscMenu(3), DvdError::Ok);
    ASSERT_TRUE(inMenu());
    // The title the menu was called from stays on the display.
    EXPECT_EQ(nav->displayNumberA(), 2);
    EXPECT_EQ(nav->titleLengthText(), QStringLiteral("00:00:06"));
    EXPECT_EQ(nav->menuButtonUp(), DvdError::Ok);
    ASSERT_TRUE(highlighted(1));
    EXPECT_EQ(nav->menuButtonActivate(), DvdError::Ok);
    EXPECT_TRUE(playing(1)) << "the upper button plays title 1";
}

TEST_F(VlcDvdNavigatorTest, LeavingTheMenuResumesTheTitle)
{
    start();
    EXPECT_EQ(nav->leaveDiscMenu(), DvdError::Ok) << "from the start menu: the first title";
    ASSERT_TRUE(playing(1));
    ASSERT_EQ(nav->jumpToChapter(2), DvdError::Ok);
    ASSERT_TRUE(playing(1, 2));
    ASSERT_EQ(nav->openDiscMenu(3), DvdError::Ok);
    ASSERT_TRUE(inMenu());
    EXPECT_EQ(nav->menuSessionBegin(), DvdError::Ok);
    EXPECT_TRUE(nav->menuSessionActive());
    EXPECT_EQ(nav->leaveDiscMenu(), DvdError::Ok);
    EXPECT_EQ(nav->menuSessionEnd(), DvdError::Ok);
    EXPECT_FALSE(nav->menuSessionActive());
    ASSERT_TRUE(playing(1, 2)) << "back in the chapter it was left in";

    // A chapter chosen while the menu shows is one of the title the menu was called from.
    ASSERT_EQ(nav->openDiscMenu(3), DvdError::Ok);
    ASSERT_TRUE(inMenu());
    ASSERT_EQ(nav->jumpToChapter(1), DvdError::Ok);
    EXPECT_TRUE(playing(1, 1));
}

TEST_F(VlcDvdNavigatorTest, ElapsedTimeAdvancesWhilePlayingAndHoldsWhilePaused)
{
    start();
    ASSERT_EQ(nav->jumpToTitle(2), DvdError::Ok);
    ASSERT_TRUE(playing(2));
    const QRegularExpression timeText(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(timeText.match(nav->elapsedTimeText()).hasMatch()) << nav->elapsedTimeText().toStdString();
    ASSERT_TRUE(await([&] { return nav->elapsedTimeText() >= QStringLiteral("00:00:02"); }));

    // Time passing is read on a second player, so a slow machine cannot pass for a pause.
    test::MediaClock clock;
    ASSERT_TRUE(clock.start());
    ASSERT_EQ(nav->pausePlayback(), DvdError::Ok);
    ASSERT_TRUE(clock.pass(0.5));  // the engine takes the pause
    const QString held = nav->elapsedTimeText();
    ASSERT_TRUE(clock.pass(1.2));
    EXPECT_EQ(nav->elapsedTimeText(), held);
    ASSERT_EQ(nav->startPlayback(), DvdError::Ok) << "play resumes a pause";
    EXPECT_TRUE(await([&] { return nav->elapsedTimeText() > held; }));
}

TEST_F(VlcDvdNavigatorTest, ScansRunBothWays)
{
    start();
    test::MediaClock clock;  // a clip playing alongside at normal speed
    ASSERT_TRUE(clock.start());
    ASSERT_EQ(nav->jumpToTitle(2), DvdError::Ok);
    ASSERT_TRUE(playing(2));
    // Five times as fast: the title gets to its fourth second while the clip plays not even
    // three (at normal speed it would take nearly four).
    const double started = clock.now();
    ASSERT_EQ(nav->scanForward(5.0), DvdError::Ok);
    ASSERT_TRUE(await([&] { return nav->elapsedTimeText() >= QStringLiteral("00:00:04"); }));
    EXPECT_LT(clock.now() - started, 2.5);

    ASSERT_EQ(nav->scanBackward(5.0), DvdError::Ok);
    EXPECT_TRUE(await([&] { return nav->elapsedTimeText() <= QStringLiteral("00:00:01"); }))
        << nav->elapsedTimeText().toStdString();
    EXPECT_EQ(nav->displayNumberA(), 2) << "the scan stops at the title's start";
    ASSERT_EQ(nav->startPlayback(), DvdError::Ok);
    EXPECT_TRUE(await([&] { return nav->elapsedTimeText() >= QStringLiteral("00:00:02"); }));
}

TEST_F(VlcDvdNavigatorTest, GoBackRestartsTheChapter)
{
    start();
    ASSERT_EQ(nav->jumpToTitle(2), DvdError::Ok);
    ASSERT_TRUE(playing(2));
    ASSERT_EQ(nav->jumpToTimeText(QStringLiteral("00:00:03")), DvdError::Ok);
    ASSERT_TRUE(await([&] { return nav->elapsedTimeText() >= QStringLiteral("00:00:03") && nav->displayNumberB() == 2; }));
    ASSERT_EQ(nav->menuGoBack(), DvdError::Ok);
    EXPECT_TRUE(await([&] { return nav->elapsedTimeText() <= QStringLiteral("00:00:02"); }))
        << nav->elapsedTimeText().toStdString();
    EXPECT_EQ(nav->displayNumberB(), 2);
}

TEST_F(VlcDvdNavigatorTest, SnapshotSavesTheShownPictureAsPng)
{
    start();
    QSignalSpy frames(nav.get(), &DvdNavigator::frameReady);
    ASSERT_EQ(nav->jumpToTitle(1), DvdError::Ok);
    ASSERT_TRUE(playing(1));
    ASSERT_TRUE(frames.wait(5000));
    // libvlc tells the pixel shape a moment after the first picture.
    ASSERT_TRUE(await([&] { return nav->elapsedTimeText() >= QStringLiteral("00:00:01"); }));
    // The frame itself tells the shape the window paints it at: 720 × 480 pixels of 8:9 make 4:3.
    const QImage frame = nav->currentFrame();
    ASSERT_EQ(frame.size(), QSize(720, 480));
    EXPECT_NEAR(VideoSurface::pixelAspectOf(frame) * frame.width() / frame.height(), 4.0 / 3.0, 4.0 / 300.0);

    ASSERT_EQ(nav->saveSnapshot(), DvdError::Ok);
    const QString first = nav->lastSnapshotPath();
    ASSERT_EQ(nav->saveSnapshot(), DvdError::Ok);
    const QString second = nav->lastSnapshotPath();
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).path(), kHome + QStringLiteral("/Pictures"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^velmo-\\d{8}-\\d{6}(-\\d+)?\\.png$"))
                    .match(QFileInfo(first).fileName()).hasMatch())
        << first.toStdString();

    const QImage image(first, "PNG");
    ASSERT_FALSE(image.isNull());
    // 720 × 480 stored pixels shown at 4:3.
    EXPECT_EQ(image.size(), QSize(640, 480));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 16)
        for (int x = 0; x < image.width(); x += 16)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "a test picture, not a blank frame";
}

// Whether the subtitle's white box covers its place in the current picture.
bool subtitleShown(const QImage &frame)
{
    const int *box = DvdFixture::kSubtitleBox;
    if (frame.width() < box[0] + box[2] || frame.height() < box[1] + box[3])
        return false;
    for (int y = box[1] + 4; y < box[1] + box[3] - 4; y += 8) {
        for (int x = box[0] + 4; x < box[0] + box[2] - 4; x += 16) {
            const QColor c = frame.pixelColor(x, y);
            if (c.red() < 200 || c.green() < 200 || c.blue() < 200)
                return false;
        }
    }
    return true;
}

TEST_F(VlcDvdNavigatorTest, ChosenSubtitleAppearsOnThePicture)
{
    start();
    ASSERT_EQ(nav->jumpToTitle(1), DvdError::Ok);
    // A subtitle is due 0.9 s of every second: none may show in any picture of the first two.
    int shown = 0;
    const QMetaObject::Connection watch = QObject::connect(nav.get(), &DvdNavigator::frameReady, [&] {
        shown += subtitleShown(nav->currentFrame());
    });
    ASSERT_TRUE(playing(1));
    ASSERT_TRUE(await([&] { return nav->elapsedTimeText() >= QStringLiteral("00:00:02"); }));
    QObject::disconnect(watch);
    EXPECT_EQ(shown, 0) << "subtitles start switched off";
    ASSERT_EQ(nav->setSubtitleStream(0), DvdError::Ok);
    EXPECT_TRUE(await([&] { return subtitleShown(nav->currentFrame()); }));
}

TEST_F(VlcDvdNavigatorTest, EjectOfAFolderStopsButOpensNothing)
{
    start();
    ASSERT_EQ(nav->jumpToTitle(1), DvdError::Ok);
    ASSERT_TRUE(playing(1));
    EXPECT_EQ(nav->ejectDisc(), DvdError::Failed);
    EXPECT_EQ(nav->titleLengthText(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(nav->currentFrame().isNull());
    // Play opens the disc again, in its menu.
    ASSERT_EQ(nav->startPlayback(), DvdError::Ok);
    EXPECT_TRUE(await([&] { return nav->titleCount() == 2; }));
}

TEST_F(VlcDvdNavigatorTest, AnEarlierDiscsFailureDoesNotCloseTheNextOne)
{
    // A disc whose VIDEO_TS.IFO is unreadable: the engine opens it and then reports an error.
    TempDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.file(QStringLiteral("VIDEO_TS"))));
    QFile ifo(tmp.file(QStringLiteral("VIDEO_TS/VIDEO_TS.IFO")));
    ASSERT_TRUE(ifo.open(QIODevice::WriteOnly));
    ifo.write(QByteArray(8192, 'x'));
    ifo.close();

    nav = std::make_unique<VlcDvdNavigator>(tmp.path());
    ASSERT_EQ(nav->startPlayback(), DvdError::Ok);
    // The engine fails while the UI thread is busy: its events wait in the queue.
    ASSERT_TRUE(test::pollUntil([&] { return nav->engineStopped(); })) << "the bad disc never failed";
    nav->setSource(folder);
    ASSERT_EQ(nav->startPlayback(), DvdError::Ok);
    // The queued failure belongs to the bad disc; the good one stays open and answers.
    ASSERT_TRUE(await([&] { return nav->titleCount() == 2 && !nav->currentFrame().isNull(); }));
    ASSERT_EQ(nav->jumpToTitle(2), DvdError::Ok);
    ASSERT_TRUE(playing(2));
    EXPECT_EQ(nav->titleLengthText(), QStringLiteral("00:00:06"));
    EXPECT_EQ(nav->jumpToChapter(3), DvdError::Ok);
    EXPECT_TRUE(playing(2, 3));
}

}  // namespace
}  // namespace korvel::test
