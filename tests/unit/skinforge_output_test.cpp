// links: korvel_skinforge
// The pictures under resources/skins are skinforge's output for the layout data in the code: a
// changed zone, place or drawing without a regenerated picture fails here.
//
// Text is the one part another machine may draw differently: the same font through another
// FreeType gives glyph edges of other shades, a glyph a pixel over. So every pixel farther than
// kTextReach from the text must match exactly, and within each caption's area both pictures,
// softened, must match to within a pixel's shift: a caption rasterised differently passes, a
// missing, moved or (mostly) rewritten caption does not.
#include <QDirIterator>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include "tools/skinforge/captions.h"
#include "tools/skinforge/forge_all.h"
#include "tools/skinforge/forge_output.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace korvel::forge {
namespace {

QString skinsFolder()
{
    return qEnvironmentVariable("KORVEL_SOURCE_DIR") + QStringLiteral("/resources/skins");
}

// How far from the glyphs another rasteriser changes pixels (2 measured with other hinting).
constexpr int kTextReach = 2;
// Softened over 3 × 3 pixels and matched within a pixel's shift, the pixels of a caption's area
// still off by more than half the caption's contrast may make up this share of its inked pixels.
// Measured: other hinting 0.05 at most; captions moved 3 px 0.2 and more (where the exact part
// lets them through), missing 0.5 and more.
constexpr double kSoftShare = 0.1;

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Each channel averaged over the pixel's 3 × 3 neighbourhood.
QImage softened(const QImage &image)
{
    QImage out(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int sum[4] = {}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!image.valid(x + dx, y + dy))
                        continue;
                    const QRgb p = image.pixel(x + dx, y + dy);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p), ++n;
                }
            }
            out.setPixel(x, y, qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
        }
    }
    return out;
}

// How far the pixel of `image` at x, y is from the closest of `other`'s pixels a step or less away.
int nearest(const QImage &image, const QImage &other, int x, int y)
{
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (other.valid(x + dx, y + dy))
                best = std::min(best, channelDistance(image.pixel(x, y), other.pixel(x + dx, y + dy)));
    return best;
}

// Where the text lies: pixels that differ between the picture with and without its captions,
// widened by kTextReach.
std::vector<bool> textArea(const QImage &withText, const QImage &bare)
{
    const int w = withText.width(), h = withText.height();
    std::vector<bool> text(size_t(w) * h, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (withText.pixel(x, y) == bare.pixel(x, y))
                continue;
            for (int ty = std::max(0, y - kTextReach); ty <= std::min(h - 1, y + kTextReach); ++ty)
                for (int tx = std::max(0, x - kTextReach); tx <= std::min(w - 1, x + kTextReach); ++tx)
                    text[size_t(ty) * w + tx] = true;
        }
    }
    return text;
}

