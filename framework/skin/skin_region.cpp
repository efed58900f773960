#include "framework/skin/skin_region.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>

namespace korvel {

std::vector<QRect> skinRegionRuns(const QImage &mask)
{
    std::vector<QRect> runs;
    if (mask.isNull())
        return runs;
    // One format for every source (BMP masks arrive as RGB32 or indexed) so pixels compare as
    // whole values; alpha is kept so a transparent key differs from an opaque one. RGB32 is
    // ARGB32 with every pixel opaque already: not copied.
    const bool wholeValues = mask.format() == QImage::Format_RGB32 || mask.format() == QImage::Format_ARGB32;
    const QImage img = wholeValues ? mask : mask.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    const QRgb key = reinterpret_cast<const QRgb *>(img.constScanLine(0))[0];
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        int x = 0;
        while (x < w) {
            if (row[x] == key) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < w && row[x] != key)
                ++x;
            runs.emplace_back(x0, y, x - x0, 1);
        }
    }
    return runs;
}

std::optional<QRegion> BuildSkinRegion(const QImage &mask)
{
    const std::vector<QRect> runs = skinRegionRuns(mask);
    if (runs.empty())
        return std::nullopt;
    // A row with the same runs as the row above joins its band. QRegion keeps its own bands so,
    // but setRects takes them as given: one band per row would make every clip against the
    // region (each repaint of the window) and the shape sent to the X server handle a
    // rectangle per row of the skin instead of a few.
    std::vector<QRect> bands;
    bands.reserve(runs.size());
    size_t band = 0;  // where the last band starts in `bands`
    for (size_t row = 0; row < runs.size();) {
        const int y = runs[row].y();
        size_t end = row;
        while (end < runs.size() && runs[end].y() == y)
            ++end;
        const auto first = runs.begin() + static_cast<std::ptrdiff_t>(row);
        const auto last = runs.begin() + static_cast<std::ptrdiff_t>(end);
        const bool joins = !bands.empty() && bands[band].bottom() + 1 == y
                           && std::equal(bands.begin() + static_cast<std::ptrdiff_t>(band), bands.end(), first, last,
                                         [](const QRect &a, const QRect &b) { return a.left() == b.left() && a.right() == b.right(); });
        if (joins) {
            for (size_t k = band; k < bands.size(); ++k)
                bands[k].setBottom(y);
        } else {
            band = bands.size();
            bands.insert(bands.end(), first, last);
        }
        row = end;
    }
    // Banded in y-x order and never overlapping, which is what setRects expects; it builds the
    // same union as adding them one by one, without the quadratic cost.
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    return region;
}

bool applySkinRegion(QWidget *window, const QImage &mask)
{
    if (!window)
        return false;
    if (!mask.isNull())
        window->resize(mask.size());
    const std::optional<QRegion> region = BuildSkinRegion(mask);
    if (region)
        window->setMask(*region);
    else
        window->clearMask();
    window->update();
    return region.has_value();
}

}  // namespace korvel
