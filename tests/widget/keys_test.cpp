// links: orlena_app dvd_app korvel_fakes
// The keys of both programs: every key row names a command, no key runs two commands (Qt runs
// neither then), and a key pressed on a program's window does what its command does.
#include "dvd/app/dvd_keys.h"
#include "player/app/orlena_keys.h"
#include "player/panel/panel_face.h"
#include "player/panel/volume_control.h"
#include "player/video/video_window.h"
#include "tests/widget/dvd_harness.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

const QString Song = QStringLiteral("/music/song.mp3");

// The commands of a registry sharing one key, as "key: a, b".
QStringList sharedKeys(const CommandRegistry &registry)
{
    // One entry is kept for each pair of key and command, so a key with more than one entry is
    // shared. An action that lists the same key twice would be reported too, with its name
    // repeated.
    QMultiHash<QKeySequence, QString> byKey;
    for (const QString &name : registry.names())
        for (const QKeySequence &key : registry.action(name)->shortcuts())
            byKey.insert(key, name);
    QStringList shared;
    for (const QKeySequence &key : byKey.uniqueKeys())
        if (byKey.count(key) > 1)
            shared << key.toString() + QStringLiteral(": ") + QStringList(byKey.values(key)).join(QStringLiteral(", "));
    return shared;
}

// A key pressed and released on the window, which must be the active one for its shortcuts.
void press(QWidget *window, QKeyCombination key)
{
    // The assertion below leaves only this function when it fails, so callers wrap press() in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, key.key(), key.keyboardModifiers());
}

}  // namespace

// The keys are bound first because sharedKeys() reads the shortcuts from the registry's actions.
// The list bindKeys() returns must be empty for both programs.
TEST(Keys, EveryRowNamesACommandAndNoKeyRunsTwo)
{
    // The harness is declared before the program that uses its services and store, so it is
    // destroyed after it.
    OrlenaHarness oh;
    OrlenaApp orlena(oh.services(), oh.store);
    EXPECT_EQ(orlena.commands().bindKeys(orlenaKeys()), QStringList{});
    EXPECT_EQ(sharedKeys(orlena.commands()), QStringList{});

    DvdHarness dh;
    DvdApp &dvd = dh.make();
    EXPECT_EQ(dvd.commands().bindKeys(dvdKeys()), QStringList{});
    EXPECT_EQ(sharedKeys(dvd.commands()), QStringList{});
}

TEST(Keys, OrlenaPlaysPausesSeeksAndGoesFullScreenByKey)
{
    PlayerRig r;
    // The file exists only as this entry in the harness, which must be there before playFiles()
    // asks the player to open it.
    r.h.media[Song] = 100;
    ASSERT_NO_FATAL_FAILURE(r.start());
    r.app->playFiles({Song});
    // The panel marks the file as playing once its start has been shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.session().mark(OrlenaSession::PlayMark); }, 10000));
    SkinPanel *panel = r.panel();

    ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Space));
    EXPECT_TRUE(r.session().mark(OrlenaSession::PauseMark));
    EXPECT_FALSE(r.session().mark(OrlenaSession::PlayMark));
    ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Space));
    EXPECT_TRUE(r.session().mark(OrlenaSession::PlayMark));

    // Starting from the middle keeps both seeks clear of the ends: 50 goes to 70 with Right and
    // back to 50 with Left.
    r.h.player->setPosition(50);
    ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Right));
    EXPECT_DOUBLE_EQ(r.h.player->position(), 70);
    ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Left));
    EXPECT_DOUBLE_EQ(r.h.player->position(), 50);

    // Full screen from the video window's own keys, and back.
    VideoWindow *video = r.app->videoWindow();
    // The window has to be up and not minimized, or press() could not make it active.
    video->showNormal();
    ASSERT_NO_FATAL_FAILURE(press(video, Qt::Key_F));
    EXPECT_TRUE(video->isVideoFullScreen());
    ASSERT_NO_FATAL_FAILURE(press(video, Qt::Key_Escape));
    EXPECT_FALSE(video->isVideoFullScreen());
    // Escape has just left full screen, so the first F enters it again and the second has to leave
    // it.
    ASSERT_NO_FATAL_FAILURE(press(video, Qt::Key_F));
    ASSERT_NO_FATAL_FAILURE(press(video, Qt::Key_F));
    EXPECT_FALSE(video->isVideoFullScreen()) << "F leaves full screen as well";

    ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_S));
    EXPECT_FALSE(r.session().mark(OrlenaSession::PlayMark));
}

