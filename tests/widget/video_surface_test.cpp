// links: korvel_video_surface korvel_fakes
// The video surface: where a picture lands for each zoom mode and pixel shape, black when idle,
// and repaints driven by the source.
#include "framework/video/video_surface.h"
#include "platform/fake/fake_media_player.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// RGB32 has no transparency, so a painted pixel can be compared with the plain colour.
QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(VideoSurfaceGeometry, PictureRectKeepsTheShapeForEachZoom)
{
    // The fit takes the smaller of the two scales and centres the result: for 640x360 in 400x400
    // that is 400/640 = 0.625, giving 400x225 at y = (400 - 225) / 2 = 87.5. Zoom 1 and 2 multiply
    // that size by 1.5 and 0.75 around the same centre, so x may turn negative. The pixel shape
    // acts on the width first: 352 x 10/11 = 320, and 320x240 is 4:3, which fills 640x480.
    const struct {
        const char *what;
        QSize frame;
        double pixelAspect;
        QSize area;
        int zoom;
        QRectF rect;
    } cases[] = {
        {"wide picture, tall area: bands above and below", {640, 360}, 1.0, {400, 400}, 0, {0, 87.5, 400, 225}},
        {"tall area fits by height", {100, 100}, 1.0, {400, 200}, 0, {100, 0, 200, 200}},
        {"zoom in: 1.5 times, centred, spills over", {640, 360}, 1.0, {400, 400}, 1, {-100, 31.25, 600, 337.5}},
        {"zoom out: 0.75 times with black round", {640, 360}, 1.0, {400, 400}, 2, {50, 115.625, 300, 168.75}},
        {"video CD 352x240 shown 4:3", {352, 240}, 10.0 / 11.0, {640, 480}, 0, {0, 0, 640, 480}},
        {"no picture", {0, 0}, 1.0, {400, 400}, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF r = VideoSurface::pictureRect(c.frame, c.pixelAspect, c.area, c.zoom);
        EXPECT_NEAR(r.x(), c.rect.x(), 0.01);
        EXPECT_NEAR(r.y(), c.rect.y(), 0.01);
        EXPECT_NEAR(r.width(), c.rect.width(), 0.01);
        EXPECT_NEAR(r.height(), c.rect.height(), 0.01);
    }
}

TEST(VideoSurfaceGeometry, PixelShapeIsReadFromTheImageResolution)
{
    QImage frame = solid({352, 240}, Qt::red);
    // A new image has the same resolution both ways, which counts as square pixels.
    EXPECT_DOUBLE_EQ(VideoSurface::pixelAspectOf(frame), 1.0);
    frame.setDotsPerMeterX(4158);  // pixels 10:11 wide:high -> dpmY / dpmX
    frame.setDotsPerMeterY(3780);
    // 4158 is 11 x 378 and 3780 is 10 x 378. More dots per metre across than down means pixels
    // narrower than they are high.
    EXPECT_NEAR(VideoSurface::pixelAspectOf(frame), 10.0 / 11.0, 0.001);
}

class VideoSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pixel positions and rectangles in the tests below are worked out for 400x400;
        // another size would put them in the wrong place.
        surface.resize(400, 400);
        surface.follow(&player);
        player.addMedia("/clip.mpg", 10);
    }
    // grab() renders the widget even when it was never shown, so tests that only look at pixels
    // need no window on the screen.
    QImage shot() { return surface.grab().toImage(); }

    // Declared before the surface, so it is destroyed after it: the source outlives its follower
    // here. The last test covers the opposite order.
    FakeMediaPlayer player;
    VideoSurface surface;
};

TEST_F(VideoSurfaceTest, IdleIsBlackEverywhere)
{
    const QImage image = shot();
    for (QPoint p : {QPoint(0, 0), QPoint(200, 200), QPoint(399, 399)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::black));
}

