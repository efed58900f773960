// links: orlena_capture
// The capture wall's grid: the sixteen-screen cells at the places the wall is drawn with, the
// four-screen cells inside the wall area and clear of each other and of the live player, and the
// order the grab fills them in.
#include "player/capture/capture_grid.h"

#include <QList>
#include <gtest/gtest.h>

using namespace korvel;
namespace cg = capture_grid;
namespace cl = capture_layout;

namespace {

TEST(CaptureGrid, SixteenScreenCellsLieWhereTheWallIsDrawn)
{
    // Cell number -> holder place, as the wall is laid out: left to right, top to bottom, the
    // live player's top-right place skipped.
    const QPoint places[] = {{240, 240},   {3960, 240},  {7680, 240},  {240, 2760},  {3960, 2760},
                             {7680, 2760}, {11400, 2760}, {240, 5280}, {3960, 5280}, {7680, 5280},
                             {11400, 5280}, {240, 7800}, {3960, 7800}, {7680, 7800}, {11400, 7800}};
    ASSERT_EQ(cg::cellCount(cg::Screens::Sixteen), 15);
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(cg::cellRect(cg::Screens::Sixteen, n), QRect(places[n - 1], QSize(3615, 2415))) << "cell " << n;
    EXPECT_EQ(cg::liveHolder(cg::Screens::Sixteen), QRect(11400, 240, 3615, 2415));
    EXPECT_EQ(cg::livePlayer(cg::Screens::Sixteen).size(), cl::LivePlayer.size());
    EXPECT_EQ(cg::bufferSize(cg::Screens::Sixteen), QSize(3615, 2380));
    EXPECT_EQ(cg::outlineRect(cg::cellRect(cg::Screens::Sixteen, 1)), QRect(180, 180, 3735, 2535));
}

TEST(CaptureGrid, EveryLayoutFitsTheWallAreaWithoutOverlaps)
{
    const QRect area(QPoint(0, 0), cl::WallArea.size());
    for (const auto screens : {cg::Screens::Four, cg::Screens::Sixteen}) {
        SCOPED_TRACE(int(screens));
        QList<QRect> places{cg::liveHolder(screens)};
        for (int n = 1; n <= cg::cellCount(screens); ++n)
            places << cg::cellRect(screens, n);
        ASSERT_EQ(places.size(), int(screens));
        for (int i = 0; i < places.size(); ++i) {
            // The outline too, since it is drawn around a cell.
            EXPECT_TRUE(area.contains(cg::outlineRect(places[i]))) << i;
            for (int j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(cg::outlineRect(places[i]).intersects(places[j])) << i << " and " << j;
        }
        // The live player lies inside its holder, and a buffer is as wide as its cell.
        EXPECT_TRUE(QRect(QPoint(), cg::holderSize(screens)).contains(cg::livePlayer(screens)));
        EXPECT_EQ(cg::bufferSize(screens).width(), cg::holderSize(screens).width());
    }
    // The four-screen wall keeps the live player at the top right, its cells larger.
    EXPECT_GT(cg::liveHolder(cg::Screens::Four).left(), cg::cellRect(cg::Screens::Four, 1).left());
    EXPECT_EQ(cg::liveHolder(cg::Screens::Four).top(), cg::cellRect(cg::Screens::Four, 1).top());
    EXPECT_GT(cg::cellRect(cg::Screens::Four, 2).top(), cg::cellRect(cg::Screens::Four, 1).top());
    EXPECT_GT(cg::holderSize(cg::Screens::Four).width(), 1.9 * cl::HolderWidth);
}

TEST(CaptureGrid, GrabsGoRoundTheCellsAndStartAgainAtTheFirst)
{
    const struct {
        cg::Screens screens;
        QList<int> cells;
    } cases[] = {
        {cg::Screens::Sixteen, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 2}},
        {cg::Screens::Four, {1, 2, 3, 1, 2, 3, 1}},
    };
    for (const auto &c : cases) {
        int counter = 0;
        QList<int> filled;
        for (int tick = 0; tick < c.cells.size(); ++tick) {
            const cg::GrabStep step = cg::nextGrab(c.screens, counter);
            filled << step.cell;
            counter = step.counter;
            EXPECT_GE(counter, 0);
            EXPECT_LT(counter, cg::cellCount(c.screens));
        }
        EXPECT_EQ(filled, c.cells) << int(c.screens);
    }
}

}  // namespace