TEST(Keys, OrlenaVolumeKeysStepThroughThePanelControlToItsEnds)
{
    // Each skin gets its own rig, so the volume left by one does not carry over. The skin is
    // chosen before the program starts.
    for (const bool second : {false, true}) {
        PlayerRig r;
        r.useSkin(second);
        ASSERT_NO_FATAL_FAILURE(r.startWithFile(Song, 100));
        SkinPanel *panel = r.panel();
        VolumeControl *control = panel->face().volume;
        const char *skin = second ? "second skin" : "first skin";

        // The player starts at full volume: up changes nothing, down goes one step quieter.
        ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Up));
        // Volume 0 is the loudest value and quieter ones are negative, so going down makes the
        // number smaller.
        EXPECT_EQ(r.h.player->volume(), 0) << skin;
        ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Down));
        const int oneDown = r.h.player->volume();
        EXPECT_LT(oneDown, 0) << skin;
        // Lit levels are checked on the first skin only. Level 12 is shown both at full volume and
        // one step below it, so the lit strips alone cannot tell the two apart; the player's
        // volume does.
        if (!second) {
            EXPECT_EQ(control->litLevel(), 12) << "the top strip is the first stop below full volume";
        }

        int last = oneDown;
        // Twenty presses are more than the 12 levels left below the top strip, so the surplus ones
        // also press against the quiet end.
        for (int k = 0; k < 20; ++k)
            ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Down));
        last = r.h.player->volume();
        EXPECT_LT(last, oneDown) << skin;
        if (!second) {
            EXPECT_EQ(control->litLevel(), 0) << "the lowest strip is the quietest stop";
        }
        // One more press at the end must leave the volume exactly as it was, not merely keep it
        // low.
        ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Down));
        EXPECT_EQ(r.h.player->volume(), last) << skin << ": nothing past the quiet end";

        for (int k = 0; k < 20; ++k)
            ASSERT_NO_FATAL_FAILURE(press(panel, Qt::Key_Up));
        EXPECT_EQ(r.h.player->volume(), 0) << skin << ": full volume is reached again";
        if (!second) {
            EXPECT_EQ(control->litLevel(), 12) << "all strips lit at full volume";
        }
    }
}

TEST(Keys, VelmoDvdPlaysPausesSeeksSkipsAndLeavesFullScreenByKey)
{
    DvdHarness h;
    h.start();
    DvdWindow *window = h.window();
    // The disc starts in its menu, so a title is put on before the keys for time and chapters are
    // tried.
    h.playTitle(1);
    h.nav->setElapsedMilliseconds(30'000);

    ASSERT_TRUE(window->playMarkShown()) << "the disc plays from the start";
    ASSERT_NO_FATAL_FAILURE(press(window, Qt::Key_Space));
    EXPECT_TRUE(window->pauseMarkShown());
    EXPECT_FALSE(window->playMarkShown());
    ASSERT_NO_FATAL_FAILURE(press(window, Qt::Key_Space));
    EXPECT_TRUE(window->playMarkShown());
    EXPECT_FALSE(window->pauseMarkShown());

    // Shift with an arrow seeks 10 seconds, so from 00:00:30 it asks for 00:00:40 or 00:00:20. The
    // plain arrow moves between the disc's menu buttons instead, so the modifier must reach the
    // shortcut.
    const struct {
        QKeyCombination key;
        QString call;
    } cases[] = {
        {Qt::SHIFT | Qt::Key_Right, QStringLiteral("jumpToTimeText 00:00:40")},
        {Qt::SHIFT | Qt::Key_Left, QStringLiteral("jumpToTimeText 00:00:20")},
        {QKeyCombination(Qt::Key_PageDown), QStringLiteral("nextChapter")},
        {QKeyCombination(Qt::Key_Right), QStringLiteral("menuButtonRight")},
        {QKeyCombination(Qt::Key_Return), QStringLiteral("menuButtonActivate")},
    };
    for (const auto &c : cases) {
        // The clock is put back for each row because a seek in an earlier row may have moved it,
        // and the expected times count from 30 seconds.
        h.nav->setElapsedMilliseconds(30'000);
        // Without this, a call recorded for an earlier row could satisfy a later one.
        h.nav->clearCalls();
        ASSERT_NO_FATAL_FAILURE(press(window, c.key));
        // The call only has to be among those recorded, so other calls made while the key is
        // handled do not fail the row.
        EXPECT_TRUE(h.nav->calls().contains(c.call)) << c.call.toStdString() << " in " << h.nav->calls().join(' ').toStdString();
    }

    // Here F enters full screen and Escape has to bring back the panel mode.
    ASSERT_NO_FATAL_FAILURE(press(window, Qt::Key_F));
    EXPECT_EQ(window->mode(), DvdWindow::Mode::FullScreen);
    ASSERT_NO_FATAL_FAILURE(press(window, Qt::Key_Escape));
    EXPECT_EQ(window->mode(), DvdWindow::Mode::Panel);
}
