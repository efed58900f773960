// links: orlena_tables dvd_tables
// The skin pictures compiled in under ":/skins": masks have the sizes the windows are designed
// for, every zone and element of a window lies inside its mask's outline (key = pixel (0, 0), the
// way the windows build their regions), and every visible picture has a 2x twin of exactly twice
// its size.
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include "dvd/dvd_layout.h"
#include "framework/skin/skin_region.h"
#include "dvd/tables/dvd_zone_table.h"
#include "player/tables/panel_zone_tables.h"
#include "dvd/tables/dvd_tile_table.h"
#include "player/tables/player_tile_table.h"
#include "player/panel/panel_layout.h"

namespace korvel {
namespace {

// The window pixels a pointer can land on inside the zone: pixel p maps to twip 15 p, and the
// zone's edges are inclusive.
QRect zonePixels(const HotZone &zone)
{
    // Left and top round up, right and bottom round down, so only pixels whose own twip lies
    // within the edges count. A zone from twip 20 to 45 gives pixels 2 to 3: pixel 1 sits at twip
    // 15, before the zone, and pixel 3 at twip 45, right on its inclusive edge.
    const auto first = [](float twips) { return static_cast<int>(std::ceil(twips / 15.0f)); };
    const auto last = [](float twips) { return static_cast<int>(std::floor(twips / 15.0f)); };
    // The two-point QRect takes both corners as part of the rectangle, which fits the inclusive
    // edges. A zone too narrow to hold a multiple of 15 gives an empty rectangle, and expectInside
    // accepts that.
    return QRect(QPoint(first(zone.left), first(zone.top)), QPoint(last(zone.right), last(zone.bottom)));
}

// The pixels an element touches even in part, unlike zonePixels: the near edges round down and the
// far edges round up. With left 20 and width 30 the element ends at twip 50, so it starts at pixel
// 20 / 15 = 1, ends before pixel 64 / 15 = 4 and is 3 pixels wide. The arithmetic counts on
// coordinates that are not negative, as integer division rounds towards zero.
QRect twipRectPixels(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, (left + width + 14) / 15 - left / 15, (top + height + 14) / 15 - top / 15);
}

// One row of the mask test: the mask's path below ":/skins/", its size in pixels and the zones
// that must fit in it. The zone table is only pointed to, so it has to outlive the row.
struct Window {
    const char *name;
    const char *mask;
    QSize maskSize;
    const ZoneTable *zones;
};

// Static helpers only, with no state carried from one test to another, so the tests can run in any
// order.
class SkinResources : public ::testing::Test {
protected:
    // Gives a null image when the picture is not compiled in or cannot be read, so a test that
    // needs the picture asserts on it or on the region built from it.
    static QImage mask(const char *name)
    {
        return QImage(QStringLiteral(":/skins/") + QString::fromLatin1(name));
    }

