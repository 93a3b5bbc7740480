#include "platform/line.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "base/text.h"
#include "platform/clock.h"

extern char** environ;

namespace platform {
namespace {
int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits for a far end to take output on a non-blocking descriptor.
class OutputStall {
 public:
  // The stall time counts from construction, so each WriteOut call starts with the full limit.
  OutputStall(int limitMs, Clock* clock) : LimitMs_(limitMs), Clock_(clock), SinceMs_(Now()) {}
  // Some bytes were taken.
  void Progress() { SinceMs_ = Now(); }
  // After a write that would block: waits up to a second for room on fd.
  // False once nothing has been taken for the limit.
  bool Wait(int fd) {
    const int64_t left = LimitMs_ - (Now() - SinceMs_);
    if (left <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    // With a limit of 60000 and the last progress 59400 ms ago, this waits at most 600 ms. The
    // result of poll is ignored: the caller tries the write again and comes back here if it still
    // blocks.
    poll(&p, 1, static_cast<int>(left < 1000 ? left : 1000));
    return true;
  }

 private:
  int64_t Now() const { return Clock_ ? Clock_->NowMs() : SteadyMs(); }
  int LimitMs_;
  Clock* Clock_;
  int64_t SinceMs_;
};
}  // namespace

// ---- the buffered line ----

void YieldToReader() { sched_yield(); }

void BufferedLine::Fill() {
  // Refilling only once everything is read means the clear below loses no unread byte.
  if (Eof_ || Buffered()) return;
  In_.clear();
  InPos_ = 0;
  if (Gate_.ShouldPoll()) Receive();
}

bool BufferedLine::ByteReady() {
  Fill();
  return Buffered();
}

uint8_t BufferedLine::ReadByte() {
  if (!ByteReady()) return 0;
  return static_cast<uint8_t>(In_[InPos_++]);
}

void BufferedLine::WriteByte(uint8_t b) {
  Out_.push_back(static_cast<char>(b));
  if (Out_.size() >= kLineChunk) Flush();
}

void BufferedLine::Write(std::string_view bytes) {
  if (Out_.size() + bytes.size() < kLineChunk) {
    Out_.append(bytes);  // the usual piece: no chunk is full
    return;
  }
  // The same pieces as byte by byte: the output goes at every kLineChunk.
  while (!bytes.empty()) {
    const size_t take = std::min(bytes.size(), Out_.size() < kLineChunk ? kLineChunk - Out_.size() : 1);
    Out_.append(bytes.data(), take);
    bytes.remove_prefix(take);
    if (Out_.size() >= kLineChunk) Flush();
  }
}

long BufferedLine::Put(const char* data, size_t n) { return write(OutFd_, data, n); }

BufferedLine::WriteEnd BufferedLine::WriteOut(std::string_view data, bool whileCarrier) {
  size_t off = 0;
  OutputStall stall(StallLimitMs, StallClock);
  while (off < data.size()) {
    const long n = Put(data.data() + off, data.size() - off);
    if (n > 0) {
      off += static_cast<size_t>(n);
      stall.Progress();
    } else if (n < 0 && errno == EINTR) {
      // A signal cut the write short; trying again does not count as progress.
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!stall.Wait(OutFd_)) return WriteEnd::Stalled;  // nobody takes the output
      // Checked after each wait, which lasts a second at most, so a dropped carrier ends the call
      // long before the stall limit.
      if (whileCarrier && !Carrier()) return WriteEnd::GaveUp;
    } else {
      // A result of 0 ends here too, so the loop cannot spin on a write that takes nothing.
      return WriteEnd::Failed;  // the other end is gone
    }
  }
  return WriteEnd::Written;
}

bool BufferedLine::RunProgram(const std::vector<std::string>& argv, int& status) {
  Drain();
  const bool ran = RunOnDescriptors(argv, Fd_, OutFd_, status);
  // A CR read before the run must not swallow an LF or NUL that arrives after it.
  Ends_.Reset();
  return ran;
}

// CR LF LF gives two Enters: the CR passes and sets the flag, the first LF goes and clears it, the
// second LF becomes CR.
bool LineEnds::Drop(char& c) {
  if (AfterCr_) {
    AfterCr_ = false;
    if (c == '\n' || c == '\0') return true;
  }
  if (c == '\r') AfterCr_ = true;
  // Comes after the CR test so that a converted LF does not set the flag: LF LF stays two Enters.
  if (c == '\n') c = '\r';
  return false;
}

void LineEnds::Take(const char* data, size_t n, std::string& out) {
  for (size_t i = 0; i < n; ++i) {
    char c = data[i];
    if (!Drop(c)) out.push_back(c);
  }
}

bool TestLine::Carrier() {
  ++CarrierChecks;
  if (DropAfterOutput >= 0 && static_cast<long>(Output.size()) >= DropAfterOutput) CarrierOn = false;
  // The carrier holds until the door has looked for a byte in vain, so it can still act on the
  // last key.
  if (DropWhenEmpty && AskedWhenEmpty && Input.empty()) CarrierOn = false;
  return CarrierOn;
}

bool TestLine::ByteReady() {
  if (Input.empty() && WhenEmpty) WhenEmpty();
  // The LF or NUL after a CR goes when the door looks for the next byte.
  if (!Input.empty()) {
    // Tried on a copy, because ReadByte passes the same byte through Drop again. The real state
    // moves on only when the byte goes.
    LineEnds next = Ends_;
    char c = static_cast<char>(Input.front());
    if (next.Drop(c)) {
      Ends_ = next;
      Input.pop_front();
    }
  }
  if (Input.empty()) AskedWhenEmpty = true;
  return !Input.empty();
}

uint8_t TestLine::ReadByte() {
  if (!ByteReady()) return 0;
  char c = static_cast<char>(Input.front());
  Input.pop_front();
  // ByteReady has already removed a byte that goes, so this call only converts an LF and notes a
  // CR; its result can be ignored.
  Ends_.Drop(c);
  return static_cast<uint8_t>(c);
}

// ---- standard input and output ----

void StdioLine::Receive() {
  pollfd p{Fd_, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) {
    Gate_.Empty();
    return;
  }
  if (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
    char buf[512];
    ssize_t n = read(Fd_, buf, sizeof buf);
    if (n > 0)
      Ends_.Take(buf, static_cast<size_t>(n), In_);
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
      Eof_ = true;
    // A short read took all there was: the next look waits for the next wait.
    if (n >= 0 && static_cast<size_t>(n) < sizeof buf) Gate_.Empty();
  }
}

bool StdioLine::Carrier() {
  if (Eof_) return false;
  // A hang-up shows as readable with nothing to read.
  if (!Buffered()) Fill();
  return !Eof_ || Buffered();
}

void StdioLine::Flush() {
  if (!OutGone_ && !Out_.empty()) {
    switch (WriteOut(Out_)) {
      case WriteEnd::Stalled: OutGone_ = Eof_ = true; break;
      case WriteEnd::Failed: Eof_ = true; break;
      default: YieldToReader(); break;
    }
  }
  base::EmptyBuffer(Out_);
}

void StdioLine::Drain() {
  Flush();
  // Skipped after a stall, since tcdrain could wait forever for a terminal that takes nothing.
  if (!OutGone_ && isatty(OutFd_)) tcdrain(OutFd_);
}

}  // namespace platform

