#pragma once
// The program's application object: it owns the session, the command registry and the
// settings store it was given, creates each window on its first use and is how the windows
// reach one another.
#include "framework/skin/command_registry.h"
#include "player/session/orlena_services.h"
#include "player/session/orlena_session.h"
#include "player/panel/skin_definition.h"
#include "player/session/player_tile_id.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QMessageBox;

namespace korvel {

class BookmarkActions;
class BookmarkHolder;
class CaptureActions;
class NotificationTile;
class PlayerCommands;
class PlaylistActions;
class PositionTick;
class SettingsActions;
class SettingsStore;
class SkinPanel;
class SplashWindow;
class VideoCdLoader;
class VideoWindow;

class OrlenaApp : public QObject {
    Q_OBJECT
public:
    OrlenaApp(OrlenaServices services, SettingsStore &store);
    ~OrlenaApp() override;

    // Start-up: the panel, the bookmark holder and its menu, the splash, then the disc probes
    // off the UI thread. Files named on the command line make the play list and start.
    void start(const QStringList &files = {});

    OrlenaSession &session() { return session_; }
    CommandRegistry &commands() { return commands_; }
    SettingsStore &store() { return store_; }
    OrlenaServices &services() { return services_; }
    PlayerCommands &playerCommands() { return *playerCommands_; }
    VideoCdLoader &videoCdLoader() { return *loader_; }
    PositionTick &positionTick() { return *positionTick_; }
    PlaylistActions &playlistActions() { return *playlistActions_; }
    SettingsActions &settingsActions() { return *settingsActions_; }
    CaptureActions &captureActions() { return *captureActions_; }

    SplashWindow *splashWindow() const;
    SkinPanel *firstSkinPanel();
    SkinPanel *secondSkinPanel();
    // The panel of a skin (created on first use, not loaded); nullptr when it was never made.
    SkinPanel *panelFor(const SkinDefinition &skin);
    SkinPanel *panelIfMade(const SkinDefinition &skin) const;
    // The panel the stored skin choice names (created on first use).
    SkinPanel *activePanel();
    const SkinDefinition &activeSkin() const;
    static const SkinDefinition &activeSkin(const SettingsStore &store);
    // The skin chooser's apply (entries 1 to 4): the choice is stored, every other loaded panel
    // closes, the chosen one shows with its position timer running. True when the choice was
    // written; the panel switches either way.
    bool applySkin(int entry);
    BookmarkHolder *bookmarkHolder();
    // The video window, created on first use (which switches the screen saver off).
    VideoWindow *videoWindow();
    VideoWindow *videoWindowIfLoaded() const;
    // Makes the video window visible, keeping its state: the first show comes up minimized
    // (shown normally where no window manager could give it back).
    void showVideoWindow();
    // Shows it and minimizes it at once (a bookmark opens behind the user's windows), where a
    // window manager can give it back.
    void showVideoWindowMinimized();
    // Loaded, shown and not minimized.
    bool videoWindowVisible() const;
    // Its unload: the screen saver comes back; its flags start afresh at the next load.
    void unloadVideoWindow();
    // The warning a file that did not open gets (opened, not run in a loop of its own).
    QMessageBox *warnFileNotOpened(const QString &message, const QString &boxName);
    // A file chosen to play did not open: the panel stops showing playback, the warning says so
    // and the video window goes once it is closed.
    void fileNotOpened(const QString &message, const QString &boxName);

    // Shows a player tile: loads it if needed, shows it, starts its 2000 ms timer.
    NotificationTile *showTile(PlayerTileId id);
    NotificationTile *tileIfLoaded(PlayerTileId id) const;
    // The play tile with its file-start flag set, after a file start from the play list, a
    // bookmark or the command line.
    void showPlayTileForFileStart();

    // The play list fills with these files and the first one starts.
    void playFiles(const QStringList &files);
    // Files and folders dropped on a window: what they hold joins the end of the list and the
    // first of it that opens starts.
    void addDroppedFiles(const QStringList &paths);
    // Makes a window of the player take dropped files.
    void watchDrops(QWidget *window);
    // The orderly end: stop the CD, tell the launcher, close the file, unload the windows, end.
    void exitSequence();
    void closeMediaFile();
    // The play tile's unload after a file start: the panel switches to file playback.
    void finishFileStart();
    // The eject tile's close: the settings, play-list and video windows go.
    void closeSecondaryWindows();
    void showPlaylistWindow();
    void showSettingsWindow();

    // The vendor home page address, a setting.
    QString vendorHomePage() const;

private:
    SkinPanel *makePanel(const SkinDefinition &skin);
    // The panel's load and show as start-up does it: a panel shown again starts afresh.
    void showPanel(SkinPanel *panel);
    void unloadPanels();
    // Starts the list's entry `first`, or the first after it that opens: files named from
    // outside the program (its command line, a drop, the desktop's open).
    void startFromEntry(int first);
    // The picture of the file named from outside was found: its window comes up and to the front.
    void showNamedFilePicture();
    void endProcess();

    OrlenaServices services_;
    SettingsStore &store_;
    OrlenaSession session_;
    CommandRegistry commands_;
    std::unique_ptr<PlayerCommands> playerCommands_;
    std::unique_ptr<VideoCdLoader> loader_;
    std::unique_ptr<PositionTick> positionTick_;
    std::unique_ptr<PlaylistActions> playlistActions_;
    std::unique_ptr<SettingsActions> settingsActions_;
    std::unique_ptr<CaptureActions> captureActions_;
    std::unique_ptr<BookmarkActions> bookmarkActions_;
    QPointer<SplashWindow> splash_;
    QPointer<SkinPanel> panels_[SkinCount];
    QPointer<BookmarkHolder> holder_;
    QPointer<VideoWindow> video_;
    // The file named from outside that started, until its picture shows.
    QString namedFile_;
    std::shared_ptr<void> screenSaverOff_;
    QPointer<NotificationTile> tiles_[PlayerTileCount];
    bool ending_ = false;
};

}  // namespace korvel
