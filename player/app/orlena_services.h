#pragma once
// What the player needs from the platform, gathered so tests can run the windows on doubles.
#include "framework/components/cd_audio.h"

#include <QString>
#include <functional>
#include <memory>

namespace korvel {

struct OrlenaServices {
    std::function<std::unique_ptr<CdAudio>()> makeCdAudio;  // the panels' CD device
    std::function<QString()> findCdDrive;                   // root of the first CD-ROM drive or ""
    // Name of the first entry of a folder matching a wildcard pattern, or "".
    std::function<QString(const QString &folder, const QString &pattern)> firstMatch;
    std::function<bool()> launcherNotice;                   // "1" on the clipboard, 2025 to "Autorun"
    std::function<void()> endProcess;

    // The real platform: libcdio, the drive list, X11.
    static OrlenaServices real();
};

}  // namespace korvel