// The connected runs of text pixels (by index), one a caption or a few close ones.
std::vector<std::vector<int>> captionAreas(const std::vector<bool> &text, int w, int h)
{
    std::vector<bool> seen(text.size(), false);
    std::vector<std::vector<int>> areas;
    for (int start = 0; start < w * h; ++start) {
        if (!text[size_t(start)] || seen[size_t(start)])
            continue;
        std::vector<int> area, todo{start};
        seen[size_t(start)] = true;
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            area.push_back(i);
            const int x = i % w, y = i / w;
            for (const auto &[nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                const int j = ny * w + nx;
                if (nx >= 0 && nx < w && ny >= 0 && ny < h && text[size_t(j)] && !seen[size_t(j)]) {
                    seen[size_t(j)] = true;
                    todo.push_back(j);
                }
            }
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

// Empty when `stored` shows what `drawn` shows; otherwise what differs. `bare` is `drawn` without
// its captions.
std::string pictureDifference(const QImage &drawnImage, const QImage &storedImage, const QImage &bareImage)
{
    if (storedImage.isNull())
        return "missing";
    if (storedImage.size() != drawnImage.size())
        return "another size";
    const QImage drawn = argb(drawnImage), stored = argb(storedImage), bare = argb(bareImage);
    const int w = drawn.width(), h = drawn.height();
    const std::vector<bool> text = textArea(drawn, bare);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!text[size_t(y) * w + x] && drawn.pixel(x, y) != stored.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " outside the text differs";

    // Each caption is judged alone, so one wrong word among many right ones still shows.
    const QImage softDrawn = softened(drawn), softStored = softened(stored), softBare = softened(bare);
    for (const std::vector<int> &area : captionAreas(text, w, h)) {
        const auto at = [&](const QImage &image, int i) { return image.pixel(i % w, i / w); };
        int contrast = 1;
        for (const int i : area)
            contrast = std::max(contrast, channelDistance(at(softDrawn, i), at(softBare, i)));
        size_t inked = 0, off = 0;
        for (const int i : area) {
            inked += 2 * channelDistance(at(softDrawn, i), at(softBare, i)) > contrast;
            const int x = i % w, y = i / w;
            off += 2 * std::max(nearest(softDrawn, softStored, x, y), nearest(softStored, softDrawn, x, y)) > contrast;
        }
        const std::string where = "the text around " + std::to_string(area.front() % w) + "," +
                                  std::to_string(area.front() / w);
        if (off > kSoftShare * double(inked))
            return where + " differs (" + std::to_string(off) + " of " + std::to_string(inked) + " pixels)";
    }
    return {};
}

// Every picture, drawn with the given captions.
std::map<QString, Picture> drawAll(const CaptionStyle &style)
{
    setCaptionStyle(style);
    ForgeOutput out{QString()};
    forgeAll(out);
    setCaptionStyle({});
    EXPECT_TRUE(out.ok());
    std::map<QString, Picture> byName;
    for (const Picture &p : out.pictures())
        byName[p.name] = p;
    return byName;
}

class SkinforgeOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(loadCaptionFont()) << "fonts-wqy-microhei is needed to draw the captions";
        drawn_ = new std::map<QString, Picture>(drawAll({}));
        bare_ = new std::map<QString, Picture>(drawAll({.shown = false}));
    }
    static void TearDownTestSuite()
    {
        delete drawn_;
        delete bare_;
    }
    // `stored` against the picture `name` as drawn, at 1x or 2x.
    static std::string differenceFrom(const QString &name, bool doubled, const QImage &stored)
    {
        const Picture &with = drawn_->at(name), &without = bare_->at(name);
        return doubled ? pictureDifference(with.doubled, stored, without.doubled)
                       : pictureDifference(with.normal, stored, without.normal);
    }

    static std::map<QString, Picture> *drawn_;
    static std::map<QString, Picture> *bare_;
};
std::map<QString, Picture> *SkinforgeOutput::drawn_ = nullptr;
std::map<QString, Picture> *SkinforgeOutput::bare_ = nullptr;

TEST_F(SkinforgeOutput, CommittedPicturesMatchTheGenerator)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("KORVEL_SOURCE_DIR"));
    ASSERT_TRUE(drawn_ && !drawn_->empty());
    const QString folder = skinsFolder();
    QSet<QString> drawnNames;
    const std::string regenerate = " is stale; regenerate: skinforge resources/skins (tools/skinforge/README.md)";
    for (const auto &[name, picture] : *drawn_) {
        drawnNames.insert(name);
        EXPECT_EQ(differenceFrom(name, false, QImage(folder + QLatin1Char('/') + name)), "")
            << name.toStdString() << regenerate;
        if (picture.isMask)
            continue;
        const QString twin = ForgeOutput::doubledName(name);
        drawnNames.insert(twin);
        EXPECT_EQ(differenceFrom(name, true, QImage(folder + QLatin1Char('/') + twin)), "")
            << twin.toStdString() << regenerate;
    }

    // Nothing left over from an earlier layout.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(folder.size() + 1);
        EXPECT_TRUE(drawnNames.contains(name)) << name.toStdString() << " is no longer drawn by skinforge";
    }
}

