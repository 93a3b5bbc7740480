// Waiting in tests for a condition, never for a fixed time: a loaded
// machine only makes the wait longer, and the limit is there only so that
// a broken program fails the test instead of hanging it.
#pragma once
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace testing_zox {

constexpr std::chrono::milliseconds kPatience{30000};

// True as soon as `ready` holds, false when it still does not after
// `limit`.
inline bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = kPatience) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    usleep(1000);
  }
  return true;
}

// Bytes waiting to be read on a terminal, a socket or a pipe.
inline int Queued(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// Waits until at least n bytes wait on fd: what the other end of a
// pseudo-terminal wrote is handed over asynchronously.
inline bool Arrived(int fd, int n) {
  return WaitUntil([&] { return Queued(fd) >= n; });
}

}  // namespace testing_zox
