// The sysop's side of the door: status line and time limit, function keys,
// chat and the cursor of the local screen.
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

// Milliseconds until StatusUpdate has something to do: the time limit,
// and while the local screen is watched, the next second of its clock
// (0: now). Capped at maxMs.
int64_t StatusDueMs(int64_t maxMs);

// Seconds since the call began (one pass over midnight counted).
int32_t ElapsedSeconds();
// Minutes left now, the sysop's adjustment included.
int32_t MinutesLeftNow();

// The sysop chat in rows 19 to 24 of both screens, until ESC; it leaves
// them cleared and the cursor at the start of row 24.
constexpr uint8_t kChatTopRow = 19;
void SysopChat();

}  // namespace door
