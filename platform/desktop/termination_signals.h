#pragma once
// SIGTERM and SIGHUP end the Qt event loop instead of the process, so what a program holds
// (the screen saver switched off, a settings lock) is given back by its normal shutdown.
namespace korvel {

// Call once, after the application object exists.
void quitOnTerminationSignals();

}  // namespace korvel
