#pragma once
// The notice both programs give the companion launcher window "Autorun" when they end: the
// clipboard text "1", then message 2025 to that window, if there is one.
#include <QString>

#include <chrono>

namespace korvel {

class LauncherNotice {
public:
    // The title the launcher's window carries.
    static QString launcherTitle() { return QStringLiteral("Autorun"); }

    // How long the program keeps answering clipboard requests after the message. On X11 the
    // clipboard text lives in its owner, and the launcher asks for it when the message arrives,
    // usually a few milliseconds later; an exiting program would otherwise take "1" with it.
    // Half a second covers a busy launcher and is not felt at exit. Only waited when a launcher
    // window exists.
    static constexpr std::chrono::milliseconds kClipboardHold{500};

    // Puts "1" on the clipboard, finds the window titled "Autorun" and sends it the message,
    // synchronously. Returns whether that window was found. Nothing is reported to the user.
    static bool send(std::chrono::milliseconds clipboardHold = kClipboardHold);
};

// A program's farewell: the notice at its end, and the exit after it. The exit is queued, so a
// close during start-up, before the event loop runs, still ends the program once the loop
// starts; after a notice a launcher answered, the process keeps answering for the clipboard a
// little longer, its windows already gone, instead of waiting inside the exit sequence.
class LauncherFarewell {
public:
    bool notify();
    void exitLater(int status);

private:
    bool launcherFound_ = false;
};

}  // namespace korvel
