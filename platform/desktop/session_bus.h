#pragma once
// Whether a session bus runs for this user. Without an address libdbus may launch a bus of its
// own (dbus-launch); the programs only use one that exists.
namespace korvel {

bool sessionBusRuns();

}  // namespace korvel
