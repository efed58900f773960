#pragma once
// The capture wall's place in the program: the settings window's multi-screen buttons open it
// from the video window's file and position, its tool bar and menu run through the command
// registry, and closing it hands the position back to the video window and unloads the
// settings window.
#include <QObject>
#include <QPointer>

namespace korvel {

class CaptureWall;
class OrlenaApp;

class CaptureActions : public QObject {
    Q_OBJECT
public:
    explicit CaptureActions(OrlenaApp &app);
    ~CaptureActions() override;

    // The multi-screen buttons: 16 opens the sixteen-screen wall, 4 the four-screen one. Nothing
    // when the video window's player holds no file.
    void open(int screens);
    CaptureWall *wallIfLoaded() const;
    // "退出": the video window resumes from the wall's position, the wall and the settings
    // window unload.
    void close();
    // The wall goes without handing anything back (the program ends, the secondary windows go).
    void unload();

private:
    void registerCommands();

    OrlenaApp &app_;
    QPointer<CaptureWall> wall_;
};

}  // namespace korvel
