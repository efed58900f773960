/*
 * Wraps each change of the entry list in the model notifications that attached views rely on to
 * stay in step.
 */
#include "player/session/playlist_model.h"

namespace korvel {

void PlaylistModel::setEntries(const QStringList &entries)
{
    // A reset makes views drop their selection; clear() comes through here too.
    beginResetModel();
    entries_ = entries;
    endResetModel();
}

void PlaylistModel::append(const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    const int first = size();
    // The last row is inclusive: three entries added to ten are rows 10 to 12.
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    entries_.append(entries);
    endInsertRows();
}

void PlaylistModel::removeAt(int index)
{
    if (index < 0 || index >= size())
        return;
    beginRemoveRows({}, index, index);
    entries_.removeAt(index);
    endRemoveRows();
}

int PlaylistModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so an entry has no child rows.
    return parent.isValid() ? 0 : size();
}

QVariant PlaylistModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return entries_.at(index.row());
}

}  // namespace korvel
