/*
 * Fills each service with a small function over the platform code. Every makeNavigator call builds
 * a new navigator that the caller owns.
 */
#include "dvd/app/dvd_services.h"

#include "platform/desktop/launcher_notice.h"
#include "platform/desktop/screen_saver.h"
#include "platform/vlc/dvd_source.h"
#include "platform/vlc/vlc_dvd_navigator.h"


namespace korvel {

DvdServices DvdServices::real()
{
    DvdServices s;
    s.makeNavigator = [](const QString &source) -> std::unique_ptr<DvdNavigator> {
        return std::make_unique<VlcDvdNavigator>(source);
    };
    s.firstDrive = [] { return DvdSource::firstDrive(); };
    s.suppressScreenSaver = [] { return holdScreenSaverOff(); };
    // Both lambdas share this one object, which lives as long as either of them is held.
    auto farewell = std::make_shared<LauncherFarewell>();
    s.launcherNotice = [farewell] { return farewell->notify(); };
    s.endProcess = [farewell](int status) { farewell->exitLater(status); };
    return s;
}

}  // namespace korvel
