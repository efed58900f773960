#pragma once
// The settings window's place in the program: it registers the window's commands, loads the
// window on first use, fills its information texts when it is opened, hides it while an A-B
// loop runs and unloads it otherwise, and applies a chosen skin.
#include <QObject>
#include <QPointer>

namespace korvel {

class OrlenaApp;
class SettingsWindow;

class SettingsActions : public QObject {
    Q_OBJECT
public:
    explicit SettingsActions(OrlenaApp &app);
    ~SettingsActions() override;

    // Loaded on first use.
    SettingsWindow *window();
    SettingsWindow *windowIfLoaded() const;
    // The opener: shown (restored when minimized) with the active panel's title, track time and
    // elapsed texts copied in.
    void show();
    // Hidden, keeping its state (the capture wall hides it).
    void hide();
    // The window goes; an A-B loop it runs ends as its "停止" ends it.
    void unload();
    // Ends a running A-B loop as "停止" does; nothing when none runs or the window is not loaded.
    void endLoop();

private:
    void registerCommands();
    // "关闭": hidden while its A-B loop runs, so the loop goes on; otherwise unloaded.
    void closeWindow();
    // "选定界面": the previewed entry becomes the skin; confirmed when the choice was stored.
    void applySkin();

    OrlenaApp &app_;
    QPointer<SettingsWindow> window_;
};

}  // namespace korvel
