// Signals from the host: SIGHUP is a hang-up of the line; SIGINT and
// SIGTERM end the session through the exit procedures. A second SIGINT or
// SIGTERM, when the orderly ending is stuck, calls the emergency restore
// and ends the process at once with 128 + signal number.
#pragma once

namespace platform {

void InstallSignalHandlers();
bool HangupSignalled();
// True once after the host terminal was resized (SIGWINCH): the next
// drawing of the local screen must be a whole one.
bool TakeTerminalResized();
// Halts with 128 + signal number when SIGINT or SIGTERM arrived.
void CheckTerminateSignal();
// Clears the recorded signals (tests).
void ResetSignals();
// The procedure the second SIGINT or SIGTERM runs before _exit; it must be
// async-signal-safe. nullptr: none.
void SetEmergencyRestore(void (*restore)());

}  // namespace platform
