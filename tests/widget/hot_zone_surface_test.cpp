// links: orlena_tables
#include "framework/skin/hot_zone_surface.h"
#include "player/tables/panel_zone_tables.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

using namespace korvel;

namespace {

// Two flat colours let a single pixel tell which of the two looks was painted at that spot.
const QRgb Normal = qRgb(20, 20, 20);
const QRgb Pressed = qRgb(200, 100, 0);

QPixmap filled(QRgb colour)
{
    // At 15 twips to the pixel this is 8595 by 1410 twips, so the twip points used by the tests
    // fall inside the skin.
    QPixmap p(573, 94);
    p.fill(QColor(colour));
    return p;
}

// A point in widget pixels for a point given in twips of the skin.
QPointF px(double xTwips, double yTwips) { return {xTwips / 15.0, yTwips / 15.0}; }

void send(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button)
{
    // Qt reports the buttons still held after the event, so a release carries none, while a press
    // or a move carries the button given.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Each test gets a fresh, shown surface with the first skin's zones. The tests set the hover zone
// through hoverAt and send only presses, moves and releases as events.
struct Panel : ::testing::Test {
    void SetUp() override
    {
        surface.setSkin(filled(Normal), filled(Pressed), firstSkinZones());
        surface.setZoneCursor(QCursor(Qt::PointingHandCursor));
        surface.show();
    }
    // grab() paints the surface anew, so this reads the current look without waiting for a
    // repaint. The point is rounded to a whole pixel: px(2800, 1000) is read at 187, 67.
    QRgb pixelAt(QPointF p) { return surface.grab().toImage().pixel(p.toPoint()); }
    HotZoneSurface surface;
};

}  // namespace

TEST_F(Panel, HoverShowsTooltipAndPointerAndHooksDragOutsideZones)
{
    surface.hoverAt(px(6500, 300));  // zone 8, "全屏"
    EXPECT_EQ(surface.hoverZone(), 8);
    EXPECT_EQ(surface.toolTip(), QStringLiteral("全屏"));
    EXPECT_FALSE(surface.drag().isHooked());
    EXPECT_EQ(surface.cursor().shape(), Qt::PointingHandCursor);

    // Going from a zone to bare skin must undo all that the zone set: its text, its cursor and the
    // unhooked drag.
    surface.hoverAt(px(50, 50));  // outside every zone
    EXPECT_EQ(surface.hoverZone(), -1);
    EXPECT_EQ(surface.toolTip(), QString());
    EXPECT_TRUE(surface.drag().isHooked());
    EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);
}

// Only a zone lacking its own text keeps the old one; bare skin clears it, as the test above
// shows. Play is hovered first so that there is a text to keep.
TEST_F(Panel, ZoneWithoutTooltipKeepsThePreviousText)
{
    surface.hoverAt(px(2800, 1000));  // play
    surface.hoverAt(px(1000, 400));   // a volume strip: no tooltip of its own
    EXPECT_EQ(surface.hoverZone(), 32);
    EXPECT_EQ(surface.toolTip(), QStringLiteral("播放"));
}

TEST_F(Panel, LeftPressDrawsPressedLookUntilReleaseAndClicksTheZone)
{
    QSignalSpy clicks(&surface, &HotZoneSurface::clicked);
    const QPointF play = px(2800, 1000);
    surface.hoverAt(play);
    send(&surface, QEvent::MouseButtonPress, play, Qt::LeftButton);
    EXPECT_EQ(surface.pressedZone(), 2);
    EXPECT_EQ(pixelAt(play), Pressed);
    // Both looks are pictures of the whole panel, so a second point outside the pressed zone shows
    // that only that zone's part is taken from the pressed one.
    EXPECT_EQ(pixelAt(px(4400, 1000)), Normal);  // fast forward stays normal

    send(&surface, QEvent::MouseButtonRelease, play, Qt::LeftButton);
    EXPECT_EQ(pixelAt(play), Normal);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
}

