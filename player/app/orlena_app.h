#pragma once
// The program's application object: it creates each window on its first use and is how the
// windows reach one another.
#include "player/app/orlena_services.h"
#include "player/tiles/player_tile_id.h"

#include <QObject>
#include <QPointer>

namespace korvel {

class Form8;
class Form9;
class NotificationTile;
class SkinPanel;

class OrlenaApp : public QObject {
    Q_OBJECT
public:
    explicit OrlenaApp(OrlenaServices services);
    ~OrlenaApp() override;

    // Start-up: the splash window's load.
    void start();

    Form8 *form8();
    SkinPanel *form1();
    SkinPanel *form80();
    // The panel the stored skin choice names (created on first use).
    SkinPanel *skinPanel();
    bool panelExists(const SkinPanel *panel) const;
    Form9 *form9();
    // Shows a player tile: loads it if needed, shows it, starts its 2000 ms timer.
    NotificationTile *showTile(PlayerTileId id);
    NotificationTile *tileIfLoaded(PlayerTileId id) const;

    // Services the windows call.
    std::unique_ptr<CdAudio> makeCdAudio();
    QString findCdDrive();
    QString firstMatch(const QString &folder, const QString &pattern);
    void sendLauncherNotice();
    // Closes any file open in the media player (none until the video window exists).
    void closeMediaFile();
    void unloadOtherPanel(SkinPanel *panel);
    void endProcess();
    // The play tile's unload after a file start from the play list or a bookmark.
    void finishFileStart();
    // The eject tile's close: the secondary windows go.
    void closeSecondaryWindows();
    // The vendor home page address, a setting.
    static QString vendorHomePage();

private:
    OrlenaServices services_;
    QPointer<Form8> form8_;
    QPointer<SkinPanel> form1_;
    QPointer<SkinPanel> form80_;
    QPointer<Form9> form9_;
    QPointer<NotificationTile> tiles_[PlayerTileCount];
};

}  // namespace korvel
