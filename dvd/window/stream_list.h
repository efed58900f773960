#pragma once
// One of the DVD window's pop-up lists (titles, chapters, subtitles, audio streams, angles):
// black with white text, one row per entry, each entry carrying the number a choice sends to the
// navigator. A list with no entry shows its "disabled" text and cannot be chosen from.
#include <QListWidget>

namespace korvel {

class StreamList : public QListWidget {
    Q_OBJECT
public:
    // `rowHeightPx`: one entry's row; the list keeps it whatever the font.
    StreamList(const QString &objectName, const QString &emptyText, int rowHeightPx, QWidget *parent);

    // Replaces the entries: texts with the numbers they stand for. No entry: the empty text,
    // and the list disabled.
    void setEntries(const QStringList &texts, const QList<int> &values);
    void clearEntries();
    // False while the list holds nothing or only its empty text.
    bool hasEntries() const { return hasEntries_; }
    // Enables the list only when there is something to choose.
    void enableIfChoosable() { setEnabled(hasEntries_); }
    QStringList texts() const;
    int rowHeight() const { return rowHeight_; }

    // Places the list at `pixels` in its parent, cut to the parent and to the window, so it never
    // hangs outside the window.
    void placeClipped(const QRect &pixels);

Q_SIGNALS:
    // A real entry was clicked; `value` is the number stored with it.
    void chosen(int value);

private:
    void addRow(const QString &text);

    QString emptyText_;
    int rowHeight_;
    bool hasEntries_ = false;
};

}  // namespace korvel
