#include "framework/skin/skin_region.h"

#include <QWidget>

namespace korvel {

std::vector<QRect> skinRegionRuns(const QImage &mask)
{
    std::vector<QRect> runs;
    if (mask.isNull())
        return runs;
    // One format for every source (BMP masks arrive as RGB32 or indexed) so pixels compare as
    // whole values; alpha is kept so a transparent key differs from an opaque one.
    const QImage img = mask.convertToFormat(QImage::Format_ARGB32);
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
    // The runs are already banded in y-x order and never overlap, which is what setRects
    // expects; it builds the same union as adding them one by one, without the quadratic cost.
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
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
