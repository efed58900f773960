#pragma once
// Every command of the player, registered once in the program's command registry: the panel's
// transport, window, loop and bookmark commands, the selection buttons NO.1 … NO.10 and +10, and
// the video window's tool bar. A click on the panel runs its zone's command, then (unless the
// command ended the click) the selection step.
#include "player/session/player_tile_id.h"

#include <QObject>
#include <QString>

namespace korvel {

class CommandRegistry;
class MediaPlayer;
class OrlenaApp;
class OrlenaSession;

class PlayerCommands : public QObject {
    Q_OBJECT
public:
    explicit PlayerCommands(OrlenaApp &app);

    void registerAll(CommandRegistry &registry);

    // A click on the skin surface ended on `zone` (-1: none).
    void panelClick(int zone);
    // The selection step for a zone, with the current track c.
    void selectionStep(int zone, int currentTrack);
    // The current track: the CD device's while the CD is active, else the panel's track text.
    int currentTrackForClick();

    // Panel transport.
    void rewind();
    void previous();
    void play();
    void next();
    void fastForward();
    void pause();
    void stop();
    void eject();
    // Video tool bar transport.
    void videoPlay();
    void videoPause();
    void videoStop();
    void startVideoCd();

    // Window commands.
    void fullScreen();
    void loop(bool needsFile);
    void popUpBookmarks(bool atPanelPlace);
    void openWebPage();
    void showMainPanel();

private:
    void registerTransport(CommandRegistry &registry);
    void registerWindows(CommandRegistry &registry);
    void registerSelection(CommandRegistry &registry);
    void registerKeys(CommandRegistry &registry);
    // The media player when it exists (one never made holds nothing to act on).
    MediaPlayer *player() const;
    void skip(int direction, PlayerTileId tile);
    void seekBy(double seconds);
    void seekTo(double seconds);
    void seekCdBy(qint64 ms);
    void stopPlayerAndDisplay();
    void selectVideoCdSegment(int zone);

    OrlenaApp &app_;
    OrlenaSession &session_;
    bool clickEnded_ = false;
};

}  // namespace korvel
