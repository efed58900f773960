#include "dvd/app/dvd_bookmarks.h"

#include "dvd/app/dvd_app.h"
#include "dvd/window/dvd_window.h"
#include "framework/components/dvd_navigator.h"
#include "framework/settings/settings_store.h"
#include "framework/skin/command_registry.h"

#include <QCursor>

namespace korvel {

namespace {

const QString NoTime = QStringLiteral("00:00:00");

QString openCommand(int slot)
{
    return QStringLiteral("openBookmark%1").arg(slot);
}

}  // namespace

DvdBookmarks::DvdBookmarks(DvdApp &app) : app_(app), holder_(std::make_unique<DvdBookmarkHolder>())
{
    connect(&holder_->seekTimer(), &QTimer::timeout, this, &DvdBookmarks::seekStep);
}

DvdBookmarks::~DvdBookmarks() = default;

void DvdBookmarks::registerAll(CommandRegistry &commands)
{
    commands.add(QStringLiteral("bookmarkMenu"), QStringLiteral("书签"), [this] { popUp(QCursor::pos()); });
    commands.add(QStringLiteral("addBookmark"), QStringLiteral("添加书签"), [this] { add(); });
    for (int slot = 1; slot <= 10; ++slot)
        commands.add(openCommand(slot), QStringLiteral("书签 %1").arg(slot), [this, slot] { open(slot); });

    BookmarkMenu &menu = holder_->menu();
    connect(menu.addItem(), &QAction::triggered, this, [this] { app_.commands().trigger(QStringLiteral("addBookmark")); });
    for (int slot = 1; slot <= 10; ++slot)
        connect(menu.item(slot), &QAction::triggered, this, [this, slot] { app_.commands().trigger(openCommand(slot)); });
}

void DvdBookmarks::restore()
{
    for (int slot = 1; slot <= 10; ++slot) {
        const DvdBookmarkRecord r = readDvdBookmark(app_.store(), slot);
        if (!r.empty())
            holder_->menu().showBookmark(slot, dvdBookmarkCaption(slot, r.timeText));
    }
}

void DvdBookmarks::popUp(const QPoint &at)
{
    // Qt's menu already chooses an item on a right-button release, as on a left one.
    holder_->menu().popup(at);
}

void DvdBookmarks::add()
{
    const DvdWindow *w = app_.window();
    const DvdNavigator *n = app_.navigator();
    // Both must show a title: the display is cleared on stop and eject, and the navigator tells
    // a disc that ended or went between two display ticks.
    if (!w || !n || !w->titleLoaded() || n->titleLengthText().left(8) == NoTime)
        return;
    SettingsStore &store = app_.store();
    const int slot = rotation_.nextSlot(store);
    if (slot == 0)
        return;
    const DvdBookmarkRecord record{n->elapsedTimeText(), n->displayNumberA(), n->displayNumberB()};
    // Shown only once stored: a bookmark the settings could not keep would be gone next run.
    if (!store.writeGroup(dvdBookmarkValues(slot, record, rotation_)))
        return;
    rotation_.written(slot);
    holder_->menu().showBookmark(slot, dvdBookmarkCaption(slot, record.timeText));
}

void DvdBookmarks::open(int slot)
{
    if (slot < 1 || slot > 10)
        return;
    endSeek();
    const DvdBookmarkRecord target = readDvdBookmark(app_.store(), slot);
    DvdNavigator *n = app_.navigator();
    if (!n || target.empty())
        return;
    if (target.title < 1) {
        // Taken where the title was not known: the time alone, in whatever title plays.
        n->jumpToTimeText(target.timeText);
        return;
    }
    pending_ = Seek{target};
    seekStep();
}

void DvdBookmarks::seekStep()
{
    if (!pending_)
        return;
    DvdNavigator *n = app_.navigator();
    if (!n) {
        endSeek();
        return;
    }
    Seek &s = *pending_;
    const auto again = [&] {
        if (++s.attempts >= SeekAttempts) {
            endSeek();
            return;
        }
        holder_->seekTimer().start();
    };
    // The disc may not know its titles yet right after it starts: ask until it takes the jump,
    // then wait for the title to play.
    if (!s.titleAsked && !atTitle(s.target.title))
        s.titleAsked = n->jumpToTitle(s.target.title) == DvdError::Ok;
    if (!atTitle(s.target.title)) {
        again();
        return;
    }
    // The time is the place; the engine's chapter marks and clock need not agree, so the chapter
    // only stands in for a time the title will not take (it also leaves a disc menu called from
    // this title, after which the time is asked again).
    if (n->jumpToTimeText(s.target.timeText) == DvdError::Ok) {
        endSeek();
        return;
    }
    if (s.target.chapter > 0 && !s.chapterAsked) {
        n->jumpToChapter(s.target.chapter);
        s.chapterAsked = true;
    }
    again();
}

bool DvdBookmarks::atTitle(int title) const
{
    const DvdNavigator *n = app_.navigator();
    return n && n->displayNumberA() == title && n->titleLengthText().left(8) != NoTime;
}

void DvdBookmarks::endSeek()
{
    pending_.reset();
    holder_->seekTimer().stop();
}

void DvdBookmarks::unload()
{
    endSeek();
    holder_->menu().close();
}

}  // namespace korvel
