/*
 * Runs the registered procedures from last to first and then throws the exit code, so control does
 * not return to the caller of Halt.
 */
#include "platform/halt.h"

#include <vector>

namespace platform {
namespace {
std::vector<std::function<void()>> gExitProcs;
bool gHalting = false;
}  // namespace

void AddExitProc(std::function<void()> proc) { gExitProcs.push_back(std::move(proc)); }

void Halt(int code) {
  if (!gHalting) {
    gHalting = true;
    while (!gExitProcs.empty()) {
      // Taken off the list before it runs, so a nested Halt cannot start it again.
      auto proc = std::move(gExitProcs.back());
      gExitProcs.pop_back();
      try {
        proc();
      } catch (const HaltRequest&) {
        // an exit procedure that halts again ends only itself
      }
    }
    gHalting = false;
  }
  throw HaltRequest{code};
}

void ResetExitProcs() {
  gExitProcs.clear();
  gHalting = false;
}

}  // namespace platform
