/*
 * Starts a program on its own pseudo-terminal and plays the user from the master side. Reading
 * goes through ReadSome, which appends to Output_; nothing is removed from it, so the waits search
 * the whole output so far, and text that has already arrived matches at once. Status_ stays -1
 * until Wait has collected the child; the destructor kills and collects one still outstanding.
 */
#include "support_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace testing_zox {

PtyProcess::PtyProcess(const std::vector<std::string>& argv, const std::string& cwd) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  Pid_ = forkpty(&Master_, nullptr, nullptr, &ws);
  if (Pid_ == 0) {
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    setenv("TERM", "xterm", 1);
    execv(args[0], args.data());
    // _exit, unlike exit, skips the exit handlers and stdio buffers the child copied from the test
    // program. 127 stands for a failed execv, 126 above for a failed chdir.
    _exit(127);
  }
}

PtyProcess::~PtyProcess() {
  if (Pid_ > 0 && Status_ < 0) {
    kill(Pid_, SIGKILL);
    waitpid(Pid_, nullptr, 0);
  }
  if (Master_ >= 0) close(Master_);
}

bool PtyProcess::ReadSome(int timeoutMs) {
  pollfd p{Master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char buf[4096];
  ssize_t n = read(Master_, buf, sizeof buf);
  // On Linux the master reports EIO once the other side is closed, so to the callers the program's
  // end looks like a timeout.
  if (n <= 0) return false;
  Output_.append(buf, static_cast<size_t>(n));
  return true;
}

bool PtyProcess::WaitFor(const std::string& text, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (Output_.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ReadSome(static_cast<int>(left.count()));
  }
  return true;
}

bool PtyProcess::WaitForOutput(std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (Output_.empty()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ReadSome(static_cast<int>(left.count()));
  }
  return true;
}

void PtyProcess::Drain(std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    ReadSome(static_cast<int>(left.count()));
  }
}

void PtyProcess::Send(const std::string& bytes) {
  ssize_t n = write(Master_, bytes.data(), bytes.size());
  (void)n;
}

void PtyProcess::Resize(int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(Master_, TIOCSWINSZ, &ws);
}

int PtyProcess::Wait(std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int st = 0;
    pid_t r = waitpid(Pid_, &st, WNOHANG);
    if (r == Pid_) {
      // The exit can be seen before the last output has been read; this collects the rest until 50
      // ms pass in silence or the terminal closes.
      while (ReadSome(50)) {
      }
      Status_ = st;
      if (WIFEXITED(st)) return WEXITSTATUS(st);
      if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
      return -1;
    }
    if (std::chrono::steady_clock::now() > end) {
      kill(Pid_, SIGKILL);
      waitpid(Pid_, &st, 0);
      Status_ = st;
      return -1;
    }
    // Reading while waiting keeps the child from blocking on a full terminal buffer, where it
    // would never exit.
    ReadSome(20);
  }
}

bool PtyProcess::Cooked() const {
  termios t{};
  if (tcgetattr(Master_, &t) != 0) return false;
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

}  // namespace testing_zox
