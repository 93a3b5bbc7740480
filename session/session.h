// Session control: the order of start-up, the per-session reset and the
// title screen. The state lives in session/state.h, the ends in
// session/ends.h, the screen furniture in screen/screen.h.
#pragma once
#include <string>

namespace session {

void SessionReset();
void TitleScreen();
// @SEND: the help file DOCS\TELHILFE.TXT to the caller by ZM.EXE.
void SendHelpFile();
// The argument line SendHelpFile gives the command interpreter.
std::string SendHelpFileArguments();

// The start-up in its order, after the devices are wired; main calls the
// steps, then the dispatcher (engine::RoomDispatch).
//
// DoorInit with the installation's control file: the line, the caller, the
// local screen.
void OpenDoor();
// The session reset, the maintenance run (which ends the process), the
// player file, the title screen and the login. Returns with the player
// known; every other end ends the session through Halt.
void StartSession();

}  // namespace session
