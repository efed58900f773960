// links: orlena_app korvel_fakes
// The player's start-up and close on test doubles: which panel shows, the disc probes, the
// bookmark menu, the splash and holder timers, and the exit sequence's order.
#include "framework/settings/settings_store.h"
#include "platform/fake/fake_cd_audio.h"
#include "player/app/orlena_app.h"
#include "player/bookmarks/form9.h"
#include "player/panel/animation_box.h"
#include "player/panel/skin_panel.h"
#include "player/startup/form8.h"
#include "player/tiles/player_tiles.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace korvel;

namespace {

struct Harness {
    // What the platform answers: a drive root and the first matches per (folder, pattern).
    QString cdRoot;
    QMap<QString, QString> matches;
    QList<qint64> disc;
    QStringList events;
    QList<FakeCdAudio *> devices;

    // An audio CD of one three-second track in the drive at /cd/.
    void insertAudioCd()
    {
        cdRoot = QStringLiteral("/cd/");
        disc = {3000};
        matches[QStringLiteral("/cd/|*01*.cda")] = QStringLiteral("Track01.cda");
    }

    OrlenaServices services()
    {
        OrlenaServices s;
        s.makeCdAudio = [this] {
            auto cd = std::make_unique<FakeCdAudio>();
            if (!disc.isEmpty())
                cd->insertDisc(disc);
            devices.append(cd.get());
            return cd;
        };
        s.findCdDrive = [this] { return cdRoot; };
        s.firstMatch = [this](const QString &folder, const QString &pattern) {
            return matches.value(folder + QLatin1Char('|') + pattern);
        };
        s.launcherNotice = [this] {
            events << QStringLiteral("notice") + (devices.isEmpty() ? QString() : QStringLiteral(" after ") + devices[0]->commands().join(QLatin1Char(',')));
            return true;
        };
        s.endProcess = [this] { events << QStringLiteral("end"); };
        return s;
    }
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
    }
    QString settingsFile() const { return home_.file(QStringLiteral("korvel/settings.ini")); }

    test::TempDir home_;
    Harness h_;
};

}  // namespace

TEST_F(Startup, StoredSkinChoosesThePanelAndNothingIsWritten)
{
    const struct { const char *stored; const char *form; } cases[] = {
        {nullptr, "Form1"}, {"morvany", "Form1"}, {"morvanj", "Form80"}, {"MORVANJ", "Form1"}, {"other", "Form1"},
    };
    for (const auto &c : cases) {
        QFile::remove(settingsFile());
        if (c.stored) {
            ASSERT_TRUE(WriteSetting(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QString::fromLatin1(c.stored)));
        }
        QByteArray before;
        if (QFile f(settingsFile()); f.open(QIODevice::ReadOnly))
            before = f.readAll();
        OrlenaApp app(h_.services());
        app.start();
        SkinPanel *panel = app.skinPanel();
        EXPECT_EQ(panel->objectName(), QString::fromLatin1(c.form)) << (c.stored ? c.stored : "(absent)");
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->windowTitle(), QStringLiteral("Korvel Velmo"));
        EXPECT_FALSE(panel->mask().isEmpty());
        EXPECT_TRUE(panel->displayStripDrag().isHooked());
        EXPECT_TRUE(panel->animationBoxDrag().isHooked());
        EXPECT_EQ(panel->animationBox()->cell(), 5);
        EXPECT_EQ(panel->state().AnimCell, 1);
        QByteArray after;
        if (QFile f(settingsFile()); f.open(QIODevice::ReadOnly))
            after = f.readAll();
        EXPECT_EQ(after, before) << "start-up writes nothing";
        EXPECT_FALSE(QFile::exists(settingsFile()) && !c.stored);
    }
}

