// links: korvel_tiles
#include "framework/skin/skin_picture.h"
#include "framework/tiles/tile_look.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace korvel;

TEST(TilePlacement, DesignedSizeMinusOffsetFromTheLeftAndMarginAboveTheBottom)
{
    // A 1024 x 768 screen at 96 dpi is 15360 x 11520 twips.
    const QSize screen(1024, 768);
    for (int i = 0; i < 8; ++i) {
        const auto &spec = tile_specs::PlayerTiles[i];
        const QPoint at = NotificationTile::placement(playerTileLook(i), screen);
        EXPECT_EQ(at.x(), qRound((spec.designedWidth - spec.leftOffset) / 15.0)) << spec.form;
        EXPECT_EQ(at.y(), qRound((11520 - spec.designedHeight - 1000) / 15.0)) << spec.form;
        const auto &dvd = tile_specs::DvdTiles[i];
        const QPoint dvdAt = NotificationTile::placement(dvdTileLook(i), screen);
        EXPECT_EQ(dvdAt.y(), qRound((11520 - dvd.designedHeight - 500) / 15.0)) << dvd.form;
    }
    // The player tiles land between 690 and 820 twips from the left edge.
    for (int i = 0; i < 8; ++i) {
        const int left = playerTileLook(i).designedTwips.width() - playerTileLook(i).leftOffset;
        EXPECT_GE(left, 690);
        EXPECT_LE(left, 820);
    }
}

TEST(TilePlacement, NarrowScreenKeepsTheFixedDistanceFromTheLeft)
{
    const QPoint at = NotificationTile::placement(playerTileLook(2), QSize(100, 768));
    EXPECT_EQ(at.x(), qRound((2220 - 1500) / 15.0));
}

TEST(Tile, ShapedToItsMaskTopmostAndClosesItselfOnItsTimer)
{
    for (int i = 0; i < 8; ++i) {
        const TileLook look = i < 8 ? playerTileLook(i) : dvdTileLook(i - 8);
        auto *tile = new NotificationTile(look);
        const QImage mask = skinMask(look.mask);
        ASSERT_FALSE(mask.isNull()) << look.mask.toStdString();
        EXPECT_EQ(tile->size(), mask.size());
        EXPECT_FALSE(tile->mask().isEmpty());
        // Key-coloured corner pixels lie outside the shape.
        EXPECT_FALSE(tile->mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(tile->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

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

TEST(Tile, DvdTilesAreNotTopmost)
{
    NotificationTile tile(dvdTileLook(0));
    EXPECT_FALSE(tile.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(tile.mask().isEmpty());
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
