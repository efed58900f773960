#include "player/app/orlena_services.h"

#include "framework/launcher/launcher_notice.h"
#include "platform/cd/cd_audio_device.h"
#include "platform/desktop/drives.h"
#include "platform/desktop/wildcard_lookup.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace korvel {

OrlenaServices OrlenaServices::real()
{
    OrlenaServices s;
    // The device opens nothing until told "open", so making one per panel costs nothing at start.
    s.makeCdAudio = [] { return std::make_unique<CdAudioDevice>(); };
    s.findCdDrive = [] { return FindCdDrive(); };
    s.firstMatch = [](const QString &folder, const QString &pattern) {
        return WildcardLookup::firstMatch(folder, pattern);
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
        if (*launcherFound)
            QTimer::singleShot(LauncherNotice::kClipboardHold, qApp, [] { QCoreApplication::exit(0); });
        else
            QCoreApplication::exit(0);
    };
    return s;
}

}  // namespace korvel
