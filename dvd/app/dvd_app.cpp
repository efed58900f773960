#include "dvd/app/dvd_app.h"

#include "dvd/app/dvd_bookmarks.h"
#include "dvd/app/dvd_commands.h"
#include "dvd/app/dvd_keys.h"
#include "dvd/app/stream_lists.h"
#include "dvd/tables/dvd_tile_looks.h"
#include "dvd/tables/dvd_tile_table.h"
#include "dvd/window/dvd_window.h"
#include "framework/settings/settings_store.h"
#include "framework/text/mail_message.h"
#include "framework/tiles/notification_tile.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <cmath>

namespace korvel {


DvdApp::DvdApp(DvdServices services, SettingsStore &store) : services_(std::move(services)), store_(store)
{
    dvdCommands_ = std::make_unique<DvdCommands>(*this);
    dvdCommands_->registerAll(commands_);
    bookmarks_ = std::make_unique<DvdBookmarks>(*this);
    bookmarks_->registerAll(commands_);
    streamLists_ = std::make_unique<StreamLists>(*this);
    streamLists_->registerAll(commands_);
    commands_.bindKeys(dvdKeys());
}

DvdApp::~DvdApp()
{
    // However the program ends (a signal ends the event loop), the screen saver comes back.
    unload(false);
    for (auto &tile : tiles_)
        delete tile.data();
    delete failureBox_.data();
    delete window_.data();
}

DvdWindow *DvdApp::window() const
{
    return window_.data();
}

QMessageBox *DvdApp::startFailureBox() const
{
    return failureBox_.data();
}

QString DvdApp::chooseSource(const QString &commandLine) const
{
    if (!commandLine.isEmpty())
        return commandLine;
    const QString setting = store_.read(QStringLiteral("korvel"), QStringLiteral("dvd"), QStringLiteral("device"), {});
    if (!setting.isEmpty())
        return setting;
    return services_.firstDrive ? services_.firstDrive() : QString();
}

void DvdApp::start(const QString &commandLineSource)
{
    window_ = new DvdWindow();
    streamLists_->attach(*window_);
    window_->setToolbarCommands(commands_);
    window_->surface()->setCommandText([this](const QString &command) { return commands_.text(command); });
    window_->addActions(commands_.actions());
    connect(window_, &DvdWindow::zoneClicked, dvdCommands_.get(), &DvdCommands::panelClick);
    connect(window_, &DvdWindow::returnOverlayClicked, this, [this] { commands_.trigger(QStringLiteral("returnFromMenu")); });
    connect(window_, &DvdWindow::closeRequested, this, &DvdApp::closeSequence);
    connect(window_, &DvdWindow::panelRequested, this, [this] { commands_.trigger(QStringLiteral("panelMode")); });
    connect(window_, &DvdWindow::volumeDragged, this, &DvdApp::volumeDragged);
    window_->displayTimer().start();

    // The window takes its final, mask-shaped size and its centred place before it first
    // reaches the screen, so it never jumps once shown.
    const bool shaped = window_->shapeAndCentre();
    window_->show();
    // The window goes to the screen now, and the engine and the disc start after: making them
    // first would keep the window from the screen for as long as libvlc takes to load.
    QGuiApplication::sync();
    // The screen saver goes off once the window is up: that takes a second X connection and a
    // blocking call on the session bus.
    if (services_.suppressScreenSaver)
        screenSaverOff_ = services_.suppressScreenSaver();
    QTimer::singleShot(0, this, [this, source = chooseSource(commandLineSource), shaped] { startDisc(source, shaped); });
}

void DvdApp::startDisc(const QString &source, bool shaped)
{
    if (unloaded_ || !window_)
        return;
    navigator_ = services_.makeNavigator ? services_.makeNavigator(source) : nullptr;
    window_->setNavigator(navigator_.get());
    streamLists_->follow(navigator_.get());

    // The zones were loaded with the window; the first failing step ends the block.
    std::uint32_t code = shaped ? DvdError::Ok : DvdError::Failed;
    if (code == DvdError::Ok) {
        window_->showAnimationCell(2);
        code = navigator_ ? navigator_->startPlayback() : DvdError::Failed;
    }
    if (code == DvdError::Ok)
        window_->setAnimationCounter(1);

    if (code == DvdError::NoDecoder) {
        const QString address = store_.read(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("support"),
                                            QString::fromLatin1(DefaultSupportAddress));
        showStartFailure(QStringLiteral("要使用此DVD播放程序 ,必须有相应的解码软件 ,请向Korvel咨询!E-Mail:") + address);
        return;
    }
    if (code == DvdError::NoDisc) {
        showStartFailure(QStringLiteral("驱动器中没有发现DVD盘 ,请插入一张后 ,再试。"));
        return;
    }

    window_->setAnimationShown(true);
    window_->setPlayMarkShown(true);
    window_->setIdleShown(false);
    bookmarks_->restore();
}

void DvdApp::showStartFailure(const QString &text)
{
    // Opened, not run in a loop of its own: the program ends once it is closed.
    failureBox_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("提示"), text, QMessageBox::Ok, window_);
    failureBox_->setObjectName(QStringLiteral("startFailure"));
    failureBox_->setAttribute(Qt::WA_DeleteOnClose);
    connect(failureBox_, &QMessageBox::finished, this, &DvdApp::startFailureExit);
    failureBox_->open();
}

void DvdApp::startFailureExit()
{
    unloaded_ = true;
    screenSaverOff_.reset();
    if (services_.launcherNotice)
        services_.launcherNotice();
    if (window_)
        window_->hide();
    if (services_.endProcess)
        services_.endProcess(1);
}

void DvdApp::unhookSurfaces()
{
    if (!window_)
        return;
    window_->surface()->drag().unhook();
    window_->unhookDragSurfaces();
}

void DvdApp::closeSequence()
{
    if (unloaded_)
        return;
    if (navigator_)
        navigator_->stopPlayback();
    unhookSurfaces();
    if (services_.launcherNotice)
        services_.launcherNotice();
    unload(true);
}

void DvdApp::unload(bool endProgram)
{
    if (unloaded_)
        return;
    unloaded_ = true;
    unhookSurfaces();
    if (navigator_)
        navigator_->menuSessionEnd();
    bookmarks_->unload();
    screenSaverOff_.reset();
    if (window_) {
        window_->displayTimer().stop();
        window_->hide();
    }
    for (auto &tile : tiles_)
        if (tile)
            tile->close();
    if (endProgram && services_.endProcess)
        services_.endProcess(0);
}

NotificationTile *DvdApp::showTile(DvdTileId id)
{
    if (unloaded_)
        return nullptr;
    QPointer<NotificationTile> &tile = tiles_[int(id)];
    if (!tile) {
        tile = new NotificationTile(dvdTileLook(int(id)));
        tile->setObjectName(QString::fromLatin1(tile_table::DvdTiles[int(id)].form));
    }
    tile->showTile();
    return tile;
}

void DvdApp::volumeDragged(double yTwips)
{
    // The meter's top is the loudest: 3.5 hundredths of a decibel quieter for each twip below it.
    if (navigator_)
        navigator_->setVolumeLevel(static_cast<int>(std::floor(-3.5 * yTwips)));
}

NotificationTile *DvdApp::tileIfLoaded(DvdTileId id) const
{
    return tiles_[int(id)].data();
}

}  // namespace korvel
