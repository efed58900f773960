#pragma once
// Hot zones: rectangles of a skin surface in twips, all four edges inclusive.
#include <QString>
#include <span>
#include <vector>

namespace korvel {

struct HotZone {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool contains(float x, float y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

// One row of a skin's table: the rectangle, its tooltip (empty: sets none) and the command name
// the window's command table maps to an action (empty: no command, such as a volume strip).
struct ZoneRow {
    HotZone zone;
    const char *tooltip;  // UTF-8
    const char *command;
};

class ZoneTable {
public:
    ZoneTable() = default;
    explicit ZoneTable(std::span<const ZoneRow> rows);

    // The highest index whose zone contains the point, or -1.
    int hitTest(float x, float y) const;

    int size() const { return static_cast<int>(rows_.size()); }
    const HotZone &zone(int index) const { return rows_.at(index).zone; }
    QString tooltip(int index) const;
    QString command(int index) const;
    std::span<const ZoneRow> rows() const { return rows_; }

private:
    std::vector<ZoneRow> rows_;
};

}  // namespace korvel