TEST_F(VideoSurfaceTest, PicturePaintsInsideItsRectAndBlackAroundForEachZoom)
{
    ASSERT_TRUE(player.setFileName("/clip.mpg"));
    player.setFrame(solid({160, 90}, Qt::red));
    // The points are chosen to tell the modes apart. (2, 40) is red at zoom 1 but would lie in the
    // black band at zoom 0, which ends at 87.5; (40, 200) is black at zoom 2 but red at zoom 0,
    // where the picture spans the full width.
    const struct {
        int zoom;
        QPoint red;
        QPoint black;
    } cases[] = {
        {0, {200, 200}, {200, 80}},  // fit: picture 400x225 from y 87.5
        {1, {2, 40}, {200, 25}},     // zoom in: fills the width, starts at y 31
        {2, {200, 200}, {40, 200}},  // zoom out: 300 wide from x 50
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zoom);
        ASSERT_TRUE(surface.setZoomMode(c.zoom));
        const QImage image = shot();
        EXPECT_EQ(image.pixelColor(c.red), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(c.black), QColor(Qt::black));
    }
    // A mode out of range is refused and changes nothing: 2 is left from the last case.
    EXPECT_FALSE(surface.setZoomMode(3));
    EXPECT_EQ(surface.zoomMode(), 2);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the widget, which still has to paint itself.
        return false;
    }
};

TEST_F(VideoSurfaceTest, ANewPictureRepaintsAndClosingGoesBlack)
{
    PaintCounter counter;
    surface.installEventFilter(&counter);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    ASSERT_TRUE(player.setFileName("/clip.mpg"));
    // Taken once the window is exposed and the file is open, so a higher count points to the new
    // frame and not to the window's first show.
    const int before = counter.paints;
    player.setFrame(solid({400, 400}, Qt::blue));  // 1:1, drawn without scaling
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 2000));
    EXPECT_EQ(shot().pixelColor(399, 399), QColor(Qt::blue));
    // An empty file name closes the file, and the blue picture must not stay behind.
    player.setFileName(QString());
    EXPECT_EQ(shot().pixelColor(200, 200), QColor(Qt::black));
}

// Keeps the area of each paint a widget receives.
class PaintRegions : public QObject {
public:
    QList<QRegion> regions;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type check makes the cast valid. The region is copied because the event lasts only
        // while it is being delivered.
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// A frame where the last one was repaints only the picture; one of another shape, or none,
// repaints everything, so the bands around are black for the new place.
TEST_F(VideoSurfaceTest, APictureInTheSamePlaceRepaintsOnlyItself)
{
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    ASSERT_TRUE(player.setFileName("/clip.mpg"));
    PaintRegions painted;
    surface.installEventFilter(&painted);
    const QRegion whole(surface.rect());
    // The exact band runs from 87.5 to 312.5; in whole pixels it becomes rows 88 to 312, which is
    // 225 rows.
    const QRegion wideBand(QRect(0, 88, 400, 225));  // 16:9 in 400x400, whole pixels
    // Each expected area depends on the step before, so the order matters. 640x360 has the shape
    // of 160x90 and lands in the same band despite its size, while the square picture fills the
    // whole widget and needs a full repaint.
    const struct {
        const char *what;
        QImage frame;
        QRegion expected;
    } steps[] = {
        {"first picture", solid({160, 90}, Qt::red), whole},
        {"next picture, same shape", solid({160, 90}, Qt::blue), wideBand},
        {"same shape again, larger source", solid({640, 360}, Qt::green), wideBand},
        {"a square picture", solid({40, 40}, Qt::red), whole},
        {"no picture: black everywhere", QImage(), whole},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        painted.regions.clear();
        player.setFrame(step.frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.regions.isEmpty(); }, 2000));
        // Gives further paints time to arrive after the first one, so a repaint of the bands that
        // came separately would be caught in the union below.
        QTest::qWait(20);
        QRegion all;
        for (const QRegion &r : painted.regions)
            all += r;
        EXPECT_EQ(all, step.expected);
    }
}

TEST_F(VideoSurfaceTest, ASourceThatIsGoneLeavesBlack)
{
    {
        FakeMediaPlayer shortLived;
        shortLived.addMedia("/a.mpg");
        shortLived.setFileName("/a.mpg");
        shortLived.setFrame(solid({40, 40}, Qt::red));
        // Switches from the fixture's player to this one. The frame was set before, so following
        // must pick up the picture already there.
        surface.follow(&shortLived);
        EXPECT_EQ(shot().pixelColor(200, 200), QColor(Qt::red));
    }
    // The source was destroyed at the brace above while still being followed; the surface must let
    // go of both it and its last picture.
    EXPECT_EQ(shot().pixelColor(200, 200), QColor(Qt::black));
}

}  // namespace
}  // namespace korvel
