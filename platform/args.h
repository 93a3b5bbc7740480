// The process's command line, as the DOS run-time gives it (ParamStr).
#pragma once
#include <string>
#include <vector>

namespace platform {

void SetArgs(std::vector<std::string> args);  // args[0] is the program path
int ParamCount();                              // arguments after the program
std::string ParamStr(int i);                   // "" when out of range
// The program path made absolute (not resolving links), for HomeDir.
std::string ProgramPath();

}  // namespace platform
