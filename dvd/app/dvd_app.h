#pragma once
// velmo-dvd's application object: it owns the navigator, the command registry and the window,
// runs the start and close sequences and shows the tiles. The window reaches the rest through it.
#include "dvd/app/dvd_services.h"
#include "framework/skin/command_registry.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QMessageBox;

namespace korvel {

class DvdBookmarks;
class DvdCommands;
class DvdWindow;
class NotificationTile;
class SettingsStore;
class StreamLists;

// The tiles, in the order of the tile table.
enum class DvdTileId { Play, Rewind, PreviousChapter, NextChapter, FastForward, Pause, Stop, Eject, Count };

class DvdApp : public QObject {
    Q_OBJECT
public:
    DvdApp(DvdServices services, SettingsStore &store);
    ~DvdApp() override;

    // The disc to play: the one named on the command line, else the setting [korvel] dvd\device,
    // else the first DVD drive.
    QString chooseSource(const QString &commandLine) const;

    // The start sequence: screen saver off, the window shaped, centred and shown; then, once
    // the event loop runs, the disc started; a missing decoder or disc shows its message and
    // then ends the program.
    void start(const QString &commandLineSource = {});
    // Stop, let the drag surfaces go, tell the launcher, unload, end.
    void closeSequence();
    // The window's unload: surfaces let go, the menu session ended, the screen saver back. Runs
    // once, however the program ends; `endProgram` false when the program is ending already.
    void unload(bool endProgram = true);

    DvdWindow *window() const;
    DvdNavigator *navigator() const { return navigator_.get(); }
    CommandRegistry &commands() { return commands_; }
    DvdCommands &dvdCommands() { return *dvdCommands_; }
    DvdBookmarks &bookmarks() { return *bookmarks_; }
    StreamLists &streamLists() { return *streamLists_; }
    SettingsStore &store() { return store_; }
    DvdServices &services() { return services_; }
    // The message a start failure shows, while it is open.
    QMessageBox *startFailureBox() const;
    bool unloaded() const { return unloaded_; }

    // Shows a tile: loads it if needed, shows it, starts its 2000 ms timer.
    NotificationTile *showTile(DvdTileId id);
    NotificationTile *tileIfLoaded(DvdTileId id) const;
    // A drag over the volume meter at this height (twips from its top) sets the navigator's volume.
    void volumeDragged(double yTwips);

private:
    void startDisc(const QString &source, bool shaped);
    void showStartFailure(const QString &text);
    void startFailureExit();
    void unhookSurfaces();

    DvdServices services_;
    SettingsStore &store_;
    CommandRegistry commands_;
    std::unique_ptr<DvdCommands> dvdCommands_;
    std::unique_ptr<DvdBookmarks> bookmarks_;
    std::unique_ptr<StreamLists> streamLists_;
    std::unique_ptr<DvdNavigator> navigator_;
    QPointer<DvdWindow> window_;
    QPointer<QMessageBox> failureBox_;
    QPointer<NotificationTile> tiles_[int(DvdTileId::Count)];
    std::shared_ptr<void> screenSaverOff_;
    bool unloaded_ = false;
};

}  // namespace korvel
