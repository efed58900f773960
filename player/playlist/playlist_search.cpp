/*
 * Runs the play-list window's media search and streams what it finds into the session's list.
 * Choosing a type sets `chosen_` and `pattern_`; startOrStop() then empties the list and starts
 * `search_`, whose signals come back to found() and finish(). Finds pass through `pending_`, which
 * addPending() moves into the model, with `throttle_` spacing the inserts. finish() closes a
 * search, also one that could not start, and flushes `pending_` before it reports the count.
 */
#include "player/playlist/playlist_search.h"

#include "framework/skin/skin_window.h"
#include "platform/desktop/drives.h"
#include "player/playlist/playlist_layout.h"
#include "player/playlist/playlist_patterns.h"
#include "player/session/playlist_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <iterator>
#include <utility>

namespace korvel {

namespace pl = playlist_layout;
namespace pp = playlist_patterns;

namespace {

// Taken from the table itself, so the range check in chooseType() follows when a type is added.
constexpr int TypeCount = int(std::size(pp::SearchTypes));
constexpr int InsertInterval = 50;  // ms

}  // namespace

PlaylistSearch::PlaylistSearch(SkinWindow &window, PlaylistModel &list, QAbstractItemView &view, QLabel &button)
    : QObject(&window), window_(window), list_(list), view_(view), button_(button)
{
    types_ = new QComboBox(&window);
    types_->setObjectName(QStringLiteral("Combo1"));
    types_->setGeometry(window.toPixels(pl::SearchType));
    types_->setEditable(true);
    // Typed text never becomes an entry; Enter on an entry's exact text chooses that entry.
    types_->setInsertPolicy(QComboBox::NoInsert);
    for (const auto &type : pp::SearchTypes)
        types_->addItem(QString::fromUtf8(type.text));
    // No entry is current at first: the edit text is a prompt, and `chosen_` stays 0 until an
    // entry is activated.
    types_->setCurrentIndex(-1);
    types_->setEditText(QStringLiteral("数字媒体自动搜索"));
    // The box counts from 0 and positions from 1, so entry 0 arrives as position 1.
    connect(types_, &QComboBox::activated, this, [this](int index) { chooseType(index + 1); });

    status_ = new QLabel(&window);
    status_->setObjectName(QStringLiteral("Label10"));
    status_->setGeometry(window.toPixels(pl::StatusLine));
    QFont small = status_->font();
    // Two pixels less than the line's height, but at least 6: a 14-pixel line gives 12, a 7-pixel
    // line gives 6.
    small.setPixelSize(std::max(6, window.toPixels(pl::StatusLine.height()) - 2));
    status_->setFont(small);
    QPalette white = status_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    status_->setPalette(white);

    throttle_.setSingleShot(true);
    throttle_.setInterval(InsertInterval);
    // The timer rearms itself only while finds keep coming. After one quiet interval it lapses,
    // and found() inserts the next batch without delay.
    connect(&throttle_, &QTimer::timeout, this, [this] {
        if (!pending_.isEmpty()) {
            addPending();
            throttle_.start();
        }
    });

    connect(&search_, &MediaSearch::searching, this,
            [this](const QString &folder) { status_->setText(QStringLiteral("Searching ") + folder); });
    connect(&search_, &MediaSearch::found, this, &PlaylistSearch::found);
    connect(&search_, &MediaSearch::finished, this, &PlaylistSearch::finish);
}

void PlaylistSearch::chooseType(int position)
{
    // A position outside the table leaves the earlier choice in force.
    if (position < 1 || position > TypeCount)
        return;
    chosen_ = position;
    pattern_ = QString::fromLatin1(pp::SearchTypes[position - 1].pattern);
    // Folders not yet read are searched for the new type.
    if (search_.isRunning())
        search_.setPatterns({pattern_});
}

bool PlaylistSearch::typeTextValid() const
{
    // The box is editable, so its text may match no entry even though a type was chosen earlier.
    const QString text = types_->currentText();
    for (const auto &type : pp::SearchTypes)
        if (text == QString::fromUtf8(type.text))
            return true;
    return false;
}

void PlaylistSearch::startOrStop()
{
    // Stopping comes first: whatever the type box shows, a running search can be stopped.
    if (search_.isRunning()) {
        search_.stop();
        return;
    }
    if (chosen_ == 0 || !typeTextValid()) {
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Korvel Velmo"),
                                    QStringLiteral("提示:请选择媒体自动搜索类型!"), QMessageBox::Ok, &window_);
        box->setObjectName(QStringLiteral("searchTypeMissing"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // Checked before the clear below, so a search that has no pattern leaves the list as it was.
    if (pattern_.isEmpty())
        return;
    list_.clear();
    button_.setText(QStringLiteral("停止搜索"));
    // When the search does not start, finish() is called here to put the caption back and emit
    // finished().
    if (!search_.start(searchRoots(), {pattern_}))
        finish();
}

void PlaylistSearch::stop()
{
    search_.stop();
}

QStringList PlaylistSearch::searchRoots()
{
    const QString forced = qEnvironmentVariable("KORVEL_SEARCH_ROOTS");
    // Empty parts are dropped: "/a::/b" gives two roots.
    if (!forced.isEmpty())
        return forced.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList roots;
    for (const DriveInfo &d : Drives::list())
        roots.append(d.root);
    return roots;
}

void PlaylistSearch::found(const QStringList &paths)
{
    pending_.append(paths);
    // With batches at 0, 10 and 30 ms, the first goes in at once and the other two go in together
    // at 50 ms.
    if (!throttle_.isActive()) {
        addPending();
        throttle_.start();
    }
}

void PlaylistSearch::addPending()
{
    // Taken first: a slot of the insert may stop the search, which adds what is pending.
    const QStringList paths = std::exchange(pending_, {});
    if (paths.isEmpty())
        return;
    list_.append(paths);
    view_.scrollToBottom();
}

void PlaylistSearch::finish()
{
    throttle_.stop();
    // Must come before the status text, which reads the list's size: otherwise the last batch
    // would be left out of the count.
    addPending();
    button_.setText(QStringLiteral("开始搜索"));
    window_.unsetCursor();
    status_->setText(QStringLiteral("Find File(s): %1 items found matching \"%2\"").arg(list_.size()).arg(pattern_));
    QApplication::beep();
    Q_EMIT finished();
}

}  // namespace korvel
