#pragma once
// The player's one play list: full paths in play order, entry 0 first. A list model, so the
// play-list window shows 100 000 entries without copying them, and a search adds its results
// in batches.
#include <QAbstractListModel>
#include <QStringList>

namespace korvel {

class PlaylistModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    QString at(int index) const { return entries_.value(index); }

    void setEntries(const QStringList &entries);
    void append(const QString &entry) { append(QStringList{entry}); }
    // One insert for the whole batch: the view lays out once.
    void append(const QStringList &entries);
    void removeAt(int index);
    void clear() { setEntries({}); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList entries_;
};

}  // namespace korvel
