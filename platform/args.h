// The process's command line, as the DOS run-time gives it (ParamStr).
#pragma once
#include <string>
#include <vector>

namespace platform {

void SetArgs(std::vector<std::string> args);  // args[0] is the program path
int ParamCount();                              // arguments after the program
std::string ParamStr(int i);                   // "" when out of range
// The program path made absolute (not resolving links).
std::string ProgramPath();
// The directory of the program file, with its trailing separator: where
// the game's data files live.
std::string HomeDir();
// DEBUG is one of the arguments (exactly so, among the first 255).
bool DebugMode();

}  // namespace platform
