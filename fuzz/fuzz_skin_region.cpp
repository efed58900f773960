// The mask-to-region builder on small images of every pixel format a mask file can load as.
// The first bytes pick format and size, the rest are the pixels (and colour table).
#include "framework/skin/skin_region.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using korvel::fuzz::check;

namespace {

constexpr int MaxSide = 40;

constexpr QImage::Format Formats[] = {
    QImage::Format_ARGB32, QImage::Format_RGB32,     QImage::Format_ARGB32_Premultiplied,
    QImage::Format_Indexed8, QImage::Format_Mono,    QImage::Format_RGB16,
    QImage::Format_RGB888, QImage::Format_Grayscale8, QImage::Format_RGBA8888,
};

QImage imageFrom(FuzzedDataProvider &in)
{
    const QImage::Format format = in.PickValueInArray(Formats);
    const int width = in.ConsumeIntegralInRange(1, MaxSide);
    const int height = in.ConsumeIntegralInRange(1, MaxSide);
    QImage image(width, height, format);
    if (image.isNull())
        return image;
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        const int colours = format == QImage::Format_Mono ? 2 : in.ConsumeIntegralInRange(1, 256);
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i)
            table.append(in.ConsumeIntegral<std::uint32_t>());
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y) {
        const std::vector<std::uint8_t> row = in.ConsumeBytes<std::uint8_t>(static_cast<std::size_t>(image.bytesPerLine()));
        std::uint8_t *line = image.scanLine(y);
        std::memset(line, 0, static_cast<std::size_t>(image.bytesPerLine()));
        if (!row.empty())
            std::memcpy(line, row.data(), row.size());
    }
    // An index past the colour table is no picture a file loads; keep every index inside it.
    if (format == QImage::Format_Indexed8) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, static_cast<uint>(image.pixelIndex(x, y) % image.colorCount()));
    }
    // Premultiplied pixels are never brighter than their alpha in a picture that was loaded.
    if (format == QImage::Format_ARGB32_Premultiplied) {
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int a = qAlpha(line[x]);
                line[x] = qRgba(qMin(qRed(line[x]), a), qMin(qGreen(line[x]), a), qMin(qBlue(line[x]), a), a);
            }
        }
    }
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const QImage mask = imageFrom(in);
    if (mask.isNull())
        return 0;
    const int w = mask.width();
    const int h = mask.height();

    // The rule: a pixel is inside when its colour differs from that of pixel (0, 0).
    const QRgb key = mask.pixel(0, 0);
    std::vector<char> inside(static_cast<std::size_t>(w * h), 0);
    int insideCount = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mask.pixel(x, y) != key) {
                inside[static_cast<std::size_t>(y * w + x)] = 1;
                ++insideCount;
            }

    const std::vector<QRect> runs = korvel::skinRegionRuns(mask);
    std::vector<char> covered(inside.size(), 0);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const QRect &r = runs[i];
        check(r.height() == 1 && r.width() >= 1, "a run is not one row of at least one pixel");
        check(QRect(0, 0, w, h).contains(r), "a run leaves the image");
        if (i > 0) {
            const QRect &p = runs[i - 1];
            // Rows top to bottom, left to right, and each run as long as it goes.
            check(p.y() < r.y() || (p.y() == r.y() && p.right() + 1 < r.left()), "runs out of order, touching or overlapping");
        }
        for (int x = r.left(); x <= r.right(); ++x) {
            char &c = covered[static_cast<std::size_t>(r.y() * w + x)];
            check(c == 0, "a pixel covered twice");
            c = 1;
        }
    }
    check(covered == inside, "the runs do not cover exactly the pixels that differ from the key");

    const std::optional<QRegion> region = korvel::BuildSkinRegion(mask);
    check(region.has_value() == (insideCount > 0), "a region for no pixel, or none for some");
    if (region) {
        check(QRect(0, 0, w, h).contains(region->boundingRect()), "the region leaves the image");
        // Counting the area of the region's rectangles catches a region that lost or doubled rows.
        long long area = 0;
        for (const QRect &r : *region)
            area += static_cast<long long>(r.width()) * r.height();
        check(area == insideCount, "the region's area differs from the pixels inside");
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                check(region->contains(QPoint(x, y)) == bool(inside[static_cast<std::size_t>(y * w + x)]),
                      "the region and the pixels inside differ");
    }
    return 0;
}
