// The sysop's side of the door: status line and time limit, function keys.
#pragma once
#include <cstdint>

namespace door {

// Redraws the status line and ends the session when the time is up.
void StatusUpdate();
// The next StatusUpdate draws the whole status line.
void RequestFullStatusLine();
// Time limit active with a threshold of one minute, no adjustment, no
// time-out message shown yet.
void ResetTimeLimit();
// The local cursor.
void CursorOff();
void CursorOn();
// Handles sysop function key n (1..10) from the local keyboard; true when
// it ran the chat (the waiting reader then gets key 3).
bool SysopFunctionKey(int n);

}  // namespace door
