#pragma once
// The play-list window (fileslist): a drive, folder and file box to pick media files, the
// player's play list itself (List1, a view of the session's list, never a copy), the buttons
// that edit, start, save and open it, and the media search. What needs the rest of the program
// (playing, unloading) leaves as a signal; the buttons run commands of the program's registry.
#include "framework/skin/label_button.h"
#include "framework/skin/skin_window.h"

class QLabel;
class QListView;

namespace korvel {

class CommandRegistry;
class OrlenaSession;
class PlaylistBrowser;
class PlaylistFiles;
class PlaylistSearch;

class PlaylistWindow : public SkinWindow {
    Q_OBJECT
public:
    // The folder box opens `startFolder`.
    PlaylistWindow(OrlenaSession &session, CommandRegistry &commands, const QString &startFolder);
    ~PlaylistWindow() override;

    QListView *playList() const { return list_; }
    QLabel *titlePicture() const { return title_; }
    PlaylistBrowser &browser() { return *browser_; }
    PlaylistSearch &search() { return *search_; }
    PlaylistFiles &files() { return *files_; }
    LabelButtonGroup &textButtons() { return textGroup_; }
    LabelButtonGroup &windowButtons() { return windowGroup_; }
    // A label button by its name ("Label1", "mnuFindFiles" …), or null.
    LabelButton *labelButton(const QString &name) const;

    // The row selected in the play list, -1 when none is.
    int selectedRow() const;
    // Removes the selected entry. The only entry, when it is the player's file, goes and OK is
    // asked for (which unloads the window, the list being empty then).
    void deleteSelected();
    // Empties the list; OK is asked for when it held exactly one entry.
    void deleteAll();

Q_SIGNALS:
    void okRequested();
    // An entry was double-clicked.
    void entryActivated(const QString &entry);
    void folderChanged(const QString &folder);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void makeButtons(CommandRegistry &commands);

    OrlenaSession &session_;
    CommandRegistry &commands_;
    LabelButtonGroup textGroup_;
    LabelButtonGroup windowGroup_;
    QLabel *background_ = nullptr;
    QLabel *title_ = nullptr;
    QListView *list_ = nullptr;
    PlaylistBrowser *browser_ = nullptr;
    PlaylistSearch *search_ = nullptr;
    PlaylistFiles *files_ = nullptr;
};

}  // namespace korvel
