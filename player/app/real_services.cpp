#include "player/session/orlena_services.h"

#include "framework/settings/settings_store.h"
#include "platform/cd/cd_audio_device.h"
#include "platform/desktop/drives.h"
#include "platform/desktop/launcher_notice.h"
#include "platform/desktop/mail_client.h"
#include "platform/desktop/screen_saver.h"
#include "platform/desktop/wildcard_lookup.h"
#include "platform/vlc/vlc_media_player.h"
#include "platform/vlc/vlc_tone_control.h"

#include <QDesktopServices>
#include <QUrl>

#include <memory>

namespace korvel {

OrlenaServices OrlenaServices::real(SettingsStore &store)
{
    OrlenaServices s;
    s.makeMediaPlayer = [] { return std::make_unique<VlcMediaPlayer>(); };
    // The device opens nothing until told "open", so making it costs nothing.
    s.makeCdAudio = [] { return std::make_unique<CdAudioDevice>(); };
    s.makeToneControl = [] { return std::make_unique<VlcToneControl>(); };
    s.findCdDrive = [] { return FindCdDrive(); };
    s.firstMatch = [](const QString &folder, const QString &pattern) {
        return WildcardLookup::firstMatch(folder, pattern);
    };
    s.openUrl = [](const QString &address) { return QDesktopServices::openUrl(QUrl(address)); };
    s.suppressScreenSaver = [] { return holdScreenSaverOff(); };
    auto farewell = std::make_shared<LauncherFarewell>();
    s.launcherNotice = [farewell] { return farewell->notify(); };
    s.endProcess = [farewell] { farewell->exitLater(0); };
    // The command is read at each send (the store rereads the file only when it changed), so an
    // edited command counts without a restart and the pages need not know it.
    auto mailClient = std::make_shared<MailClient>();
    s.sendMail = [&store, mailClient](const MailMessage &message) {
        const QString fallback = QString::fromLatin1(MailClient::DefaultCommand);
        mailClient->setCommand(
            store.read(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("command"), fallback));
        mailClient->send(message);
    };
    return s;
}

}  // namespace korvel
