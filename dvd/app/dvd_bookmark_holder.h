#pragma once
// Form3: a window that is never shown and carries the bookmark menu `zhuti` ("添加书签" `tian`,
// the line `p`, and `zhuti1` … `zhuti10` captioned "书签 - n :"), and the timer that finishes a
// bookmark's seek once the navigator has reached its title.
#include "framework/skin/bookmark_menu.h"

#include <QTimer>
#include <QWidget>

namespace korvel {

class DvdBookmarkHolder : public QWidget {
    Q_OBJECT
public:
    DvdBookmarkHolder();

    BookmarkMenu &menu() { return menu_; }
    // Fires while a chosen bookmark waits for its title to play.
    QTimer &seekTimer() { return seekTimer_; }

    static constexpr int SeekRetryMs = 200;

private:
    BookmarkMenu menu_{{"zhuti", "tian", "p", "zhuti"}};
    QTimer seekTimer_;
};

}  // namespace korvel
