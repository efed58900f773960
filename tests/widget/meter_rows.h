#pragma once
// Which segments of a drag meter show their lit look, read from the meter's own pixels.
#include "framework/skin/level_meter.h"

#include <QImage>
#include <vector>

namespace korvel::test {

// A pixel of the row no other row covers where the dark and lit looks differ: it tells which
// look the row was last copied from.
inline QPoint telltale(const LevelMeter &m, int row, int rowCount, const QImage &dark, const QImage &lit)
{
    const QRect own = m.segmentRect(row);
    for (int y = own.top(); y <= own.bottom(); ++y)
        for (int x = own.left(); x <= own.right(); ++x) {
            bool shared = false;
            for (int other = 0; other < rowCount && !shared; ++other)
                shared = other != row && m.segmentRect(other).contains(x, y);
            if (!shared && dark.pixel(x, y) != lit.pixel(x, y))
                return {x, y};
        }
    return {-1, -1};
}

// The rows that show the lit look (`dark` and `lit` at the meter's size); a row showing neither
// look adds -2, one without a telltale pixel (art that no longer differs there) adds -1000 - row.
inline std::vector<int> litRows(LevelMeter &m, int rowCount, const QImage &dark, const QImage &lit)
{
    const QImage shown = m.grab().toImage();
    std::vector<int> rows;
    for (int row = 0; row < rowCount; ++row) {
        const QPoint p = telltale(m, row, rowCount, dark, lit);
        if (p.x() < 0) {
            rows.push_back(-1000 - row);
            continue;
        }
        const QRgb px = shown.pixel(p) & 0xffffff;
        if (px == (lit.pixel(p) & 0xffffff))
            rows.push_back(row);
        else if (px != (dark.pixel(p) & 0xffffff))
            rows.push_back(-2);
    }
    return rows;
}

inline std::vector<int> upTo(int last)
{
    std::vector<int> rows;
    for (int i = 0; i <= last; ++i)
        rows.push_back(i);
    return rows;
}

}  // namespace korvel::test
