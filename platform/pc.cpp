#include "platform/pc.h"

#include <cerrno>
#include <poll.h>

#include "platform/clock.h"
#include "platform/resident.h"
#include "platform/signals.h"

namespace platform {
namespace {
Pc gPc;
uint64_t gEpoch = 0;
NullKeyboard gFallbackKeys;
// Input arrived since the last wait that slept: what the door did with it
// may have left freed pages in the heap.
bool gWorked = true;
}  // namespace

Pc& ThePc() {
  if (!gPc.Screen) {
    static Console fallback;  // made only when needed: its cells are a page
    gPc.Screen = &fallback;
  }
  if (!gPc.Keys) gPc.Keys = &gFallbackKeys;
  return gPc;
}

void WirePc(Console* screen, Keyboard* keys, Line* wire) {
  gPc.Screen = screen;
  gPc.Keys = keys;
  gPc.Wire = wire;
}

bool InputWakesWaits() {
  Pc& pc = ThePc();
  return pc.Keys->Wakes() && (!pc.Wire || pc.Wire->Wakes());
}

void WaitForInput(int timeoutMs) {
  Pc& pc = ThePc();
  if (pc.Wire) pc.Wire->Flush();  // the caller first: he waits for it
  pc.Screen->Present();
  CheckTerminateSignal();
  if (pc.Keys->KeyPressed() || (pc.Wire && pc.Wire->ByteReady())) {
    gWorked = true;
    NewInputEpoch();
    return;
  }
  Clock& clock = SystemClock();
  if (clock.IsVirtual()) {
    clock.SleepMs(timeoutMs);
    NewInputEpoch();
    return;
  }
  pollfd fds[2];
  int n = 0, keysAt = -1, wireAt = -1;
  if (pc.Keys->PollFd() >= 0) {
    keysAt = n;
    fds[n++] = pollfd{pc.Keys->PollFd(), POLLIN, 0};
  }
  if (pc.Wire && pc.Wire->PollFd() >= 0) {
    wireAt = n;
    fds[n++] = pollfd{pc.Wire->PollFd(), POLLIN, 0};
  }
  if (gWorked && timeoutMs > 0) {
    ReleaseFreeMemory();  // before the door sleeps, after its output has gone
    gWorked = false;
  }
  int ready = -1;
  if (n == 0) {
    clock.SleepMs(timeoutMs);
  } else if (ready = poll(fds, static_cast<nfds_t>(n), timeoutMs); ready != 0) {
    if (ready > 0) gWorked = true;
  } else if (!pc.Wire || pc.Wire->CarrierWatchMs() < 0) {
    // Nothing arrived: what the devices found before still holds.
    return;
  }
  NewInputEpoch();  // EINTR: a signal, checked next pass
  // A device the poll found quiet need not look before the next wait.
  if (ready >= 0 && keysAt >= 0 && fds[keysAt].revents == 0) pc.Keys->NothingArrived();
  if (ready >= 0 && wireAt >= 0 && fds[wireAt].revents == 0) pc.Wire->NothingArrived();
  CheckTerminateSignal();
}

uint64_t InputEpoch() { return gEpoch; }
void NewInputEpoch() { ++gEpoch; }

void Delay(int ms) {
  Pc& pc = ThePc();
  if (pc.Wire) pc.Wire->Flush();
  pc.Screen->Present();
  SystemClock().SleepMs(ms);
  NewInputEpoch();
  CheckTerminateSignal();
}

}  // namespace platform
