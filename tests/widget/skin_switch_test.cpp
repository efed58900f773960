// links: orlena_app korvel_fakes
// Switching skins: the choice is stored, the other panel closes (and the CD device with it), the
// chosen panel shows afresh with its position timer running; a failed write still switches.
#include "player/app/position_tick.h"
#include "player/panel/animation_box.h"
#include "player/panel/skin_definition.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace korvel;
using namespace korvel::test;

namespace {

// Reads the stored choice back from the store. The fallback "(absent)" matches none of the values
// the tests expect, so an entry that was not written fails the comparison and names itself in the
// output.
QString storedSkin(SettingsStore &store)
{
    return store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("(absent)"));
}

}  // namespace

TEST(SkinSwitch, EachEntryStoresItsValueAndShowsOnlyItsPanel)
{
    // One row per entry: the number given to applySkin, the text it must store and the object name
    // of the panel it must show. Each row gets its own rig, so the rows do not depend on their
    // order.
    const struct { int entry; const char *value; const char *form; } cases[] = {
        {1, "morvany", "Form1"},
        {2, "morvanj", "Form80"},
        {3, "korvelgold", "Form1Gold"},
        {4, "korvelsilver", "Form80Silver"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        PlayerRig r;
        r.start();
        // Stopped by hand so that the check for a running timer further down can pass only if
        // applySkin started it. This holds for entry 1 too, the skin the rig starts with.
        r.session().positionTimer().stop();
        EXPECT_TRUE(r.app->applySkin(c.entry));
        EXPECT_EQ(storedSkin(r.h.store), QString::fromLatin1(c.value));
        SkinPanel *shown = r.app->activePanel();
        EXPECT_EQ(shown->objectName(), QString::fromLatin1(c.form));
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->isLoadedPanel());
        EXPECT_FALSE(shown->mask().isEmpty()) << "cut to its own mask";
        EXPECT_TRUE(r.session().positionTimer().isActive());
        for (int other = 1; other <= SkinCount; ++other) {
            // panelIfMade may give null for a skin not used yet, and that passes: a panel that
            // does not exist is neither visible nor loaded.
            SkinPanel *panel = r.app->panelIfMade(skinEntry(other));
            if (other != c.entry && panel) {
                EXPECT_FALSE(panel->isVisible()) << other;
                EXPECT_FALSE(panel->isLoadedPanel()) << other;
            }
        }
    }
}

TEST(SkinSwitch, ClosingTheShownPanelClosesTheCdDeviceAndAPanelShownAgainStartsAfresh)
{
    PlayerRig r;
    r.h.insertAudioCd(3);
    r.start();
    // The device must be open before the switch, or the NotOpen check after it would hold without
    // the panel's close having done anything.
    ASSERT_TRUE(waitFor([&] { return r.h.cd && r.h.cd->mode() != CdAudio::NotOpen; }));
    SkinPanel *first = r.app->activePanel();
    // Leaves marks that a fresh load has to wipe out: a position of its own, and an animation
    // moved off cell 1 by three ticks.
    first->move(5, 5);
    for (int i = 0; i < 3; ++i)
        first->displayTick();
    ASSERT_NE(first->animCell(), 1);

    r.app->applySkin(2);
    EXPECT_EQ(r.h.cd->mode(), CdAudio::NotOpen) << "the first panel's close closed the device";
    // The pointer taken before the switch is read again here, so the panel object has to outlive
    // its own close and be loaded a second time.
    r.app->applySkin(1);
    EXPECT_EQ(first->animCell(), 1) << "loaded anew";
    EXPECT_NE(first->pos(), QPoint(5, 5)) << "placed anew";
    EXPECT_TRUE(first->displayStripDrag()->isHooked());
}

TEST(SkinSwitch, ApplyingTheSkinInUseKeepsItsPanelAsItIs)
{
    PlayerRig r;
    r.start();
    SkinPanel *first = r.app->activePanel();
    // A panel loaded anew goes back to cell 1, so the cell is noted after a tick and must be the
    // same once the skin has been applied again.
    first->displayTick();
    const int cell = first->animCell();
    EXPECT_TRUE(r.app->applySkin(1));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->animCell(), cell);
}

TEST(SkinSwitch, AFailedWriteStillSwitchesAndSaysSo)
{
    PlayerRig r;
    // A file where the settings folder should be: no write can succeed, whoever runs the test.
    QDir().mkpath(QFileInfo(QFileInfo(r.h.store.path()).absolutePath()).absolutePath());
    // With settings at a/b/file, the line above makes folder a, and this puts a plain file at a/b.
    // It has to be there before start(), while the folder does not yet exist; otherwise the open
    // fails and the test stops.
    QFile blocker(QFileInfo(r.h.store.path()).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    r.start();
    // The result reports the write, not the switch: false here, although the panels below have
    // changed places.
    EXPECT_FALSE(r.app->applySkin(2));
    EXPECT_TRUE(r.app->secondSkinPanel()->isVisible());
    EXPECT_FALSE(r.app->firstSkinPanel()->isVisible());
}

TEST(SkinSwitch, PlaybackGoesOnWhereItWas)
{
    PlayerRig r;
    const QString clip = QStringLiteral("/media/clip.mpg");
    r.h.media[clip] = 60.0;
    r.start();
    r.loadFile(clip, 20.0);
    // The rig starts on skin 1, so this order makes each step a real switch and ends where it
    // began.
    for (int entry : {3, 2, 1}) {
        r.app->applySkin(entry);
        r.app->positionTick().tick();
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(r.h.player->position(), 20.0) << "after entry " << entry;
        // The position tick's input switch is its own business; nothing else reaches the player.
        const QStringList calls = r.h.player->calls().filter(QRegularExpression(QStringLiteral("^(?!setInputEnabled)")));
        // The pattern keeps the calls that do not begin with setInputEnabled. The list is not
        // cleared between entries, so a stray call at entry 3 would fail the later ones as well.
        EXPECT_EQ(calls, QStringList()) << "after entry " << entry;
    }
}
