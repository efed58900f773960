#pragma once
// An inhibit held at the desktop's screen-saver service (org.freedesktop.ScreenSaver on the
// session bus). Desktop lockers ignore the X11 screen-saver timeout, so switching that off alone
// does not keep the screen awake under GNOME, KDE, Xfce and the like.
#include <QString>

#include <optional>

namespace korvel {

class ScreenSaverInhibit {
public:
    ScreenSaverInhibit() = default;
    ~ScreenSaverInhibit();
    ScreenSaverInhibit(const ScreenSaverInhibit &) = delete;
    ScreenSaverInhibit &operator=(const ScreenSaverInhibit &) = delete;

    // True when an inhibit is held (now or already). False, quietly, with no session bus or no
    // such service; never starts a bus or a service.
    bool hold(const QString &application, const QString &reason);
    void release();
    bool isHeld() const { return cookie_.has_value(); }

private:
    std::optional<unsigned int> cookie_;
};

}  // namespace korvel