// ---- running a program on the line ----

namespace platform {
namespace {
// Clears O_NONBLOCK on fd for the time of a child's run.
struct Blocking {
  // The flag belongs to the open file, which the child's copies share; a program expecting
  // blocking reads would get EAGAIN. An fd of -1 leaves Flags at -1, and nothing is changed or
  // restored.
  explicit Blocking(int fd) : Fd(fd), Flags(fd >= 0 ? fcntl(fd, F_GETFL) : -1) {
    if (Flags >= 0 && (Flags & O_NONBLOCK)) fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK);
  }
  ~Blocking() {
    if (Flags >= 0 && (Flags & O_NONBLOCK)) fcntl(Fd, F_SETFL, Flags);
  }
  int Fd, Flags;
};
}  // namespace

int StartOnDescriptors(const std::vector<std::string>& argv, int inFd, int outFd) {
  if (argv.empty()) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (inFd >= 0)
    posix_spawn_file_actions_adddup2(&fa, inFd, 0);
  else
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&fa, outFd, 1);
  else
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  // The pointers refer to the strings in argv, which outlive the spawn call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawn returns its error number directly, so 0 means started.
  return rc == 0 ? pid : -1;
}

int WaitForProgram(int pid) {
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  // Exit code 3 gives 3; an end by signal 9 gives 137.
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
}

bool RunOnDescriptors(const std::vector<std::string>& argv, int inFd, int outFd, int& status) {
  // Both guards last until the return, so the old flags come back after the program has ended or
  // failed to start.
  Blocking in(inFd), out(outFd != inFd ? outFd : -1);
  const int pid = StartOnDescriptors(argv, inFd, outFd);
  // status is left untouched when nothing was started.
  if (pid < 0) return false;
  status = WaitForProgram(pid);
  return true;
}

bool Line::RunProgram(const std::vector<std::string>& argv, int& status) {
  Drain();
  return RunOnDescriptors(argv, -1, -1, status);
}

}  // namespace platform
