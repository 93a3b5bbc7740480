#include "platform/pc.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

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
int gBell = -1;
bool gRang = false;
bool gRangInside = false;     // RingDoorbell, seen once the bell listens again
int64_t gBellDeafUntil = -1;  // the clock's ms; the bell is not heard before
constexpr int64_t kBellRestMs = 900;
void (*gAtNextWait)() = nullptr;
int64_t gAtNextWaitDue = 0;  // the clock's ms

bool BellListens(Clock& clock) { return gBell >= 0 && clock.NowMs() >= gBellDeafUntil; }

// The bell once it listens again: what rang inside counts then.
bool BellHeardInside(Clock& clock) {
  if (!gRangInside || clock.NowMs() < gBellDeafUntil) return false;
  gRangInside = false;
  gRang = true;
  return true;
}

// A wait no longer than the bell's rest, when it rests.
int UntilBellListens(Clock& clock, int timeoutMs) {
  if (gBell < 0 && !gRangInside) return timeoutMs;
  const int64_t left = gBellDeafUntil - clock.NowMs();
  return left > 0 && left < timeoutMs ? static_cast<int>(left) : timeoutMs;
}

void RunAtNextWait() {
  if (void (*work)() = gAtNextWait; work && SystemClock().NowMs() >= gAtNextWaitDue) {
    gAtNextWait = nullptr;
    work();
  }
}

// A wait no longer than until the work waiting for a wait is due.
int UntilWorkDue(int timeoutMs) {
  if (!gAtNextWait) return timeoutMs;
  const int64_t left = gAtNextWaitDue - SystemClock().NowMs();
  return left < timeoutMs ? static_cast<int>(left > 0 ? left : 0) : timeoutMs;
}

// Takes every ring waiting on the bell; true when there was one.
bool DrainDoorbell() {
  if (gBell < 0 || !BellListens(SystemClock())) return false;
  bool rang = false;
  char buf[64];
  while (recv(gBell, buf, sizeof buf, MSG_DONTWAIT) >= 0) rang = true;
  if (rang) gRang = true;
  return rang;
}
}  // namespace

void SetDoorbell(int fd) {
  gBell = fd;
  gRang = gRangInside = false;
  gBellDeafUntil = -1;
}
bool DoorbellRang() { return gRang; }
void RingDoorbell() { gRangInside = true; }
void AnswerDoorbell() {
  gRang = false;
  gBellDeafUntil = SystemClock().NowMs() + kBellRestMs;
}
void AtNextWait(void (*work)(), int afterMs) {
  if (!gAtNextWait) gAtNextWaitDue = SystemClock().NowMs() + afterMs;
  gAtNextWait = work;
}

Pc& ThePc() {
  if (!gPc.Screen) {
    static Console fallback;  // made only when needed: its cells are a page
    gPc.Screen = &fallback;
  }
  if (!gPc.Keys) gPc.Keys = &gFallbackKeys;
  return gPc;
}

Keyboard& NoKeyboard() { return gFallbackKeys; }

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
  RunAtNextWait();
  CheckTerminateSignal();
  if (pc.Keys->KeyPressed() || (pc.Wire && pc.Wire->ByteReady())) {
    gWorked = true;
    NewInputEpoch();
    return;
  }
  Clock& clock = SystemClock();
  const int keysFd = pc.Keys->PollFd(), wireFd = pc.Wire ? pc.Wire->PollFd() : -1;
  if (BellHeardInside(clock)) {
    NewInputEpoch();
    return;
  }
  // Where the bell cannot wake the wait itself, it is looked at around it.
  if ((clock.IsVirtual() || (keysFd < 0 && wireFd < 0)) && DrainDoorbell()) {
    gWorked = true;
    NewInputEpoch();
    return;
  }
  // A bell that rang is heard at most once a second: a door rung again and
  // again (a storm of messages, a street full of players coming and going)
  // wakes no more often than that.
  timeoutMs = UntilWorkDue(UntilBellListens(clock, timeoutMs));
  if (clock.IsVirtual()) {
    clock.SleepMs(timeoutMs);
    DrainDoorbell();
    NewInputEpoch();
    return;
  }
  pollfd fds[3];
  int n = 0, keysAt = -1, wireAt = -1;
  if (keysFd >= 0) {
    keysAt = n;
    fds[n++] = pollfd{keysFd, POLLIN, 0};
  }
  if (wireFd >= 0) {
    wireAt = n;
    fds[n++] = pollfd{wireFd, POLLIN, 0};
  }
  const int bellAt = BellListens(clock) && n > 0 ? n : -1;
  if (bellAt >= 0) fds[n++] = pollfd{gBell, POLLIN, 0};
  if (gWorked && timeoutMs > 0) {
    ReleaseFreeMemory();  // before the door sleeps, after its output has gone
    gWorked = false;
  }
  int ready = -1;
  if (n == 0) {
    clock.SleepMs(timeoutMs);
    DrainDoorbell();
  } else if (ready = poll(fds, static_cast<nfds_t>(n), timeoutMs); ready != 0) {
    if (ready > 0) gWorked = true;
    if (bellAt >= 0 && fds[bellAt].revents != 0) DrainDoorbell();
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
  RunAtNextWait();
  SystemClock().SleepMs(ms);
  RunAtNextWait();
  NewInputEpoch();
  CheckTerminateSignal();
}

}  // namespace platform
