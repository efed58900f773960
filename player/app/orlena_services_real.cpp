#include "player/app/orlena_services.h"

#include "framework/launcher/launcher_notice.h"
#include "platform/cd/cd_audio_device.h"
#include "platform/desktop/drives.h"
#include "platform/desktop/wildcard_lookup.h"

#include <QCoreApplication>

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
    s.launcherNotice = [] { return LauncherNotice::send(); };
    s.endProcess = [] { QCoreApplication::exit(0); };
    return s;
}

}  // namespace korvel