TEST_F(Startup, DiscProbes)
{
    const QString root = QStringLiteral("/media/cdrom/");
    const struct {
        const char *name;
        const char *segment;  // first "*1*.dat" in mpegav/
        const char *track;    // first "*01*.cda" at the root
        const char *vcdProbe;
        const char *cdProbe;
        bool cdStarted;
    } cases[] = {
        {"empty drive", "", "", "/media/cdrom/mpegav/", "/media/cdrom/", false},
        {"video CD", "AVSEQ01.DAT", "", "/media/cdrom/mpegav/AVSEQ01.DAT", "/media/cdrom/", false},
        {"audio CD", "", "Track01.cda", "/media/cdrom/mpegav/", "null", true},
        {"both", "avseq01.dat", "Track01.cda", "/media/cdrom/mpegav/avseq01.dat", "null", true},
        {"not exactly Track01", "", "track01.cda", "/media/cdrom/mpegav/", "/media/cdrom/track01.cda", false},
    };
    for (const auto &c : cases) {
        Harness h;
        h.cdRoot = root;
        h.disc = {3000, 4000};
        h.matches[root + QStringLiteral("mpegav/|*1*.dat")] = QString::fromLatin1(c.segment);
        h.matches[root + QStringLiteral("|*01*.cda")] = QString::fromLatin1(c.track);
        OrlenaApp app(h.services());
        app.start();
        SkinPanel *panel = app.skinPanel();
        EXPECT_EQ(panel->state().CdRoot, root) << c.name;
        EXPECT_EQ(panel->state().VcdProbe, QString::fromLatin1(c.vcdProbe)) << c.name;
        EXPECT_EQ(panel->state().CdProbe, QString::fromLatin1(c.cdProbe)) << c.name;
        EXPECT_EQ(panel->playMark(), c.cdStarted) << c.name;
        auto *cd = static_cast<FakeCdAudio *>(panel->cdAudio());
        const QStringList started{QStringLiteral("open"), QStringLiteral("play")};
        EXPECT_EQ(cd->commands(), c.cdStarted ? started : QStringList()) << c.name;
        EXPECT_EQ(cd->mode(), c.cdStarted ? CdAudio::Playing : CdAudio::NotOpen) << c.name;
        if (c.cdStarted) {
            EXPECT_EQ(panel->state().TitleText, OrlenaApp::vendorHomePage()) << c.name;
        }
    }
}

TEST_F(Startup, NoDriveProbesRelativePathsAndStartsNothing)
{
    OrlenaApp app(h_.services());
    app.start();
    EXPECT_EQ(app.skinPanel()->state().CdRoot, QString());
    EXPECT_EQ(app.skinPanel()->state().VcdProbe, QStringLiteral("mpegav/"));
    EXPECT_EQ(app.skinPanel()->state().CdProbe, QString());
}

TEST_F(Startup, BookmarkMenuShowsOnlySlotsWithATime)
{
    const auto put = [](const char *section, int slot, const char *value) {
        WriteSetting(QStringLiteral("sqs"), QString::fromLatin1(section), QStringLiteral("qz%1").arg(slot), QString::fromUtf8(value));
    };
    put("tim", 2, "01:15");
    put("file", 2, "歌曲.mp3");
    put("tim", 5, "0");
    put("file", 5, "stored.mp3");  // a file but no time: stays hidden
    put("tim", 10, "00:07");
    OrlenaApp app(h_.services());
    app.start();
    Form9 *holder = app.form9();
    for (int i = 1; i <= 10; ++i) {
        const bool shown = i == 2 || i == 10;
        EXPECT_EQ(holder->shu(i)->isVisible(), shown) << i;
    }
    EXPECT_EQ(holder->shu(2)->text(), QStringLiteral("歌曲.mp3  01:15"));
    EXPECT_EQ(holder->shu(10)->text(), QStringLiteral("0  00:07"));
}

