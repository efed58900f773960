#pragma once
// velmo-dvd's ten bookmarks: "添加书签" keeps the playing title, chapter and elapsed time in the
// next of ten slots; choosing a slot's item goes back there, also in a later run. The commands
// "bookmarkMenu", "addBookmark" and "openBookmark1" … "openBookmark10" live in the program's
// registry; the items of the menu holder Form3 run them.
#include "dvd/app/dvd_bookmark_holder.h"
#include "framework/settings/bookmark_slot.h"
#include "framework/settings/dvd_bookmark_record.h"

#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

namespace korvel {

class CommandRegistry;
class DvdApp;

class DvdBookmarks : public QObject {
    Q_OBJECT
public:
    explicit DvdBookmarks(DvdApp &app);
    ~DvdBookmarks() override;

    void registerAll(CommandRegistry &commands);

    // Start-up: each slot holding a time shows its item, captioned from the store.
    void restore();
    // The menu at a screen point; its items answer either mouse button.
    void popUp(const QPoint &at);
    // A title must be playing (the window's length text and the navigator's both other than
    // "00:00:00"), and the stored counter a number from 0 to 10; otherwise nothing changes.
    void add();
    // Jumps to the slot's title when one is stored and the disc is elsewhere, then, once that
    // title plays, to its time; to its chapter while the title refuses the time.
    void open(int slot);
    // The pending seek's step (the holder's seek timer runs it); a step that still finds the
    // title elsewhere waits for the next, up to SeekAttempts of them.
    void seekStep();
    // The program unloads: menu closed, nothing left pending.
    void unload();

    DvdBookmarkHolder &holder() { return *holder_; }
    bool seekPending() const { return pending_.has_value(); }

    static constexpr int SeekAttempts = 50;

private:
    bool atTitle(int title) const;
    void endSeek();

    DvdApp &app_;
    std::unique_ptr<DvdBookmarkHolder> holder_;
    BookmarkRotation rotation_{QString::fromLatin1(DvdBookmarkApplication)};

    struct Seek {
        DvdBookmarkRecord target;
        bool titleAsked = false;  // the navigator took the jump to the title
        bool chapterAsked = false;
        int attempts = 0;
    };
    std::optional<Seek> pending_;
};

}  // namespace korvel