// Other texts of the same length: the first two different letters swapped, or the whole caption
// written backwards.
QString swapFirstLetters(const QString &text)
{
    QString out = text;
    const auto first = std::find_if(out.begin(), out.end(), [](QChar c) { return !c.isSpace(); });
    const auto other = std::find_if(first, out.end(), [&](QChar c) { return !c.isSpace() && c != *first; });
    if (other != out.end())
        std::swap(*first, *other);
    return out;
}

QString backwards(const QString &text)
{
    QString out = text;
    std::reverse(out.begin(), out.end());
    return out;
}

// The comparison itself, on every picture a change of captions reaches (at 1x or 2x).
// Another rasteriser is stood in for by glyph images with vertical hinting only, laid out as
// before: between FreeType versions the advances (whole pixels under full hinting) stay, while the
// autohinter's stem fitting and the antialiasing shades, mostly across the stems, change. (Hinting
// the layout too would move a long caption's end by up to 5 px, more than a moved caption.)
TEST_F(SkinforgeOutput, TextDrawnAnotherWayPassesOtherChangesDoNot)
{
    ASSERT_TRUE(drawn_ && !drawn_->empty());
    struct Case {
        const char *what;
        CaptionStyle style;
        double mustFail;  // share of the pictures the change reaches that must fail; 0: none may
    };
    const Case cases[] = {
        {"glyphs rendered with other hinting", {.hinting = QFont::PreferVerticalHinting}, 0},
        {"captions missing", {.shown = false}, 1},
        {"captions 3 px right", {.offset = QPointF(3, 0)}, 1},
        {"captions 3 px up", {.offset = QPointF(0, -3)}, 1},
        // Where a picture shows a sliver or a thumbnail of a caption (the knobs, the settings'
        // previews) or an 8 px lit word, a changed text stays within another rasteriser's noise.
        {"captions written backwards", {.reword = backwards}, 0.85},
        {"two letters swapped", {.reword = swapFirstLetters}, 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<QString, Picture> other = drawAll(c.style);
        int reached = 0, failed = 0;
        std::string passing;
        for (const auto &[name, picture] : *drawn_) {
            const Picture &changed = other.at(name);
            if (picture.isMask ||
                (argb(picture.normal) == argb(changed.normal) && argb(picture.doubled) == argb(changed.doubled)))
                continue;
            ++reached;
            const std::string difference =
                differenceFrom(name, false, changed.normal) + differenceFrom(name, true, changed.doubled);
            if (difference.empty())
                passing += " " + name.toStdString();
            else
                ++failed;
            if (c.mustFail == 0) {
                EXPECT_EQ(difference, "") << name.toStdString();
            }
        }
        EXPECT_GT(reached, 10);
        EXPECT_GE(failed, c.mustFail * reached) << "passing:" << passing;
        std::printf("%s: %d of %d pictures fail%s\n", c.what, failed, reached,
                    c.mustFail > 0 && !passing.empty() ? ("; passing:" + passing).c_str() : "");
    }
}

// One pixel outside the text, changed by the least step, fails.
TEST_F(SkinforgeOutput, OnePixelOutsideTheTextFails)
{
    int tried = 0;
    for (const auto &[name, picture] : *drawn_) {
        const QImage drawn = argb(picture.normal), bare = argb(bare_->at(name).normal);
        if (picture.isMask || drawn == bare)
            continue;
        const std::vector<bool> text = textArea(drawn, bare);
        const auto outside = std::find(text.begin(), text.end(), false);
        if (outside == text.end())
            continue;
        const int i = int(outside - text.begin()), x = i % drawn.width(), y = i / drawn.width();
        QImage touched = drawn;
        touched.setPixel(x, y, touched.pixel(x, y) ^ 0x00010000);
        EXPECT_NE(differenceFrom(name, false, touched), "") << name.toStdString();
        ++tried;
    }
    EXPECT_GT(tried, 10);
}

}  // namespace
}  // namespace korvel::forge
