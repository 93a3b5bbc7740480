// Session control: the order of start-up, the per-session reset and the
// title screen. The state lives in session/state.h, the ends in
// session/ends.h, the screen furniture in screen/screen.h.
#pragma once
#include <functional>
#include <string>

namespace session {

void SessionReset();
void TitleScreen();
// @SEND: the help file DOCS\TELHILFE.TXT to the caller by ZM.EXE.
void SendHelpFile();
// The argument line SendHelpFile gives the command interpreter.
std::string SendHelpFileArguments();

// Start-up after the devices are wired (DoorInit to the end); does not
// return normally: every session ends through Halt.
[[noreturn]] void RunSession();
// Run by RunSession right after DoorInit when set (tests name the caller).
extern std::function<void()> gAfterDoorInit;

}  // namespace session
