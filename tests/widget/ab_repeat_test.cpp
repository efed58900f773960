// links: orlena_settings korvel_fakes
// The A-B repeat on a session with a fake player: the marks, the loop's jumps for marks and the
// panel's elapsed texts tick by tick, a loop against a panel that refreshes once a second, no
// file, no start mark, "停止", and a start mark under a comma locale.
#include "platform/fake/fake_media_player.h"
#include "platform/fake/fake_tone_control.h"
#include "player/session/orlena_session.h"
#include "player/settings/ab_repeat.h"

#include "framework/text/time_text.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace korvel;

namespace {

const QString Clip = QStringLiteral("/media/clip.mp3");

QMessageBox *shownMessageBox(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == name && box->isVisible())
            return box;
    return nullptr;
}

// A session whose player knows one five-minute clip, and the A-B repeat of a settings window.
struct Rig {
    Rig()
    {
        services.makeMediaPlayer = [this] {
            auto p = std::make_unique<FakeMediaPlayer>();
            p->addMedia(Clip, 300.0);
            player = p.get();
            return p;
        };
        services.makeToneControl = [] { return std::make_unique<FakeToneControl>(); };
    }
    // The clip playing at `seconds`, calls so far forgotten.
    void playAt(double seconds)
    {
        if (session.playerFileName().isEmpty())
            session.player().setFileName(Clip);
        player->setPosition(seconds);
        player->clearCalls();
    }
    void panelShows(const QString &text) { session.state().ElapsedText = text; }
    // The panel's once-a-second refresh of its elapsed text.
    void panelRefreshes() { panelShows(formatSeconds(roundHalfEven(player->position()))); }

    OrlenaServices services;
    OrlenaSession session{services};
    QPointer<FakeMediaPlayer> player;
    QWidget window;
    AbRepeat ab{session, [this] { return &window; }};
};

QStringList jumpTo(double seconds)
{
    return {QStringLiteral("setPosition(%1)").arg(seconds), QStringLiteral("play")};
}

// Restores the C locale however a test ends.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST(AbRepeat, MarksShowWholeSecondsAndTheStartKeepsItsFraction)
{
    Rig rig;
    EXPECT_EQ(rig.ab.startMarkText(), QStringLiteral("00:00"));
    EXPECT_EQ(rig.ab.endMarkText(), QStringLiteral("00:00"));
    EXPECT_EQ(rig.ab.loopCaption(), QStringLiteral("循环"));
    EXPECT_EQ(rig.ab.timer().objectName(), QStringLiteral("Timer2"));
    EXPECT_EQ(rig.ab.timer().interval(), 200);

    QSignalSpy changed(&rig.ab, &AbRepeat::changed);
    const struct {
        double position;
        const char *text;
    } cases[] = {{12.7, "00:13"}, {12.5, "00:12"}, {13.5, "00:14"}, {187.0, "03:07"}, {0.4, "00:00"}};
    for (const auto &c : cases) {
        rig.playAt(c.position);
        rig.ab.setStart();
        rig.ab.setEnd();
        EXPECT_EQ(rig.ab.startMarkText(), QString::fromLatin1(c.text)) << c.position;
        EXPECT_EQ(rig.ab.endMarkText(), QString::fromLatin1(c.text)) << c.position;
        EXPECT_EQ(rig.ab.startMark(), c.position);
    }
    EXPECT_EQ(changed.count(), 2 * int(std::size(cases)));
}

