#pragma once
// The play-list window's place in the program: it registers the window's commands, loads the
// window on first use, starts what the list holds (OK, a double-click), hides or unloads the
// window, and remembers the folder the folder box showed last for the next load.
#include <QObject>
#include <QPointer>
#include <QString>

namespace korvel {

class OrlenaApp;
class PlaylistWindow;

class PlaylistActions : public QObject {
    Q_OBJECT
public:
    explicit PlaylistActions(OrlenaApp &app);
    ~PlaylistActions() override;

    // Loaded on first use.
    PlaylistWindow *window();
    PlaylistWindow *windowIfLoaded() const;
    // Shown in its normal state (restored when minimized).
    void show();

    // OK: entry 0 starts in the video window and the window hides; an empty list unloads it.
    void ok();
    // A double-click on an entry: that file starts; one that does not open is reported and the
    // video window unloads.
    void playEntry(const QString &entry);
    // Cancel and close: an empty list unloads the window, otherwise it hides.
    void cancel();
    // The window goes, and its list with it; a search it ran stops.
    void unload();

    // The folder the folder box showed last: where the next load opens (the home folder at first).
    QString lastFolder() const { return lastFolder_; }

private:
    void registerCommands();

    OrlenaApp &app_;
    QPointer<PlaylistWindow> window_;
    QString lastFolder_;
};

}  // namespace korvel
