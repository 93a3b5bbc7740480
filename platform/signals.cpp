#include "platform/signals.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

#include "platform/halt.h"

namespace platform {
namespace {
volatile sig_atomic_t gHangup = 0;
volatile sig_atomic_t gTerminate = 0;
volatile sig_atomic_t gTerminateSeen = 0;  // kept while the ending runs
volatile sig_atomic_t gResized = 0;

void OnResize(int) { gResized = 1; }
std::atomic<void (*)()> gEmergencyRestore{nullptr};

void OnSignal(int sig) {
  if (sig == SIGHUP) {
    gHangup = 1;
    return;
  }
  if (gTerminateSeen) {
    if (auto restore = gEmergencyRestore.load()) restore();
    _exit(128 + sig);
  }
  gTerminateSeen = 1;
  gTerminate = sig;
}

// A crash or abort: the terminal is put back before the default action
// (a core dump) ends the process.
void OnFatalSignal(int sig) {
  if (auto restore = gEmergencyRestore.load()) restore();
  signal(sig, SIG_DFL);
  raise(sig);
}

void InstallFatalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  sigaction(SIGQUIT, &sa, nullptr);
  sigaction(SIGABRT, &sa, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
  // (AddressSanitizer reports these itself.)
  sigaction(SIGSEGV, &sa, nullptr);
  sigaction(SIGBUS, &sa, nullptr);
#endif
}
}  // namespace

void InstallSignalHandlers() {
  InstallFatalHandlers();
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, SIGINT);  // the two never interrupt each other's handler
  sigaddset(&sa.sa_mask, SIGTERM);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked poll() returns at once
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a closed line is seen as lost carrier
  // A file-size limit of the BBS fails the write (EFBIG, an input/output
  // error) instead of killing the door in the middle of it.
  signal(SIGXFSZ, SIG_IGN);
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, nullptr);
}

bool HangupSignalled() { return gHangup != 0; }

bool TakeTerminalResized() {
  if (!gResized) return false;
  gResized = 0;
  return true;
}

void CheckTerminateSignal() {
  if (gTerminate) {
    int sig = gTerminate;
    gTerminate = 0;
    Halt(128 + sig);
  }
}

void ResetSignals() {
  gHangup = 0;
  gTerminate = 0;
  gTerminateSeen = 0;
}

void SetEmergencyRestore(void (*restore)()) { gEmergencyRestore = restore; }

}  // namespace platform