// Each row: where the marks were set, what the panel showed when the loop went on, then the
// elapsed text at each loop test and the tests that jump back.
TEST(AbRepeat, TheLoopJumpsWhenThePanelShowsTheEndMarkOnceItMovedOn)
{
    const struct {
        const char *what;
        double start;
        std::optional<double> end;  // none: no end mark set
        const char *shownAtLoop;
        std::vector<const char *> ticks;
        std::vector<int> jumpsAt;
    } cases[] = {
        {"start 10, end 00:20", 10.0, 20.2, "00:20",
         {"00:20", "00:10", "00:15", "00:19", "00:20", "00:20", "00:20", "00:10", "00:20"}, {4, 8}},
        {"start 12.7 jumps to 12.7", 12.7, 20.0, "00:13", {"00:14", "00:20", "00:13"}, {1}},
        {"end in the start's second does not stick", 10.2, 10.4, "00:10",
         {"00:10", "00:10", "00:10", "00:10", "00:11", "00:12"}, {}},
        {"end before the start is never reached", 30.0, 5.0, "00:30", {"00:31", "00:32", "00:40", "01:00"}, {}},
        {"no end mark jumps only at 00:00", 10.0, std::nullopt, "00:10", {"00:11", "00:30", "00:00", "00:00"}, {2}},
        {"the panel still showing the end mark after loop on", 10.0, 20.0, "00:20", {"00:20", "00:20", "00:11"}, {}},
        // A late once-a-second refresh goes from 00:19 straight to 00:21.
        {"a refresh that skips the end mark's second", 10.0, 20.2, "00:20",
         {"00:20", "00:10", "00:19", "00:21", "00:21", "00:10", "00:18", "00:22"}, {3, 7}},
        {"a jump back is no going past", 10.0, 20.2, "00:20", {"00:20", "00:10", "00:19", "00:11", "00:19"}, {}},
    };
    for (const auto &c : cases) {
        Rig rig;
        if (c.end) {
            rig.playAt(*c.end);
            rig.ab.setEnd();
        }
        rig.playAt(c.start);
        rig.ab.setStart();
        rig.panelShows(QString::fromLatin1(c.shownAtLoop));
        rig.ab.toggleLoop();
        ASSERT_TRUE(rig.ab.running()) << c.what;
        // Loop on jumps to the start mark at once.
        EXPECT_EQ(rig.player->calls(), jumpTo(c.start)) << c.what;

        std::vector<int> jumps;
        for (int i = 0; i < int(c.ticks.size()); ++i) {
            rig.player->clearCalls();
            rig.panelShows(QString::fromLatin1(c.ticks[i]));
            rig.ab.tick();
            if (!rig.player->calls().isEmpty()) {
                EXPECT_EQ(rig.player->calls(), jumpTo(c.start)) << c.what << " tick " << i;
                jumps.push_back(i);
            }
        }
        EXPECT_EQ(jumps, c.jumpsAt) << c.what;
    }
}

// End 00:20 and a panel refreshing its text every fifth loop test: the file plays from the start
// mark to the end mark's second and back, once a round (a loop that stuck would jump on every
// test while the panel still shows the end).
TEST(AbRepeat, ALoopAgainstThePanelsOwnRefreshPlaysTheSectionOverAndOver)
{
    const struct {
        double start;
        int jumpsInAMinute;
    } cases[] = {{10.0, 6}, {12.7, 8}};  // rounds of 10 s and of 7 s (00:13 to 00:20)
    for (const auto &[start, jumpsInAMinute] : cases) {
        Rig rig;
        rig.playAt(20.3);
        rig.ab.setEnd();
        rig.playAt(start);
        rig.ab.setStart();
        rig.playAt(20.3);
        rig.panelRefreshes();
        rig.ab.toggleLoop();

        double furthest = 0;
        int jumps = 0;
        for (int step = 1; step <= 5 * 60; ++step) {  // one minute of 200 ms loop tests
            rig.player->advance(0.2);
            if (step % 5 == 0)
                rig.panelRefreshes();
            furthest = std::max(furthest, rig.player->position());
            rig.player->clearCalls();
            rig.ab.tick();
            if (!rig.player->calls().isEmpty()) {
                ++jumps;
                EXPECT_DOUBLE_EQ(rig.player->position(), start);
            }
        }
        EXPECT_LT(furthest, 20.5) << start;
        EXPECT_EQ(jumps, jumpsInAMinute) << start;
    }
}

TEST(AbRepeat, WithNoFileTheMarksAndTheLoopDoNothing)
{
    for (const bool playerMade : {false, true}) {
        Rig rig;
        if (playerMade) {
            rig.playAt(12.0);
            rig.ab.setStart();
            rig.player->setFileName(QString());  // the file closed since
            rig.player->clearCalls();
        }
        const QString start = rig.ab.startMarkText();
        QSignalSpy changed(&rig.ab, &AbRepeat::changed);
        rig.ab.setStart();
        rig.ab.setEnd();
        rig.ab.toggleLoop();
        EXPECT_EQ(rig.session.hasPlayer(), playerMade);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(rig.ab.startMarkText(), start);
        EXPECT_EQ(rig.ab.endMarkText(), QStringLiteral("00:00"));
        EXPECT_FALSE(rig.ab.running());
        EXPECT_EQ(shownMessageBox(QStringLiteral("abNoMarks")), nullptr);
        if (playerMade) {
            EXPECT_TRUE(rig.player->calls().isEmpty());
        }
    }
}

