#include "platform/pc.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "platform/clock.h"
#include "platform/resident.h"
#include "platform/signals.h"

namespace platform {
namespace {
constexpr int64_t kBellRestMs = 900;
// How long a door is quiet after work before its heap's free pages go back
// to the system: a command that follows sooner finds them still there
// (giving them back after every command would fault them in again, page
// by page, for the next screen).
constexpr int kQuietBeforeTrimMs = 1000;

// The node's doorbell (SetDoorbell).
struct Doorbell {
  int Fd = -1;
  bool Rang = false;
  bool RangInside = false;  // RingDoorbell, seen once the bell listens again
  int64_t DeafUntil = -1;   // the clock's ms; the bell is not heard before
};

// The stand-in PC: one machine for the process, as the hardware was.
struct PcState {
  Pc Devices;           // what ThePc gives
  NullKeyboard NoKeys;  // the keyboard of a PC without one
  uint64_t Epoch = 0;   // InputEpoch
  // Input arrived since the last wait that slept: what the door did with it
  // may have left freed pages in the heap.
  bool Worked = true;
  Doorbell Bell;
  void (*BeforeWait)() = nullptr;  // SetBeforeWait
  void (*AtNextWait)() = nullptr;
  int64_t AtNextWaitDue = 0;  // the clock's ms
};
PcState gPc;

// poll(), and the heap's free pages given back once the door has been quiet
// for kQuietBeforeTrimMs after work: within the same wait, which goes on
// for the rest of its time.
int PollAndTrim(pollfd* fds, int n, int timeoutMs) {
  if (!gPc.Worked || timeoutMs <= 0) return poll(fds, static_cast<nfds_t>(n), timeoutMs);
  const int first = timeoutMs < kQuietBeforeTrimMs ? timeoutMs : kQuietBeforeTrimMs;
  if (const int ready = poll(fds, static_cast<nfds_t>(n), first); ready != 0) return ready;
  ReleaseFreeMemory();
  gPc.Worked = false;
  return first < timeoutMs ? poll(fds, static_cast<nfds_t>(n), timeoutMs - first) : 0;
}

bool BellListens(Clock& clock) { return gPc.Bell.Fd >= 0 && clock.NowMs() >= gPc.Bell.DeafUntil; }

// The bell once it listens again: what rang inside counts then.
bool BellHeardInside(Clock& clock) {
  Doorbell& bell = gPc.Bell;
  if (!bell.RangInside || clock.NowMs() < bell.DeafUntil) return false;
  bell.RangInside = false;
  bell.Rang = true;
  return true;
}

// A wait no longer than the bell's rest, when it rests.
int UntilBellListens(Clock& clock, int timeoutMs) {
  const Doorbell& bell = gPc.Bell;
  if (bell.Fd < 0 && !bell.RangInside) return timeoutMs;
  const int64_t left = bell.DeafUntil - clock.NowMs();
  return left > 0 && left < timeoutMs ? static_cast<int>(left) : timeoutMs;
}

void RunAtNextWait() {
  if (void (*work)() = gPc.AtNextWait; work && SystemClock().NowMs() >= gPc.AtNextWaitDue) {
    gPc.AtNextWait = nullptr;
    work();
  }
}

// A wait no longer than until the work waiting for a wait is due.
int UntilWorkDue(int timeoutMs) {
  if (!gPc.AtNextWait) return timeoutMs;
  const int64_t left = gPc.AtNextWaitDue - SystemClock().NowMs();
  return left < timeoutMs ? static_cast<int>(left > 0 ? left : 0) : timeoutMs;
}

// Takes every ring waiting on the bell; true when there was one.
bool DrainDoorbell() {
  Doorbell& bell = gPc.Bell;
  if (bell.Fd < 0 || !BellListens(SystemClock())) return false;
  bool rang = false;
  char buf[64];
  while (recv(bell.Fd, buf, sizeof buf, MSG_DONTWAIT) >= 0) rang = true;
  if (rang) bell.Rang = true;
  return rang;
}
}  // namespace

void SetDoorbell(int fd) { gPc.Bell = Doorbell{fd}; }
bool DoorbellRang() { return gPc.Bell.Rang; }
void RingDoorbell() { gPc.Bell.RangInside = true; }
void AnswerDoorbell() {
  gPc.Bell.Rang = false;
  gPc.Bell.DeafUntil = SystemClock().NowMs() + kBellRestMs;
}
void AtNextWait(void (*work)(), int afterMs) {
  if (!gPc.AtNextWait) gPc.AtNextWaitDue = SystemClock().NowMs() + afterMs;
  gPc.AtNextWait = work;
}

Pc& ThePc() {
  Pc& pc = gPc.Devices;
  if (!pc.Screen) {
    static Console fallback;  // made only when needed: its cells are a page
    pc.Screen = &fallback;
  }
  if (!pc.Keys) pc.Keys = &gPc.NoKeys;
  return pc;
}

Keyboard& NoKeyboard() { return gPc.NoKeys; }

void WirePc(Console* screen, Keyboard* keys, Line* wire) {
  Pc& pc = gPc.Devices;
  pc.Screen = screen;
  pc.Keys = keys;
  pc.Wire = wire;
}

bool InputWakesWaits() {
  Pc& pc = ThePc();
  return pc.Keys->Wakes() && (!pc.Wire || pc.Wire->Wakes());
}

void SetBeforeWait(void (*work)()) { gPc.BeforeWait = work; }

void WaitForInput(int timeoutMs) {
  Pc& pc = ThePc();
  if (gPc.BeforeWait) gPc.BeforeWait();
  if (pc.Wire) pc.Wire->Flush();  // the caller first: he waits for it
  pc.Screen->Present();
  RunAtNextWait();
  CheckTerminateSignal();
  if (pc.Keys->KeyPressed() || (pc.Wire && pc.Wire->ByteReady())) {
    gPc.Worked = true;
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
    gPc.Worked = true;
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
  if (bellAt >= 0) fds[n++] = pollfd{gPc.Bell.Fd, POLLIN, 0};
  int ready = -1;
  if (n == 0) {
    if (gPc.Worked && timeoutMs > 0) {
      ReleaseFreeMemory();  // before the door sleeps, after its output has gone
      gPc.Worked = false;
    }
    clock.SleepMs(timeoutMs);
    DrainDoorbell();
  } else if (ready = PollAndTrim(fds, n, timeoutMs); ready != 0) {
    if (ready > 0) gPc.Worked = true;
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

uint64_t InputEpoch() { return gPc.Epoch; }
void NewInputEpoch() { ++gPc.Epoch; }

void Delay(int ms) {
  Pc& pc = ThePc();
  if (gPc.BeforeWait) gPc.BeforeWait();
  if (pc.Wire) pc.Wire->Flush();
  pc.Screen->Present();
  RunAtNextWait();
  SystemClock().SleepMs(ms);
  RunAtNextWait();
  NewInputEpoch();
  CheckTerminateSignal();
}

}  // namespace platform
