#pragma once
// A private D-Bus session bus for one test: dbus-daemon with the session configuration, ended
// with the object. Tests connect to address() under names of their own, and hand it to child
// programs as DBUS_SESSION_BUS_ADDRESS.
#include <QProcess>
#include <QString>

namespace korvel::test {

class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

    // "" when dbus-daemon did not start.
    QString address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

}  // namespace korvel::test
