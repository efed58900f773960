#pragma once
// The play-list window's media search: the type box (Combo1), the search button (mnuFindFiles)
// and the status line (Label10). The drives are walked off the UI thread; what is found streams
// into the play list in walk order while the window stays usable, and a second click stops it.
// KORVEL_SEARCH_ROOTS (folders separated by ':') replaces the drives searched, for tests.
#include "platform/desktop/media_search.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAbstractItemView;
class QComboBox;
class QLabel;

namespace korvel {

class PlaylistModel;
class SkinWindow;

class PlaylistSearch : public QObject {
    Q_OBJECT
public:
    // `button` is the window's search label; its caption follows the search.
    PlaylistSearch(SkinWindow &window, PlaylistModel &list, QAbstractItemView &view, QLabel &button);

    QComboBox *typeBox() const { return types_; }
    QLabel *statusLine() const { return status_; }
    // Labels: the position (1 … 18) of the type last chosen, 0 before any.
    int chosenPosition() const { return chosen_; }
    // searchPattern: the pattern of the type last chosen.
    QString pattern() const { return pattern_; }
    bool isRunning() const { return search_.isRunning(); }

    // As choosing entry `position` (1 … 18) of the type box.
    void chooseType(int position);
    // The search button: stops a running search, else starts one for the type chosen.
    void startOrStop();
    // Ends a running search as the button would; nothing when none runs.
    void stop();

    // The roots a search walks: KORVEL_SEARCH_ROOTS, else every drive.
    static QStringList searchRoots();

Q_SIGNALS:
    // A search ended, by itself or stopped; the status line shows the count.
    void finished();

private:
    bool typeTextValid() const;
    void found(const QStringList &paths);
    void addPending();
    void finish();

    SkinWindow &window_;
    PlaylistModel &list_;
    QAbstractItemView &view_;
    QLabel &button_;
    QComboBox *types_ = nullptr;
    QLabel *status_ = nullptr;
    int chosen_ = 0;
    QString pattern_;
    MediaSearch search_;
    // Finds go into the list at once, then at most once per interval of this timer, together:
    // each insert lays out the whole list, which with 100 000 entries is no longer free.
    QTimer throttle_;
    QStringList pending_;
};

}  // namespace korvel
