#include "framework/skin/hot_zone.h"

namespace korvel {

ZoneTable::ZoneTable(std::span<const ZoneRow> rows) : rows_(rows.begin(), rows.end()) {}

int ZoneTable::hitTest(float x, float y) const
{
    // Every zone is tested in order so a later zone sharing an edge wins.
    int hit = -1;
    for (int i = 0; i < size(); ++i)
        if (rows_[i].zone.contains(x, y))
            hit = i;
    return hit;
}

QString ZoneTable::tooltip(int index) const
{
    if (index < 0 || index >= size() || !rows_[index].tooltip)
        return {};
    return QString::fromUtf8(rows_[index].tooltip);
}

QString ZoneTable::command(int index) const
{
    if (index < 0 || index >= size() || !rows_[index].command)
        return {};
    return QString::fromLatin1(rows_[index].command);
}

}  // namespace korvel
