// The ways a session ends. Each ends the process through platform::Halt.
#pragma once

namespace session {

// EXIT: the node is freed and the player saved, then the farewell; exit 0.
[[noreturn]] void QuitGame();
// The farewell without saving anything; exit 0.
[[noreturn]] void QuitWithoutSave();
// A data file that cannot be used: the reason on the local screen; exit 0.
// 1 the configuration, 2 USERS.MUD, 3 NODEINFO.MUD.
[[noreturn]] void FatalError(int code);

}  // namespace session
