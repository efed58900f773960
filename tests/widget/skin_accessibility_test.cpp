// links: orlena_app dvd_app korvel_fakes
// What assistive technology sees of the skinned windows, through Qt's accessibility API: every
// command zone of each panel skin and of the DVD window is a named button, and pressing it runs
// the zone's command; the DVD window's tool bar buttons are named buttons that press too.
#include "dvd/window/dvd_toolbar.h"
#include "player/panel/skin_definition.h"
#include "tests/widget/dvd_harness.h"
#include "tests/widget/orlena_panel_driver.h"

#include <QAccessible>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

// The surface's zone children: name to interface.
QMap<QString, QAccessibleInterface *> zoneButtons(HotZoneSurface *surface)
{
    QMap<QString, QAccessibleInterface *> out;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(surface);
    if (!iface)
        return out;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child && !child->object() && child->role() == QAccessible::Button)
            out.insert(child->text(QAccessible::Name), child);
    }
    return out;
}

int commandZones(const ZoneTable &zones)
{
    int n = 0;
    for (int z = 0; z < zones.size(); ++z)
        n += zones.command(z).isEmpty() ? 0 : 1;
    return n;
}

void press(QAccessibleInterface *button)
{
    ASSERT_NE(button, nullptr);
    QAccessibleActionInterface *actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

TEST(SkinAccessibility, EveryCommandZoneOfEachPanelIsANamedButton)
{
    for (int entry = 1; entry <= 4; ++entry) {
        SCOPED_TRACE(entry);
        PlayerRig r;
        r.start();
        SkinPanel *panel = r.app->panelFor(skinEntry(entry));
        HotZoneSurface *surface = panel->surface();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(surface);
        ASSERT_NE(iface, nullptr);
        int zones = 0;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (child->object())
                continue;  // a text or picture on the skin
            ++zones;
            EXPECT_EQ(child->role(), QAccessible::Button);
            EXPECT_FALSE(child->text(QAccessible::Name).isEmpty()) << "child " << i;
            EXPECT_EQ(child->parent(), iface);
            EXPECT_EQ(iface->indexOfChild(child), i);
        }
        EXPECT_EQ(zones, commandZones(surface->zones()));
    }
}

TEST(SkinAccessibility, PressingAZoneOrAToolbarButtonRunsItsCommand)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    h.playTitle(1);
    const auto buttons = zoneButtons(w->surface());
    EXPECT_EQ(buttons.size(), 31) << "33 command zones, two names used twice";
    press(buttons.value(QStringLiteral("下一章节")));
    EXPECT_EQ(h.nav->calls(), QStringList{QStringLiteral("nextChapter")});

    // Where a zone lies, the pointer meets it.
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(w->surface());
    const QRect stop = buttons.value(QStringLiteral("停止"))->rect();
    EXPECT_EQ(surface->childAt(stop.center().x(), stop.center().y()), buttons.value(QStringLiteral("停止")));

    h.clickZone(3);  // full screen: the tool bars
    h.nav->clearCalls();
    QAccessibleInterface *rewind = QAccessible::queryAccessibleInterface(w->mainToolbar()->button(QStringLiteral("Label23")));
    ASSERT_NE(rewind, nullptr);
    EXPECT_EQ(rewind->role(), QAccessible::Button);
    EXPECT_EQ(rewind->text(QAccessible::Name), QStringLiteral("快退"));
    press(rewind);
    EXPECT_EQ(h.nav->calls(), QStringList{QStringLiteral("scanBackward 5")});
}

}  // namespace
