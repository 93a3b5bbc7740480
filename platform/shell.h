// The sysop's shell: the command interpreter run on the local terminal
// while the door waits.
#pragma once
#include <string>

namespace platform {

// The program to run: COMSPEC when it is set, else SHELL, else the user's
// login shell, else /bin/sh.
std::string ShellProgram();

// Runs program without arguments on the local terminal and waits for it.
// A terminal in raw mode is handed over in its normal mode and taken back
// afterwards, and the screen is drawn anew. Without a local terminal the
// program gets no input. False when the program cannot be started.
bool RunShell(const std::string& program);

}  // namespace platform
