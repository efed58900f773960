#include "framework/skin/skin_region.h"

#include <gtest/gtest.h>

using namespace korvel;

namespace {

// Draws a mask from rows of text: '.' is key-coloured magenta, '#' black, 'w' white.
QImage maskFrom(std::initializer_list<const char *> rows)
{
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(std::strlen(*rows.begin()));
    QImage img(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, row[x] == '.' ? qRgb(255, 0, 255) : row[x] == 'w' ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        ++y;
    }
    return img;
}

std::vector<QRect> rects(std::initializer_list<QRect> r) { return r; }

}  // namespace

TEST(SkinRegion, RunsPerRowLeftToRight)
{
    const struct {
        const char *name;
        QImage mask;
        std::vector<QRect> runs;
    } cases[] = {
        {"all key", maskFrom({"...", "..."}), {}},
        {"one pixel run", maskFrom({"...", ".#."}), rects({QRect(1, 1, 1, 1)})},
        {"run to the right edge", maskFrom({"..##", "#..."}), rects({QRect(2, 0, 2, 1), QRect(0, 1, 1, 1)})},
        {"two runs in a row", maskFrom({".#.#w"}), rects({QRect(1, 0, 1, 1), QRect(3, 0, 2, 1)})},
        // Pixel (0, 0) is the key whatever it is: a black corner inverts the outline.
        {"inverted key", maskFrom({"#..#", "####"}), rects({QRect(1, 0, 2, 1)})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(skinRegionRuns(c.mask), c.runs) << c.name;
}

TEST(SkinRegion, NoRegionWhenEveryPixelIsKey)
{
    EXPECT_FALSE(BuildSkinRegion(maskFrom({"....", "...."})).has_value());
    EXPECT_FALSE(BuildSkinRegion(QImage()).has_value());
}

TEST(SkinRegion, ExactColourCompareHasNoTolerance)
{
    QImage img = maskFrom({"...."});
    img.setPixel(2, 0, qRgb(255, 0, 254));  // one step off the key
    EXPECT_EQ(skinRegionRuns(img), rects({QRect(2, 0, 1, 1)}));
}

// Rows alike share one band of rectangles, as QRegion keeps them itself; a window's every
// repaint is clipped against this region, so a skin of many rows must not give one per row.
TEST(SkinRegion, RegionHoldsExactlyTheNonKeyPixelsInFewRectangles)
{
    const struct {
        const char *name;
        QImage mask;
        int rectangles;
    } cases[] = {
        {"mixed rows", maskFrom({".##.", "####", ".#..", "...#"}), 4},
        {"equal rows join", maskFrom({".##.", ".##.", ".##.", "####", "####"}), 2},
        {"two runs a row, joined", maskFrom({".#.#", ".#.#", ".#.#", "...."}), 2},
        {"a key row parts equal rows", maskFrom({".#..", "....", ".#.."}), 2},
        {"same count, other places", maskFrom({".#.#", "#.#.", ".#.#"}), 6},
        {"a longer run ends the band", maskFrom({".#..", ".##.", ".##."}), 2},
    };
    for (const auto &c : cases) {
        const auto region = BuildSkinRegion(c.mask);
        ASSERT_TRUE(region.has_value()) << c.name;
        EXPECT_EQ(region->rectCount(), c.rectangles) << c.name;
        for (int y = 0; y < c.mask.height(); ++y)
            for (int x = 0; x < c.mask.width(); ++x)
                EXPECT_EQ(region->contains(QPoint(x, y)), c.mask.pixel(x, y) != c.mask.pixel(0, 0))
                    << c.name << " " << x << "," << y;
    }
}

TEST(SkinRegion, IndexedMaskComparesByColourNotIndex)
{
    QImage img = maskFrom({".#", "#."}).convertToFormat(QImage::Format_Indexed8);
    EXPECT_EQ(skinRegionRuns(img), rects({QRect(1, 0, 1, 1), QRect(0, 1, 1, 1)}));
}