TEST_F(Panel, SharedEdgePressesTheLaterZone)
{
    // 7665 twips is exactly pixel 511, so no rounding moves the point off the edge the two zones
    // share.
    const QPointF edge = px(7665, 500);
    surface.hoverAt(edge);
    send(&surface, QEvent::MouseButtonPress, edge, Qt::LeftButton);
    EXPECT_EQ(surface.pressedZone(), 14);
}

TEST_F(Panel, RightPressHasNoPressedLookAndNoZone)
{
    QSignalSpy clicks(&surface, &HotZoneSurface::clicked);
    const QPointF play = px(2800, 1000);
    surface.hoverAt(play);
    send(&surface, QEvent::MouseButtonPress, play, Qt::RightButton);
    EXPECT_EQ(surface.pressedZone(), -1);
    EXPECT_FALSE(surface.hasPressedLook());
    send(&surface, QEvent::MouseButtonRelease, play, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(Panel, PressOutsideZonesMovesTheWindowInsteadOfClicking)
{
    QSignalSpy clicks(&surface, &HotZoneSurface::clicked);
    const QPoint before = surface.pos();
    const QPointF empty = px(50, 50);
    surface.hoverAt(empty);
    send(&surface, QEvent::MouseButtonPress, empty, Qt::LeftButton);
    EXPECT_EQ(surface.pressedZone(), -1);
    // Without a window manager the surface follows the pointer itself.
    send(&surface, QEvent::MouseMove, empty + QPointF(30, 12), Qt::LeftButton);
    // The position is local and the window has already moved, so on the screen this release lies
    // another 30, 12 further on. The window must not follow it a second time.
    send(&surface, QEvent::MouseButtonRelease, empty + QPointF(30, 12), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(surface.pos(), before + QPoint(30, 12));
}

TEST_F(Panel, PressInsideDragOutsideReleaseClearsTheLookWithoutClick)
{
    QSignalSpy clicks(&surface, &HotZoneSurface::clicked);
    const QPointF play = px(2800, 1000);
    surface.hoverAt(play);
    send(&surface, QEvent::MouseButtonPress, play, Qt::LeftButton);
    // A widget still gets the release of a press it took when the pointer has left it, so a
    // position beyond its top left corner can occur.
    send(&surface, QEvent::MouseButtonRelease, QPointF(-20, -20), Qt::LeftButton);
    EXPECT_FALSE(surface.hasPressedLook());
    EXPECT_EQ(clicks.count(), 0);
}

// Every row differs, so a band drawn from the wrong rows or left out shows.
static QImage rowStripes(int width, int height)
{
    // This format holds one 32-bit QRgb for each pixel, which is what lets a scan line be filled
    // as an array of QRgb.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), width, qRgb(y % 256, 255 - y % 256, (y * 7) % 256));
    return image;
}

TEST(HotZoneSurfacePaint, TallSkinIsCopiedRowForRowWholeAndInPart)
{
    const QImage skin = rowStripes(40, 301);
    HotZoneSurface surface;
    // With no pressed picture and no zones, the plain skin is all there is to paint.
    surface.setSkin(QPixmap::fromImage(skin), QPixmap(), {});
    surface.resize(skin.size());

    // Images of different formats may compare as different even with equal colours, so the grab is
    // brought to the skin's format first.
    EXPECT_EQ(surface.grab().toImage().convertToFormat(QImage::Format_RGB32), skin);

    // A repaint of part of the surface starting mid-band draws just that part.
    const QRect part(5, 70, 30, 150);
    QImage target(skin.size(), QImage::Format_RGB32);
    const QRgb untouched = qRgb(1, 2, 3);
    target.fill(untouched);
    // render() puts the region's top left corner at the given offset, so passing that same corner
    // keeps each pixel at its own coordinates. The empty flags leave out the window background.
    surface.render(&target, part.topLeft(), QRegion(part), QWidget::RenderFlags());
    for (int y = 0; y < skin.height(); ++y)
        for (int x = 0; x < skin.width(); ++x)
            ASSERT_EQ(target.pixel(x, y), part.contains(x, y) ? skin.pixel(x, y) : untouched) << x << "," << y;
}
