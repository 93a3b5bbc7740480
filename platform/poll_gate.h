// Devices ask the host for new input only once between two of the door's
// waits.
#pragma once
#include <cstdint>

namespace platform {

// Counts the door's waits (WaitForInput, Delay). Between two waits the
// door only runs its own passes, which take microseconds, so a device
// that found nothing to read need not ask the host again until the next
// wait: the wait itself returns as soon as anything arrives.
uint64_t InputEpoch();
// Starts a new epoch: every wait of the door does (and a test that feeds a
// device directly).
void NewInputEpoch();

// Remembers that a device found nothing in the current epoch.
struct PollGate {
  bool ShouldPoll() const { return EmptyAt_ != InputEpoch(); }
  void Empty() { EmptyAt_ = InputEpoch(); }

 private:
  uint64_t EmptyAt_ = ~uint64_t{0};
};

}  // namespace platform
