#include "player/app/orlena_app.h"

#include "framework/settings/settings_store.h"
#include "framework/skin/file_drop_target.h"
#include "framework/tasks/background_call.h"
#include "platform/desktop/window_manager.h"
#include "player/app/bookmark_actions.h"
#include "player/app/capture_actions.h"
#include "player/app/disc_probe.h"
#include "player/app/dropped_media.h"
#include "player/app/orlena_keys.h"
#include "player/app/player_commands.h"
#include "player/app/playlist_actions.h"
#include "player/app/position_tick.h"
#include "player/app/settings_actions.h"
#include "player/app/video_cd_loader.h"
#include "player/bookmarks/bookmark_holder.h"
#include "player/panel/skin_panel.h"
#include "player/startup/splash_window.h"
#include "player/tables/player_tile_looks.h"
#include "player/tables/player_tile_table.h"
#include "player/tiles/eject_tile.h"
#include "player/tiles/play_tile.h"
#include "player/video/video_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <utility>

namespace korvel {

OrlenaApp::OrlenaApp(OrlenaServices services, SettingsStore &store)
    : services_(std::move(services)), store_(store), session_(services_)
{
    playerCommands_ = std::make_unique<PlayerCommands>(*this);
    loader_ = std::make_unique<VideoCdLoader>(*this);
    positionTick_ = std::make_unique<PositionTick>(*this);
    playlistActions_ = std::make_unique<PlaylistActions>(*this);
    settingsActions_ = std::make_unique<SettingsActions>(*this);
    captureActions_ = std::make_unique<CaptureActions>(*this);
    playerCommands_->registerAll(commands_);
    commands_.bindKeys(orlenaKeys());
    connect(&session_, &OrlenaSession::playerCreated, this, [this](MediaPlayer *player) {
        connect(player, &MediaPlayer::endOfMedia, loader_.get(), &VideoCdLoader::endOfMedia);
        connect(player, &MediaPlayer::mediaFailed, loader_.get(), &VideoCdLoader::mediaFailed);
        connect(player, &MediaPlayer::pictureFound, this, &OrlenaApp::showNamedFilePicture);
    });
}

OrlenaApp::~OrlenaApp()
{
    // Windows still loaded at the end go without running their own unload code.
    for (auto &tile : tiles_)
        delete tile.data();
    delete holder_.data();
    delete splash_.data();
    delete video_.data();
    for (auto &panel : panels_)
        delete panel.data();
}

void OrlenaApp::start(const QStringList &files)
{
    splash_ = new SplashWindow();
    // The splash timer runs from the load; nothing else ends the splash early.
    splash_->timer().start();

    showPanel(activePanel());
    // The panel goes to the screen before the rest of the start-up work.
    QGuiApplication::sync();

    BookmarkHolder *holder = bookmarkHolder();
    holder->show();
    holder->hide();
    holder->timer().start();
    holder->fillBookmarkMenu(store_);
    bookmarkActions_ = std::make_unique<BookmarkActions>(*this);

    splash_->show();

    // The drive may take seconds to spin up: the probes run off the UI thread and the panel
    // stays live (and closable) meanwhile.
    probeDiscAtStartup(*this);
    if (!files.isEmpty())
        playFiles(files);
}

SplashWindow *OrlenaApp::splashWindow() const
{
    return splash_.data();
}

VideoWindow *OrlenaApp::videoWindowIfLoaded() const
{
    return video_.data();
}

SkinPanel *OrlenaApp::makePanel(const SkinDefinition &skin)
{
    auto *panel = new SkinPanel(session_, commands_, skin);
    // The commands' keys work wherever the panel has the focus.
    panel->addActions(commands_.actions());
    connect(panel, &SkinPanel::zoneClicked, playerCommands_.get(), &PlayerCommands::panelClick);
    watchDrops(panel);
    return panel;
}

static int skinIndex(const SkinDefinition &skin)
{
    for (int entry = 1; entry <= SkinCount; ++entry)
        if (&skinEntry(entry) == &skin)
            return entry - 1;
    return 0;
}

SkinPanel *OrlenaApp::panelFor(const SkinDefinition &skin)
{
    QPointer<SkinPanel> &panel = panels_[skinIndex(skin)];
    if (!panel)
        panel = makePanel(skin);
    return panel;
}

SkinPanel *OrlenaApp::panelIfMade(const SkinDefinition &skin) const
{
    return panels_[skinIndex(skin)].data();
}

SkinPanel *OrlenaApp::firstSkinPanel()
{
    return panelFor(firstSkin());
}

SkinPanel *OrlenaApp::secondSkinPanel()
{
    return panelFor(secondSkin());
}

const SkinDefinition &OrlenaApp::activeSkin() const
{
    return activeSkin(store_);
}

const SkinDefinition &OrlenaApp::activeSkin(const SettingsStore &store)
{
    return skinForSetting(store.read(QString::fromLatin1(SkinApplication), QString::fromLatin1(SkinSection),
                                      QString::fromLatin1(SkinKey), QString::fromLatin1(FirstSkinValue)));
}

SkinPanel *OrlenaApp::activePanel()
{
    return panelFor(activeSkin());
}

void OrlenaApp::showPanel(SkinPanel *panel)
{
    panel->load();
    // Placed again for the height its mask gave it, before it maps: it never shows at the
    // designed height's place first and then jumps.
    panel->placeAboveScreenBottom();
    panel->show();
    panel->setWindowState(Qt::WindowNoState);
}

bool OrlenaApp::applySkin(int entry)
{
    const SkinDefinition &chosen = skinEntry(entry);
    const bool written = store_.write(QString::fromLatin1(SkinApplication), QString::fromLatin1(SkinSection),
                                      QString::fromLatin1(SkinKey), QString::fromLatin1(chosen.skinValue));
    for (auto &other : panels_)
        if (other && &other->skin() != &chosen && other->isLoadedPanel()) {
            other->unloadPanel();
            // A panel's close closes the CD device it opened; play opens it again.
            if (session_.cdMode() != CdAudio::NotOpen)
                session_.cd().command(QStringLiteral("close"));
        }
    SkinPanel *panel = panelFor(chosen);
    if (panel->isLoadedPanel()) {
        panel->show();
        panel->raise();
    } else {
        showPanel(panel);
    }
    session_.positionTimer().start();
    return written;
}

BookmarkHolder *OrlenaApp::bookmarkHolder()
{
    if (!holder_)
        holder_ = new BookmarkHolder();
    return holder_;
}

VideoWindow *OrlenaApp::videoWindow()
{
    if (!video_) {
        // While the video window exists the screen saver stays off.
        if (services_.suppressScreenSaver)
            screenSaverOff_ = services_.suppressScreenSaver();
        session_.vcdStartFlag = QStringLiteral("Label4");
        session_.nextEntryIndex = 0;
        video_ = new VideoWindow(session_, commands_);
        video_->addActions(commands_.actions());
    }
    return video_;
}

void OrlenaApp::showVideoWindow()
{
    VideoWindow *video = videoWindow();
    if (!video->isHidden())
        return;
    if (windowManagerRunning())
        video->showMinimized();
    else
        video->show();
}

void OrlenaApp::showVideoWindowMinimized()
{
    showVideoWindow();
    if (windowManagerRunning())
        video_->showMinimized();
}

QMessageBox *OrlenaApp::warnFileNotOpened(const QString &message, const QString &boxName)
{
    // No parent: what follows the message runs even when the window that asked went meanwhile.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Korvel Velmo"), message, QMessageBox::Ok);
    box->setObjectName(boxName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

void OrlenaApp::fileNotOpened(const QString &message, const QString &boxName)
{
    session_.state().TitleText.clear();
    session_.showStopped();
    session_.positionTimer().stop();
    session_.notifyChanged();
    connect(warnFileNotOpened(message, boxName), &QMessageBox::finished, this, &OrlenaApp::unloadVideoWindow);
}

bool OrlenaApp::videoWindowVisible() const
{
    return video_ && video_->isShownNormally();
}

void OrlenaApp::unloadVideoWindow()
{
    if (!video_)
        return;
    video_->unhookDragSurfaces();
    video_->hide();
    video_->deleteLater();
    video_ = nullptr;
    screenSaverOff_.reset();
}

NotificationTile *OrlenaApp::showTile(PlayerTileId id)
{
    if (ending_)
        return nullptr;
    NotificationTile *tile = tileIfLoaded(id);
    if (!tile) {
        switch (id) {
        case PlayerTileId::Rewind:
            tile = bookmarkHolder();
            break;
        case PlayerTileId::Play: {
            auto *play = new PlayTile();
            connect(play, &PlayTile::fileStartFinished, this, &OrlenaApp::finishFileStart);
            tile = play;
            break;
        }
        case PlayerTileId::Eject: {
            auto *eject = new EjectTile();
            connect(eject, &EjectTile::closingSecondaryWindows, this, &OrlenaApp::closeSecondaryWindows);
            tile = eject;
            break;
        }
        default:
            tile = new NotificationTile(playerTileLook(static_cast<int>(id)));
            tile->setObjectName(QString::fromLatin1(tile_table::PlayerTiles[static_cast<int>(id)].form));
            break;
        }
        if (id != PlayerTileId::Rewind)
            tiles_[static_cast<int>(id)] = tile;
    }
    tile->showTile();
    return tile;
}

NotificationTile *OrlenaApp::tileIfLoaded(PlayerTileId id) const
{
    if (id == PlayerTileId::Rewind)
        return holder_.data();
    return tiles_[static_cast<int>(id)].data();
}

void OrlenaApp::showPlayTileForFileStart()
{
    if (auto *tile = qobject_cast<PlayTile *>(showTile(PlayerTileId::Play)))
        tile->Label1 = QStringLiteral("1");
}

void OrlenaApp::playFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    session_.playlist().setEntries(files);
    startFromEntry(0);
}

void OrlenaApp::addDroppedFiles(const QStringList &paths)
{
    // Folders are walked off the UI thread; what they hold joins the list when the walk ends.
    runInBackground<QStringList>(
        this, [paths] { return expandDroppedPaths(paths, droppedFolderPatterns()); },
        [this](QStringList files) {
            if (files.isEmpty())
                return;
            const int first = session_.playlist().size();
            session_.playlist().append(files);
            startFromEntry(first);
        });
}

void OrlenaApp::watchDrops(QWidget *window)
{
    connect(new FileDropTarget(window), &FileDropTarget::dropped, this, &OrlenaApp::addDroppedFiles);
}

void OrlenaApp::startFromEntry(int first)
{
    const QStringList files = session_.playlist().entries();
    showVideoWindow();
    MediaPlayer &player = session_.player();
    // The first file that opens starts; names that cannot be opened are passed over.
    int started = -1;
    for (int i = first; i < files.size() && started < 0; ++i)
        if (player.setFileName(files.at(i)) && !player.fileName().isEmpty())
            started = i;
    if (started < 0)
        return;
    player.play();
    session_.vcdStartFlag = QStringLiteral("6");
    session_.nextEntryIndex = started;
    namedFile_ = player.fileName();
    showPlayTileForFileStart();
}

void OrlenaApp::showNamedFilePicture()
{
    const QString named = std::exchange(namedFile_, QString());
    // Only while the file the user named still plays: the play list, a bookmark or the video-CD
    // loader keep their own first show.
    if (named.isEmpty() || !video_ || !session_.hasPlayer() || session_.player().fileName() != named)
        return;
    // They asked for this file and it has a picture: the window must not stay minimized.
    video_->setWindowState(video_->windowState() & ~Qt::WindowMinimized);
    video_->show();
    video_->raise();
    video_->activateWindow();
}

void OrlenaApp::finishFileStart()
{
    PanelState &st = session_.state();
    st.TitleText = vendorHomePage();
    session_.setMark(OrlenaSession::PlayMark, true);
    session_.setMark(OrlenaSession::PauseMark, false);
    session_.displayTimer().start();
    session_.positionTimer().start();
    if (session_.cdMode() == CdAudio::Playing) {
        // A file now plays: the audio CD stops and its tray opens.
        CdAudio &cd = session_.cd();
        cd.command(QStringLiteral("stop"));
        cd.command(QStringLiteral("eject"));
        cd.command(QStringLiteral("close"));
    }
    session_.notifyChanged();
}

void OrlenaApp::closeMediaFile()
{
    if (session_.hasPlayer())
        session_.player().setFileName(QString());
}

void OrlenaApp::closeSecondaryWindows()
{
    captureActions_->unload();
    settingsActions_->unload();
    playlistActions_->unload();
    unloadVideoWindow();
}

void OrlenaApp::showPlaylistWindow()
{
    playlistActions_->show();
}

void OrlenaApp::showSettingsWindow()
{
    settingsActions_->show();
}

QString OrlenaApp::vendorHomePage() const
{
    return store_.read(QStringLiteral("korvel"), QStringLiteral("vendor"), QStringLiteral("homepage"),
                       QStringLiteral("https://korvel.example/"));
}

void OrlenaApp::exitSequence()
{
    if (ending_)
        return;
    ending_ = true;
    SkinPanel *panel = activePanel();
    panel->unhookDragSurfaces();
    panel->surface()->drag().unhook();
    if (session_.hasCd())
        session_.cd().command(QStringLiteral("stop"));
    if (services_.launcherNotice)
        services_.launcherNotice();
    closeMediaFile();
    // The panel's unload: the CD device closes unless it never opened, and the other panel goes.
    if (session_.cdMode() != CdAudio::NotOpen)
        session_.cd().command(QStringLiteral("close"));
    unloadPanels();
    unloadVideoWindow();
    endProcess();
}

void OrlenaApp::unloadPanels()
{
    for (auto &panel : panels_)
        if (panel && panel->isLoadedPanel())
            panel->unloadPanel();
}

void OrlenaApp::endProcess()
{
    session_.positionTimer().stop();
    session_.displayTimer().stop();
    loader_->stop();
    captureActions_->unload();
    settingsActions_->unload();
    // Windows still loaded go without running their own unload code, and no timer of theirs
    // fires again. Deleted later: the close command runs inside a panel's own event handler.
    for (auto &tile : tiles_)
        if (tile) {
            tile->timer().stop();
            tile->hide();
            tile->deleteLater();
        }
    if (holder_) {
        holder_->timer().stop();
        holder_->hide();
        holder_->deleteLater();
    }
    if (splash_) {
        splash_->timer().stop();
        splash_->hide();
        splash_->deleteLater();
    }
    for (auto &panel : panels_)
        if (panel) {
            panel->hide();
            panel->deleteLater();
        }
    if (services_.endProcess)
        services_.endProcess();
}

}  // namespace korvel
