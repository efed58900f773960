#pragma once
// The DVD window's commands: transport, disc menu navigation, volume, zoom and the window's own
// (size, minimize, close). Each is an action of the program's registry named like the zone rows
// and tool-bar rows that run it; a failing navigator call is skipped and the command goes on.
#include <QObject>

#include <cstdint>

namespace korvel {

class CommandRegistry;
class DvdApp;

class DvdCommands : public QObject {
    Q_OBJECT
public:
    explicit DvdCommands(DvdApp &app);

    void registerAll(CommandRegistry &commands);

    // A click on the panel ran on `zone`: its row's command (none for -1 and the volume strips).
    void panelClick(int zone);

    // Volume steps of the navigator's scale (hundredths of a decibel).
    static constexpr int VolumeStep = 500;
    static constexpr int QuietestStepDown = -9680;

private:
    void registerKeyCommands(CommandRegistry &commands);
    void seekBy(std::int64_t ms);
    void play();
    void pause();
    void stop();
    void eject();
    void menu();
    void returnFromMenu();
    void showMainToolbar();
    void showSettingsToolbar();
    void restart();
    void zoomOut();
    void volumeUp();
    void volumeDown();

    DvdApp &app_;
};

}  // namespace korvel
