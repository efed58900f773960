#include "player/app/orlena_app.h"

#include "framework/settings/settings_store.h"
#include "player/bookmarks/form9.h"
#include "player/panel/skin_panel.h"
#include "player/startup/form8.h"
#include "player/tiles/player_tiles.h"

namespace korvel {

OrlenaApp::OrlenaApp(OrlenaServices services) : services_(std::move(services)) {}

OrlenaApp::~OrlenaApp()
{
    // Windows still loaded at the end go without running their own unload code.
    for (auto &tile : tiles_)
        delete tile.data();
    delete form9_.data();
    delete form8_.data();
    delete form1_.data();
    delete form80_.data();
}

void OrlenaApp::start()
{
    form8()->load();
}

Form8 *OrlenaApp::form8()
{
    if (!form8_)
        form8_ = new Form8(*this);
    return form8_;
}

SkinPanel *OrlenaApp::form1()
{
    if (!form1_)
        form1_ = new SkinPanel(*this, firstSkin());
    return form1_;
}

SkinPanel *OrlenaApp::form80()
{
    if (!form80_)
        form80_ = new SkinPanel(*this, secondSkin());
    return form80_;
}

SkinPanel *OrlenaApp::skinPanel()
{
    const QString qzs = ReadSetting(QString::fromLatin1(SkinApplication), QString::fromLatin1(SkinSection),
                                    QString::fromLatin1(SkinKey), QString::fromLatin1(FirstSkinValue));
    return &skinForSetting(qzs) == &secondSkin() ? form80() : form1();
}

bool OrlenaApp::panelExists(const SkinPanel *panel) const
{
    return panel && (panel == form1_.data() || panel == form80_.data());
}

Form9 *OrlenaApp::form9()
{
    if (!form9_)
        form9_ = new Form9();
    return form9_;
}

NotificationTile *OrlenaApp::showTile(PlayerTileId id)
{
    NotificationTile *tile = id == PlayerTileId::Rewind ? form9() : tileIfLoaded(id);
    if (!tile) {
        tile = makePlayerTile(*this, id);
        tiles_[static_cast<int>(id)] = tile;
    }
    tile->showTile();
    return tile;
}

NotificationTile *OrlenaApp::tileIfLoaded(PlayerTileId id) const
{
    if (id == PlayerTileId::Rewind)
        return form9_.data();
    return tiles_[static_cast<int>(id)].data();
}

std::unique_ptr<CdAudio> OrlenaApp::makeCdAudio()
{
    return services_.makeCdAudio ? services_.makeCdAudio() : nullptr;
}

QString OrlenaApp::findCdDrive()
{
    return services_.findCdDrive ? services_.findCdDrive() : QString();
}

QString OrlenaApp::firstMatch(const QString &folder, const QString &pattern)
{
    return services_.firstMatch ? services_.firstMatch(folder, pattern) : QString();
}

void OrlenaApp::sendLauncherNotice()
{
    if (services_.launcherNotice)
        services_.launcherNotice();
}

void OrlenaApp::closeMediaFile()
{
    // The media player lives in the video window, which is not loaded at this point of the
    // program's growth; nothing is open to close.
}

void OrlenaApp::unloadOtherPanel(SkinPanel *panel)
{
    SkinPanel *other = panel == form1_.data() ? form80_.data() : form1_.data();
    if (other && other->isLoadedPanel())
        other->unloadPanel();
}

void OrlenaApp::finishFileStart()
{
    SkinPanel *panel = skinPanel();
    panel->state().TitleText = vendorHomePage();
    panel->setPlayMark(true);
    panel->setPauseMark(false);
    CdAudio *cd = panel->cdAudio();
    if (cd && cd->mode() == CdAudio::Playing) {
        // A file now plays: the audio CD stops and its tray opens.
        cd->command(QStringLiteral("stop"));
        cd->command(QStringLiteral("eject"));
        cd->command(QStringLiteral("close"));
    }
}

void OrlenaApp::closeSecondaryWindows()
{
    // The settings, play-list and video windows close here once they exist.
}

QString OrlenaApp::vendorHomePage()
{
    return ReadSetting(QStringLiteral("korvel"), QStringLiteral("vendor"), QStringLiteral("homepage"),
                       QStringLiteral("https://korvel.example/"));
}

void OrlenaApp::endProcess()
{
    // Windows still loaded go without running their own unload code, and no timer of theirs
    // fires again. Deleted later: the close command runs inside a panel's own event handler.
    for (auto &tile : tiles_)
        if (tile) {
            tile->timer().stop();
            tile->hide();
            tile->deleteLater();
        }
    if (form9_) {
        form9_->timer().stop();
        form9_->hide();
        form9_->deleteLater();
    }
    if (form8_) {
        form8_->Timer1().stop();
        form8_->hide();
        form8_->deleteLater();
    }
    for (SkinPanel *panel : {form1_.data(), form80_.data()})
        if (panel) {
            panel->hide();
            panel->deleteLater();
        }
    if (services_.endProcess)
        services_.endProcess();
}

}  // namespace korvel