    // Every pixel of `pixels` is a window pixel of the mask's region.
    static void expectInside(const QRegion &region, const QRect &pixels, const std::string &what)
    {
        // What is left after taking the region away is exactly what sticks out. Its bounding box
        // goes into the message: a 10 x 10 rectangle two columns over a straight right edge
        // reports 2x10 and the place where it starts.
        const QRegion missing = QRegion(pixels).subtracted(region);
        EXPECT_TRUE(missing.isEmpty()) << what << " has " << missing.boundingRect().width() << "x"
                                       << missing.boundingRect().height() << " pixels outside the outline near ("
                                       << missing.boundingRect().x() << ", " << missing.boundingRect().y() << ")";
    }
};

TEST_F(SkinResources, PanelMasksHaveTheirSizeAndHoldEveryZone)
{
    // The gold and silver skins are checked against the first and second skins' zone tables,
    // because they share those layouts. A zone moved in one table must therefore fit both masks
    // that use it.
    const Window windows[] = {
        {"first skin", "panel1/mask.bmp", {573, 96}, &firstSkinZones()},
        {"second skin", "panel2/mask.bmp", {650, 78}, &secondSkinZones()},
        {"gold skin", "panel3/mask.bmp", {573, 96}, &firstSkinZones()},
        {"silver skin", "panel4/mask.bmp", {650, 78}, &secondSkinZones()},
        {"dvd window", "dvd/mask.bmp", {426, 431}, &dvdPanelZones()},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        const QImage image = mask(w.mask);
        ASSERT_FALSE(image.isNull()) << w.mask << " is not compiled in";
        EXPECT_EQ(image.size(), w.maskSize);
        // BuildSkinRegion takes pixel (0, 0) as the key whatever its colour, so a corner painted
        // black would turn the outline inside out without an error. Fixing the corner to magenta
        // rules that out before the region is used.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 255)) << "the key colour lies outside the outline";
        // There is no region when the whole mask is key colour, hence the assertion before it is
        // dereferenced.
        const std::optional<QRegion> region = BuildSkinRegion(image);
        ASSERT_TRUE(region.has_value());
        for (int i = 0; i < w.zones->size(); ++i)
            expectInside(*region, zonePixels(w.zones->zone(i)), std::string(w.name) + " zone " + std::to_string(i));
    }
}

TEST_F(SkinResources, PanelElementsLieInsideTheOutline)
{
    namespace pl = panel_layout;
    // All entries must deduce to one tuple type, so the two layouts have to be objects of the same
    // type. The finishes reuse the layouts by pointer, as they do the zone tables.
    for (const auto &[name, layout, file] : {std::tuple{"first skin", &pl::FirstSkin, "panel1/mask.bmp"},
                                             std::tuple{"second skin", &pl::SecondSkin, "panel2/mask.bmp"},
                                             std::tuple{"gold skin", &pl::FirstSkin, "panel3/mask.bmp"},
                                             std::tuple{"silver skin", &pl::SecondSkin, "panel4/mask.bmp"}}) {
        SCOPED_TRACE(name);
        const std::optional<QRegion> region = BuildSkinRegion(mask(file));
        ASSERT_TRUE(region.has_value());
        const auto px = [](const pl::TwipRect &r) { return twipRectPixels(r.left, r.top, r.width, r.height); };
        expectInside(*region, px(layout->displayStrip), "display strip");
        expectInside(*region, px(layout->animationBox), "animation box");
        expectInside(*region, px(layout->seekBar), "seek bar");
        expectInside(*region, px(layout->volume), "volume control");
        for (const pl::TwipRect &mark : {layout->playMark, layout->pauseMark, layout->loopMark, layout->repeatMark})
            expectInside(*region, px(mark), "status mark");
        // The expansion rectangle is read only for a layout that says it has one.
        if (layout->hasExpansion)
            expectInside(*region, px(layout->expansion.panel), "expansion panel");
    }
    namespace dl = dvd_layout;
    // The DVD layout keeps its elements as QRect, but the numbers in them are twips too, so they
    // go through the same conversion before they are compared with the mask.
    const std::optional<QRegion> dvd = BuildSkinRegion(mask("dvd/mask.bmp"));
    ASSERT_TRUE(dvd.has_value());
    for (const QRect &r : {dl::VideoArea, dl::AnimationBox, dl::VolumeMeter, dl::PlayMark, dl::PauseMark, dl::ReturnOverlay})
        expectInside(*dvd, twipRectPixels(r.x(), r.y(), r.width(), r.height()), "dvd element");
}

// A skin in another finish is its layout's panel drawn again: the panel loads the same file
// names from its own folder, so a missing or differently sized picture breaks only that skin.
TEST_F(SkinResources, PanelsInAnotherFinishHaveTheirLayoutsPictures)
{
    for (const auto &[folder, layoutFolder] : {std::pair{"panel3", "panel1"}, std::pair{"panel4", "panel2"}}) {
        SCOPED_TRACE(folder);
        const QString base = QStringLiteral(":/skins/") + QString::fromLatin1(layoutFolder);
        const QString own = QStringLiteral(":/skins/") + QString::fromLatin1(folder);
        // Sorted by name, so the two folders' lists can be compared as text. Joined into one
        // string, a missing file and an extra one both fail, and the message shows the names.
        const QStringList expected = QDir(base).entryList(QDir::Files, QDir::Name);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(QDir(own).entryList(QDir::Files, QDir::Name).join(QStringLiteral(" ")).toStdString(),
                  expected.join(QStringLiteral(" ")).toStdString());
        for (const QString &name : expected) {
            const QImage picture(own + QLatin1Char('/') + name);
            ASSERT_FALSE(picture.isNull()) << name.toStdString();
            EXPECT_EQ(picture.size(), QImage(base + QLatin1Char('/') + name).size()) << name.toStdString();
        }
        // The same outline, pixel for pixel: the window's shape and every zone in it stay.
        EXPECT_EQ(QImage(own + QStringLiteral("/mask.bmp")).convertToFormat(QImage::Format_RGB32),
                  QImage(base + QStringLiteral("/mask.bmp")).convertToFormat(QImage::Format_RGB32));
    }
}

// Each panel shows its own finish: the mean colour of its face (the window pixels of normal.png,
// the dark display glass included) lies in the band of hue, saturation and brightness that finish
// is named for. No two bands overlap, so a panel drawn in another panel's finish fails here.
TEST_F(SkinResources, EachPanelShowsItsOwnFinish)
{
    // Hue is in degrees, saturation and value run from 0 to 255, as QColor gives them. Each pair
    // of finishes is kept apart by at least one range: dark steel and light silver by value (80
    // against 95), dark and blue steel by saturation (50 against 55). Widening a range must leave
    // such a gap.
    const struct {
        const char *folder;
        const char *finish;
        int hueMin, hueMax;  // degrees; -1 to -1 takes any hue
        int saturationMin, saturationMax;
        int valueMin, valueMax;
    } panels[] = {
        {"panel1", "dark steel", -1, -1, 0, 50, 25, 80},
        {"panel2", "blue steel", 200, 230, 55, 120, 25, 80},
        {"panel3", "warm gold", 30, 55, 100, 255, 40, 140},
        {"panel4", "light silver", -1, -1, 0, 25, 95, 200},
    };
    for (const auto &panel : panels) {
        SCOPED_TRACE(std::string(panel.folder) + " (" + panel.finish + ")");
        const QString folder = QStringLiteral(":/skins/") + QString::fromLatin1(panel.folder);
        const QImage face = QImage(folder + QStringLiteral("/normal.png")).convertToFormat(QImage::Format_RGB32);
        const QImage m = QImage(folder + QStringLiteral("/mask.bmp")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(face.isNull());
        // The loop below reads both images at the same x and y, so they must be equally large.
        ASSERT_EQ(face.size(), m.size());
        const QRgb key = m.pixel(0, 0);
        double red = 0, green = 0, blue = 0;
        int count = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                if (m.pixel(x, y) == key)
                    continue;
                const QRgb c = face.pixel(x, y);
                red += qRed(c);
                green += qGreen(c);
                blue += qBlue(c);
                ++count;
            }
        }
        // Guards the divisions below against a mask that is all key colour.
        ASSERT_GT(count, 0);
        // A mean of (120, 90, 40), for example, has value 120, saturation 255 * 80 / 120 = 170 and
        // a hue of about 37 degrees, which falls in the warm gold band.
        const QColor mean(qRound(red / count), qRound(green / count), qRound(blue / count));
        SCOPED_TRACE("mean colour " + mean.name().toStdString());
        // Near-grey finishes skip the hue: it swings widely with tiny channel differences, and
        // QColor reports -1 for a pure grey.
        if (panel.hueMin >= 0) {
            EXPECT_GE(mean.hsvHue(), panel.hueMin);
            EXPECT_LE(mean.hsvHue(), panel.hueMax);
        }
        EXPECT_GE(mean.hsvSaturation(), panel.saturationMin);
        EXPECT_LE(mean.hsvSaturation(), panel.saturationMax);
        EXPECT_GE(mean.value(), panel.valueMin);
        EXPECT_LE(mean.value(), panel.valueMax);
    }
}