TEST(AbRepeat, LoopWithoutAStartMarkOnlyShowsTheMessage)
{
    Rig rig;
    rig.playAt(30.0);
    rig.ab.setEnd();
    QSignalSpy sessionChanged(&rig.session, &OrlenaSession::changed);
    rig.ab.toggleLoop();

    QPointer<QMessageBox> box = shownMessageBox(QStringLiteral("abNoMarks"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("请选择起始、结束位置！"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("提示"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->parentWidget(), &rig.window);
    // Nothing else.
    EXPECT_FALSE(rig.ab.running());
    EXPECT_EQ(rig.ab.loopCaption(), QStringLiteral("循环"));
    EXPECT_FALSE(rig.ab.timer().isActive());
    EXPECT_TRUE(rig.player->calls().isEmpty());
    EXPECT_TRUE(rig.session.state().SeekBarEnabled);
    EXPECT_FALSE(rig.session.mark(OrlenaSession::RepeatMark));
    EXPECT_EQ(sessionChanged.count(), 0);

    box->button(QMessageBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

TEST(AbRepeat, StopRestoresCaptionSeekBarAndMarkAndEndsTheJumps)
{
    Rig rig;
    rig.playAt(20.0);
    rig.ab.setEnd();
    rig.playAt(10.0);
    rig.ab.setStart();
    rig.playAt(15.0);
    QSignalSpy sessionChanged(&rig.session, &OrlenaSession::changed);

    rig.ab.toggleLoop();
    EXPECT_EQ(rig.ab.loopCaption(), QStringLiteral("停止"));
    EXPECT_TRUE(rig.ab.timer().isActive());
    EXPECT_FALSE(rig.session.state().SeekBarEnabled);
    EXPECT_TRUE(rig.session.mark(OrlenaSession::RepeatMark));
    EXPECT_EQ(sessionChanged.count(), 1);
    EXPECT_EQ(rig.player->state(), FakeMediaPlayer::State::Playing);

    rig.player->advance(3.0);
    rig.player->clearCalls();
    rig.ab.toggleLoop();  // "停止"
    EXPECT_FALSE(rig.ab.running());
    EXPECT_EQ(rig.ab.loopCaption(), QStringLiteral("循环"));
    EXPECT_FALSE(rig.ab.timer().isActive());
    EXPECT_TRUE(rig.session.state().SeekBarEnabled);
    EXPECT_FALSE(rig.session.mark(OrlenaSession::RepeatMark));
    EXPECT_EQ(sessionChanged.count(), 2);
    // The player plays on from where it is.
    EXPECT_TRUE(rig.player->calls().isEmpty());
    EXPECT_DOUBLE_EQ(rig.player->position(), 13.0);
    rig.panelShows(QStringLiteral("00:20"));
    rig.ab.tick();
    EXPECT_TRUE(rig.player->calls().isEmpty());

    // Ending a loop that does not run changes nothing.
    QSignalSpy changed(&rig.ab, &AbRepeat::changed);
    rig.ab.endLoop();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(sessionChanged.count(), 2);

    // The loop goes on again as before; endLoop() ends it as "停止" does.
    rig.ab.toggleLoop();
    ASSERT_TRUE(rig.ab.running());
    rig.ab.endLoop();
    EXPECT_FALSE(rig.ab.running());
    EXPECT_TRUE(rig.session.state().SeekBarEnabled);
    EXPECT_FALSE(rig.session.mark(OrlenaSession::RepeatMark));
}

TEST(AbRepeat, ACommaLocaleKeepsTheStartMark)
{
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    Rig rig;
    rig.playAt(12.7);
    rig.ab.setStart();
    EXPECT_EQ(rig.ab.startMarkText(), QStringLiteral("00:13"));
    rig.playAt(40.0);
    rig.ab.toggleLoop();
    ASSERT_TRUE(rig.ab.running());
    EXPECT_DOUBLE_EQ(rig.player->position(), 12.7);
}