TEST_F(Startup, SplashAndHolderTimers)
{
    OrlenaApp app(h_.services());
    app.start();
    QPointer<Form8> splash = app.form8();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->Timer1().interval(), 5000);
    EXPECT_TRUE(splash->Timer1().isActive());
    splash->timer1Tick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());

    Form9 *holder = app.form9();
    EXPECT_FALSE(holder->isVisible());
    EXPECT_TRUE(holder->timer().isActive());
    // The rewind tile shows, then only hides: the bookmark menu outlives it.
    app.showTile(PlayerTileId::Rewind);
    EXPECT_TRUE(holder->isVisible());
    holder->timerTick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.form9(), holder);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_FALSE(holder->timer().isActive());
}

TEST_F(Startup, CloseStopsTheCdBeforeTheNoticeThenClosesItAndEnds)
{
    h_.insertAudioCd();
    OrlenaApp app(h_.services());
    app.start();
    SkinPanel *panel = app.skinPanel();
    auto *cd = static_cast<FakeCdAudio *>(panel->cdAudio());
    ASSERT_EQ(cd->mode(), CdAudio::Playing);
    panel->surface()->hoverAt(QPointF(10, 10));  // outside every zone: the drag is hooked
    ASSERT_TRUE(panel->surface()->drag().isHooked());
    cd->clearCommands();

    panel->commands().run(QStringLiteral("close"));
    EXPECT_FALSE(panel->surface()->drag().isHooked());
    EXPECT_EQ(h_.events, (QStringList{QStringLiteral("notice after stop"), QStringLiteral("end")}));
    EXPECT_EQ(cd->commands(), (QStringList{QStringLiteral("stop"), QStringLiteral("close")}));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Startup, CloseWithNothingOpenSendsNoCloseToTheCd)
{
    OrlenaApp app(h_.services());
    app.start();
    SkinPanel *panel = app.skinPanel();
    panel->closeCommand();
    auto *cd = static_cast<FakeCdAudio *>(panel->cdAudio());
    EXPECT_EQ(cd->commands(), QStringList{QStringLiteral("stop")});
    EXPECT_EQ(h_.events.last(), QStringLiteral("end"));
}

TEST_F(Startup, PlayTileFinishesAFileStartOnlyWhenItsFlagIsSet)
{
    for (const bool flagged : {false, true}) {
        Harness h;
        h.insertAudioCd();
        OrlenaApp app(h.services());
        app.start();
        SkinPanel *panel = app.skinPanel();
        auto *cd = static_cast<FakeCdAudio *>(panel->cdAudio());
        panel->setPlayMark(false);
        panel->setPauseMark(true);
        cd->clearCommands();
        auto *tile = static_cast<Form3 *>(app.showTile(PlayerTileId::Play));
        if (flagged)
            tile->Label1 = QStringLiteral("1");
        tile->timerTick();
        EXPECT_EQ(panel->playMark(), flagged);
        EXPECT_EQ(panel->pauseMark(), !flagged);
        EXPECT_EQ(cd->commands(), flagged ? (QStringList{QStringLiteral("stop"), QStringLiteral("eject"), QStringLiteral("close")}) : QStringList{});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app.tileIfLoaded(PlayerTileId::Play), nullptr) << "the flag goes with the tile";
    }
}

TEST_F(Startup, CloseDestroysTheOtherWindowsWithoutTheirUnloadCode)
{
    h_.insertAudioCd();
    OrlenaApp app(h_.services());
    app.start();
    SkinPanel *panel = app.skinPanel();
    auto *cd = static_cast<FakeCdAudio *>(panel->cdAudio());
    // A file start is pending on the play tile: its unload would stop and eject the CD.
    auto *tile = static_cast<Form3 *>(app.showTile(PlayerTileId::Play));
    tile->Label1 = QStringLiteral("1");
    QPointer<NotificationTile> tileAlive = tile;
    QPointer<Form9> holder = app.form9();
    cd->clearCommands();

    panel->closeCommand();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tileAlive.isNull());
    EXPECT_TRUE(holder.isNull());
    EXPECT_FALSE(cd->commands().contains(QStringLiteral("eject"))) << cd->commands().join(QLatin1Char(',')).toStdString();
}
