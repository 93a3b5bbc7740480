// Ending the process from anywhere: exit procedures, then unwinding to main.
#pragma once
#include <functional>

namespace platform {

// Thrown by Halt once the exit procedures have run; main (or a test) catches
// it and returns Code as the process exit code.
struct HaltRequest {
  int Code;
};

// Registers an exit procedure. Procedures run last-registered first, once.
void AddExitProc(std::function<void()> proc);

// Runs the exit procedures and unwinds to the top with the exit code.
// A Halt from inside an exit procedure ends only that procedure: the rest
// still run, and the first code stands.
[[noreturn]] void Halt(int code);

// Forgets every exit procedure (tests starting a fresh session).
void ResetExitProcs();

}  // namespace platform
