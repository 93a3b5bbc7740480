// DOS file names on the host file system.
//
// The game builds its paths the DOS way (HomeDir + "\USERS.MUD"). HostPath
// turns such a name into a host path: backslashes become "/", doubled
// separators collapse, and every component is matched case-insensitively
// against what exists, so a drop file written as door.sys is found under
// DOOR.SYS. Components that do not exist keep the spelling given, so new
// files are created under the game's own names.
#pragma once
#include <string>
#include <string_view>

namespace platform {

std::string HostPath(std::string_view dosPath);
// A regular file that can be opened for reading is at dosPath.
bool FileExists(const std::string& dosPath);
// A directory is at dosPath.
bool DirExists(const std::string& dosPath);

}  // namespace platform
