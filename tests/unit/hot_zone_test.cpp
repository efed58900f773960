// links: orlena_tables dvd_tables
#include "dvd/tables/dvd_zone_table.h"
#include "player/tables/panel_zone_tables.h"

#include <gtest/gtest.h>

using namespace korvel;

TEST(ZoneTables, HaveTheirRowCounts)
{
    EXPECT_EQ(firstSkinZones().size(), 41);
    EXPECT_EQ(secondSkinZones().size(), 29);
    EXPECT_EQ(dvdPanelZones().size(), 46);
}

TEST(HitTest, EdgesInclusiveAndLaterZoneWins)
{
    const struct { const ZoneTable *table; float x, y; int zone; } cases[] = {
        {&firstSkinZones(), 1100, 960, 0},      // top-left corner
        {&firstSkinZones(), 1755, 1155, 0},     // bottom-right corner is inside
        {&firstSkinZones(), 1756, 1000, -1},    // just right of zone 0, left of zone 1
        {&firstSkinZones(), 7665, 500, 14},     // shared edge of 13 and 14
        {&firstSkinZones(), 7664, 500, 13},
        {&firstSkinZones(), 7665, 800, 20},     // shared edge of 19 and 20
        {&firstSkinZones(), 8340, 15, 23},      // close
        {&firstSkinZones(), 0, 0, -1},
        {&firstSkinZones(), 1000, 400, 32},     // volume strip under the knob
        {&secondSkinZones(), 9300, 800, 26},
        {&secondSkinZones(), 9285, 435, 28},    // left edge of the bookmark zone
        {&secondSkinZones(), 9260, 435, -1},    // between loop and bookmark
        {&dvdPanelZones(), 6165, 15, 4},
        {&dvdPanelZones(), 5385, 5325, 5},
        {&dvdPanelZones(), 300, 5700, 33},
        {&dvdPanelZones(), -1, -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.table->hitTest(c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST(HitTest, OverlappingZonesPreferTheHighestIndex)
{
    // Zone 8 (6105..6855) and zone 7 (6165..6810) of the first skin do not overlap in y; build a
    // table where they do to pin the rule itself.
    const ZoneRow rows[] = {{{0, 10, 0, 10}, "a", "a"}, {{5, 20, 5, 20}, "b", "b"}, {{6, 7, 6, 7}, nullptr, nullptr}};
    const ZoneTable t(rows);
    EXPECT_EQ(t.hitTest(6, 6), 2);
    EXPECT_EQ(t.hitTest(8, 8), 1);
    EXPECT_EQ(t.hitTest(2, 2), 0);
    EXPECT_EQ(t.tooltip(2), QString());
    EXPECT_EQ(t.tooltip(1), QStringLiteral("b"));
    EXPECT_EQ(t.tooltip(99), QString());
}

TEST(ZoneTables, TooltipsAreTheSkinsOwnTexts)
{
    EXPECT_EQ(firstSkinZones().tooltip(0), QStringLiteral("快退"));
    EXPECT_EQ(firstSkinZones().tooltip(24), QString());
    EXPECT_EQ(secondSkinZones().tooltip(24), QStringLiteral("全屏幕显示"));
    EXPECT_EQ(dvdPanelZones().tooltip(39), QString());
    EXPECT_EQ(dvdPanelZones().command(32), QStringLiteral("collapse"));
}
