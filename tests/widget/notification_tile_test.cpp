// links: korvel_tiles orlena_tables dvd_tables
#include "framework/skin/skin_picture.h"
#include "dvd/tables/dvd_tile_looks.h"
#include "player/tables/player_tile_looks.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace korvel;

namespace {

// Each tile's designed size and left offset as the tile table gives them, written out here so a
// wrong row in the code's table fails.
struct Designed {
    int width, height, offset;
};
const Designed PlayerDesigned[8] = {
    {1320, 735, 500}, {1275, 705, 500}, {2220, 570, 1500}, {2190, 570, 1500},
    {1290, 735, 500}, {1245, 705, 500}, {1290, 735, 500},  {1320, 735, 500},
};
const Designed DvdDesigned[8] = {
    {1290, 720, 500}, {1290, 735, 500}, {2160, 540, 1500}, {2175, 540, 1500},
    {1275, 705, 500}, {1305, 750, 500}, {1305, 735, 500},  {1275, 720, 500},
};

TileLook lookOf(int i) { return i < 8 ? playerTileLook(i) : dvdTileLook(i - 8); }

}  // namespace

TEST(TilePlacement, DesignedSizeMinusOffsetFromTheLeftAndMarginAboveTheBottom)
{
    // A 1024 x 768 screen at 96 dpi is 15360 x 11520 twips.
    const QSize screen(1024, 768);
    for (int i = 0; i < 8; ++i) {
        const Designed &p = PlayerDesigned[i];
        EXPECT_EQ(NotificationTile::placement(playerTileLook(i), screen),
                  QPoint(qRound((p.width - p.offset) / 15.0), qRound((11520 - p.height - 1000) / 15.0))) << i;
        const Designed &d = DvdDesigned[i];
        EXPECT_EQ(NotificationTile::placement(dvdTileLook(i), screen),
                  QPoint(qRound((d.width - d.offset) / 15.0), qRound((11520 - d.height - 500) / 15.0))) << i;
    }
    // The play tile, by hand: 820 twips from the left, 9785 from the top.
    EXPECT_EQ(NotificationTile::placement(playerTileLook(0), screen), QPoint(55, 652));
}

TEST(TilePlacement, NarrowScreenKeepsTheFixedDistanceFromTheLeft)
{
    EXPECT_EQ(NotificationTile::placement(playerTileLook(2), QSize(100, 768)).x(), 48);  // 720 twips
}

TEST(Tile, LoadsAtItsPlaceShapedToItsMaskAndClosesItselfOnItsTimer)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const TileLook look = lookOf(i);
        auto *tile = new NotificationTile(look);
        EXPECT_EQ(tile->pos(), screen.topLeft() + NotificationTile::placement(look, screen.size()));
        const QImage mask = skinMask(look.mask);
        ASSERT_FALSE(mask.isNull()) << look.mask.toStdString();
        EXPECT_EQ(tile->size(), mask.size());
        EXPECT_FALSE(tile->mask().isEmpty());
        // Key-coloured corner pixels lie outside the shape.
        EXPECT_FALSE(tile->mask().contains(QPoint(0, 0)));
        // Player tiles stay on top; the DVD program's do not.
        EXPECT_EQ(tile->windowFlags().testFlag(Qt::WindowStaysOnTopHint), i < 8);

        QSignalSpy closed(tile, &NotificationTile::unloaded);
        QSignalSpy destroyed(tile, &QObject::destroyed);
        tile->showTile();
        EXPECT_TRUE(tile->isVisible());
        EXPECT_EQ(tile->timer().interval(), 2000);
        EXPECT_TRUE(tile->timer().isActive());
        tile->timerTick();
        EXPECT_EQ(closed.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(destroyed.count(), 1);
    }
}

TEST(Tile, StillClosesOnTimeWithoutItsPictures)
{
    TileLook look = playerTileLook(0);
    look.picture = QStringLiteral("tiles/missing.png");
    look.mask = QStringLiteral("tiles/missing.bmp");
    auto *tile = new NotificationTile(look);
    EXPECT_EQ(tile->size(), QSize(88, 49));  // its designed size, as a rectangle
    QSignalSpy closed(tile, &NotificationTile::unloaded);
    tile->showTile();
    tile->timerTick();
    EXPECT_EQ(closed.count(), 1);
}
