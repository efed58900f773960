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

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace korvel {

OrlenaServices OrlenaServices::real()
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
    s.suppressScreenSaver = []() -> std::shared_ptr<void> {
        auto saver = std::make_shared<ScreenSaver>();
        saver->suppress();
        return saver;  // restored when the last holder lets go
    };
    // The launcher reads the clipboard when the notice arrives, and on X11 the text leaves with its
    // owner: after a notice the process answers for the clipboard a little longer, its windows
    // already gone, instead of waiting inside the exit sequence.
    auto launcherFound = std::make_shared<bool>(false);
    s.launcherNotice = [launcherFound] {
        *launcherFound = LauncherNotice::send(std::chrono::milliseconds(0));
        return *launcherFound;
    };
    s.endProcess = [launcherFound] {
        // Queued: a close during start-up, before the event loop runs, must still end the
        // program once the loop starts.
        const int hold = *launcherFound ? int(LauncherNotice::kClipboardHold.count()) : 0;
        QTimer::singleShot(hold, qApp, [] { QCoreApplication::exit(0); });
    };
    // The command is read at each send from the program's settings file (reread only when it
    // changed), so an edited command counts without a restart and the pages need not know it.
    auto mailSettings = std::make_shared<SettingsStore>();
    auto mailClient = std::make_shared<MailClient>();
    s.sendMail = [mailSettings, mailClient](const MailMessage &message) {
        const QString fallback = QString::fromLatin1(MailClient::DefaultCommand);
        mailClient->setCommand(
            mailSettings->read(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("command"), fallback));
        mailClient->send(message);
    };
    return s;
}

}  // namespace korvel
