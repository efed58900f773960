#pragma once
// What velmo-dvd needs from the platform, gathered so tests can run its window on doubles.
#include "framework/components/dvd_navigator.h"

#include <QString>
#include <functional>
#include <memory>

namespace korvel {

struct DvdServices {
    // The navigator for a source: a drive, a VIDEO_TS folder (or the folder holding it) or an image.
    std::function<std::unique_ptr<DvdNavigator>(const QString &source)> makeNavigator;
    // The first DVD drive of the machine, or "".
    std::function<QString()> firstDrive;
    std::function<bool()> launcherNotice;  // "1" on the clipboard, 2025 to "Autorun"
    // Switches the screen saver off; letting go of the result puts it back as it was.
    std::function<std::shared_ptr<void>()> suppressScreenSaver;
    // Ends the program with this exit status once the event loop runs.
    std::function<void(int status)> endProcess;

    // The real platform: libvlc's DVD access, the drive list, X11.
    static DvdServices real();
};

}  // namespace korvel