TEST_F(SkinResources, TileMasksHaveTheirSizeAndARoundedShape)
{
    for (const auto *set : {&tile_table::PlayerTiles, &tile_table::DvdTiles}) {
        for (const auto &row : *set) {
            SCOPED_TRACE(row.name);
            const QImage image = mask((std::string("tiles/") + row.name + "_mask.bmp").c_str());
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(row.maskWidthPx, row.maskHeightPx));
            const std::optional<QRegion> region = BuildSkinRegion(image);
            ASSERT_TRUE(region.has_value());
            // Corners cut away, the middle solid.
            const QRect all = image.rect();
            // The top left corner is the key pixel itself, so it lies outside any region built
            // from the mask; the bottom right corner has to carry the same colour.
            EXPECT_FALSE(region->contains(all.topLeft()));
            EXPECT_FALSE(region->contains(all.bottomRight()));
            // Half the height is taken off each end, room for fully round ends. A 60 x 20 tile
            // must be solid from x = 10 to x = 49 over its full height.
            expectInside(*region, all.adjusted(all.height() / 2, 0, -all.height() / 2, 0), "tile middle");
            const QImage picture(QStringLiteral(":/skins/tiles/") + QString::fromLatin1(row.name) + QStringLiteral(".png"));
            EXPECT_EQ(picture.size(), image.size()) << "a tile's picture has the size of its mask";
        }
    }
}

