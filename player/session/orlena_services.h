#pragma once
// What the player needs from the platform, gathered so tests can run the windows on doubles.
#include "framework/components/cd_audio.h"
#include "framework/components/media_player.h"
#include "framework/components/tone_control.h"
#include "framework/text/mail_message.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace korvel {

class SettingsStore;

struct OrlenaServices {
    std::function<std::unique_ptr<MediaPlayer>()> makeMediaPlayer;  // plays files and VCD segments
    std::function<std::unique_ptr<CdAudio>()> makeCdAudio;          // the CD device
    std::function<std::unique_ptr<ToneControl>()> makeToneControl;
    // Root of the first CD-ROM drive or "". May block on a slow drive: called off the UI thread.
    std::function<QString()> findCdDrive;
    // Name of the first entry of a folder matching a wildcard pattern, or "". May block as well.
    std::function<QString(const QString &folder, const QString &pattern)> firstMatch;
    std::function<bool()> launcherNotice;  // "1" on the clipboard, 2025 to "Autorun"
    std::function<bool(const QString &address)> openUrl;
    // Switches the screen saver off while the video window exists; the result undoes it.
    std::function<std::shared_ptr<void>()> suppressScreenSaver;
    std::function<void()> endProcess;
    // Hands a mail to the system's mail transport; the result is not reported.
    std::function<void(const MailMessage &)> sendMail;

    // The real platform: libvlc, libcdio, the drive list, X11. The mail transport reads its
    // command from `store` (the program's settings) at each send.
    static OrlenaServices real(SettingsStore &store);
};

}  // namespace korvel