// The key colour marks only what lies outside a window: a window pixel of that colour would show
// as a magenta speck (and, in a mask, a hole).
TEST_F(SkinResources, PicturesShowNoKeyColourInsideTheOutline)
{
    // Names without their ending, since each picture is read twice below, once as ".png" and once
    // as "@2x.png". The tiles are added from their tables, so a new table row is covered without a
    // change here.
    std::vector<std::pair<QString, QString>> shaped = {
        {QStringLiteral("panel1/normal"), QStringLiteral("panel1/mask.bmp")},
        {QStringLiteral("panel1/pressed"), QStringLiteral("panel1/mask.bmp")},
        {QStringLiteral("panel2/normal"), QStringLiteral("panel2/mask.bmp")},
        {QStringLiteral("panel2/pressed"), QStringLiteral("panel2/mask.bmp")},
        {QStringLiteral("panel3/normal"), QStringLiteral("panel3/mask.bmp")},
        {QStringLiteral("panel3/pressed"), QStringLiteral("panel3/mask.bmp")},
        {QStringLiteral("panel4/normal"), QStringLiteral("panel4/mask.bmp")},
        {QStringLiteral("panel4/pressed"), QStringLiteral("panel4/mask.bmp")},
        {QStringLiteral("dvd/normal"), QStringLiteral("dvd/mask.bmp")},
        {QStringLiteral("dvd/pressed"), QStringLiteral("dvd/mask.bmp")},
    };
    for (const auto *set : {&tile_table::PlayerTiles, &tile_table::DvdTiles}) {
        for (const auto &row : *set)
            shaped.emplace_back(QStringLiteral("tiles/") + QString::fromLatin1(row.name),
                                QStringLiteral("tiles/") + QString::fromLatin1(row.name) + QStringLiteral("_mask.bmp"));
    }
    // Magenta is fixed here instead of being read from each mask's corner, because it is this
    // colour that must not show in the pictures.
    const QRgb key = qRgb(255, 0, 255);
    for (const auto &[picture, maskName] : shaped) {
        const QImage m = mask(maskName.toLatin1().constData());
        for (const auto &[suffix, scale] : {std::pair{QStringLiteral(".png"), 1}, std::pair{QStringLiteral("@2x.png"), 2}}) {
            const QImage image = QImage(QStringLiteral(":/skins/") + picture + suffix).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(image.isNull()) << (picture + suffix).toStdString();
            int specks = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // The 1x mask judges both sizes: pixel (101, 40) of the doubled picture
                    // belongs to mask pixel (50, 20). The clamp keeps the lookup inside the mask,
                    // which matters because pixel() is called before the width test in the
                    // condition below.
                    const QPoint at(std::min(x / scale, m.width() - 1), std::min(y / scale, m.height() - 1));
                    if (m.pixel(at) != key && x / scale < m.width() && image.pixel(x, y) == key)
                        ++specks;
                }
            }
            EXPECT_EQ(specks, 0) << (picture + suffix).toStdString();
        }
    }
}

TEST_F(SkinResources, MasksAreUncompressed24BitBitmaps)
{
    QDirIterator it(QStringLiteral(":/skins"), {QStringLiteral("*.bmp")}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A BMP's 14-byte file header and the 40-byte info header after it.
        const QByteArray header = file.read(54);
        ASSERT_EQ(header.size(), 54);
        // Little-endian, low byte first. The casts to quint8 keep a byte above 127 from being
        // sign-extended and spoiling the result.
        const auto u16 = [&](int at) { return quint8(header[at]) | quint8(header[at + 1]) << 8; };
        EXPECT_EQ(header.left(2), QByteArray("BM")) << file.fileName().toStdString();
        // The direct decoder takes only uncompressed 24-bit BMPs and gives a null image for other
        // depths, so a mask saved in another kind would fall back to Qt's slower start.
        EXPECT_EQ(u16(28), 24) << file.fileName().toStdString() << ": bits per pixel";
        EXPECT_EQ(u16(30), 0) << file.fileName().toStdString() << ": compression";
        ++count;
    }
    // Four panels and the DVD window make the 5, the tiles the rest. A new skin or tile has to be
    // added to this sum.
    EXPECT_EQ(count, 5 + 16);
}

TEST_F(SkinResources, EveryVisiblePictureHasATwiceAsLargeTwin)
{
    QDirIterator it(QStringLiteral(":/skins"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    int pairs = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("@2x.png")))
            continue;
        const QString twin = path.left(path.size() - 4) + QStringLiteral("@2x.png");
        const QImage normal(path);
        const QImage doubled(twin);
        ASSERT_FALSE(normal.isNull()) << path.toStdString();
        ASSERT_FALSE(doubled.isNull()) << twin.toStdString() << " is missing";
        EXPECT_EQ(doubled.size(), normal.size() * 2) << path.toStdString();
        ++pairs;
    }
    // Without a lower bound, a build with no skins compiled in would run the loop zero times and
    // pass.
    EXPECT_GT(pairs, 70);
}

}  // namespace
}  // namespace korvel
