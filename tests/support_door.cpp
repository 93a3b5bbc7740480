/*
 * Starts the door as a child process with pipes for its input and output, after preparing a
 * directory in which it can run. A test makes the installation first, adds control lines and a
 * drop file, and then spawns the program with the path that DropFor returned. From then on the raw
 * wait status is the shared state: it stays -1 until the child has been reaped, and Ended, Wait,
 * Kill and the destructor go by it. Output collects only while Poll is called, directly or from
 * Wait.
 */
#include "support_door.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_zox {
namespace fs = std::filesystem;

DoorInstallation::DoorInstallation(const fs::path& dir) : Dir(dir) {
  // Leftovers of an earlier run go first, so the setup tool starts without them.
  fs::remove_all(Dir);
  const std::string cmd = std::string(ZOX_BIN_DIR) + "/zoxzub-setup " + Dir.string() + " >/dev/null 2>&1";
  Ok = std::system(cmd.c_str()) == 0;
}

DoorInstallation::~DoorInstallation() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which matters in a destructor.
  fs::remove_all(Dir, ec);
}

void DoorInstallation::Control(const std::vector<std::string>& lines) const {
  // Appending keeps what the setup tool wrote, and binary mode leaves the CR LF untouched.
  std::ofstream ctl(Dir / "ZOX!ZUB.CTL", std::ios::binary | std::ios::app);
  for (const std::string& l : lines) ctl << l << "\r\n";
}

std::string DoorInstallation::DropFor(const std::string& sub, const std::string& name) const {
  const fs::path d = Dir / sub;
  fs::create_directories(d);
  // The null pointer marks the tenth line, where the loop below puts the caller's name.
  const char* lines[] = {"COM1:", "38400", "8", "1", "38400", "Y", "Y", "Y", "Y", nullptr, "Berlin", "030",
                         "030", "SECRET", "100", "1", "01/01/97", "7200", "120", "NG"};
  std::string text;
  for (const char* l : lines) text += std::string(l ? l : name.c_str()) + "\r\n";
  WriteWhole(d / "DOOR.SYS", text);
  return "/P" + d.string();
}

PipeDoor::PipeDoor(const std::vector<std::string>& argv, const std::string& cwd) {
  int in[2], out[2];
  // Close-on-exec leaves the child only the copies made for descriptors 0 and 1. Otherwise it
  // would inherit the write end of its own input and never see the end after CloseInput.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  std::vector<std::string> args = argv;
  std::vector<char*> cargs;
  for (std::string& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  if (posix_spawn(&Pid_, cargs[0], &fa, nullptr, cargs.data(), environ) != 0) Pid_ = -1;
  posix_spawn_file_actions_destroy(&fa);
  // The parent must drop the child's ends, or reading Out_ would never report the end of the
  // output.
  close(in[0]);
  close(out[1]);
  In_ = in[1];
  Out_ = out[0];
  fcntl(Out_, F_SETFL, fcntl(Out_, F_GETFL) | O_NONBLOCK);
  // This holds for the whole test process: writing to a door that has ended now fails in Send
  // instead of killing the tests.
  signal(SIGPIPE, SIG_IGN);
}

PipeDoor::~PipeDoor() {
  if (Pid_ > 0 && Status_ < 0) Kill();
  if (In_ >= 0) close(In_);
  if (Out_ >= 0) close(Out_);
}

void PipeDoor::Send(const std::string& bytes) {
  if (In_ < 0) return;
  size_t off = 0;
  while (off < bytes.size()) {
    const ssize_t w = write(In_, bytes.data() + off, bytes.size() - off);
    if (w <= 0) return;  // the door has gone
    off += static_cast<size_t>(w);
  }
}

bool PipeDoor::Poll(int timeoutMs) {
  pollfd p{Out_, POLLIN, 0};
  // A timeout also returns true, since silence is not the end of the output.
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char buf[8192];
  const ssize_t n = read(Out_, buf, sizeof buf);
  if (n > 0) {
    Output_.append(buf, static_cast<size_t>(n));
    return true;
  }
  return n < 0 && errno == EAGAIN;
}

void PipeDoor::CloseInput() {
  if (In_ >= 0) close(In_);
  In_ = -1;
}

bool PipeDoor::Ended() {
  int st = 0;
  if (Status_ < 0 && Pid_ > 0 && waitpid(Pid_, &st, WNOHANG) == Pid_) Status_ = st;
  return Status_ >= 0;
}

int PipeDoor::Wait(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int st = Status_;
    if (st >= 0 || waitpid(Pid_, &st, WNOHANG) == Pid_) {
      // Output written just before the exit may still be in the pipe, so it is collected before
      // returning, up to about 64 MiB.
      while (Poll(10) && Output_.size() < (64u << 20)) {
        pollfd p{Out_, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) break;
      }
      Status_ = st;
      return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    if (std::chrono::steady_clock::now() > end) {
      Kill();
      return -1;
    }
    Poll(10);
  }
}

void PipeDoor::Kill() {
  // Once reaped, the process number may belong to another process, so no signal is sent then.
  if (Pid_ <= 0 || Status_ >= 0) return;
  kill(Pid_, SIGKILL);
  int st = 0;
  waitpid(Pid_, &st, 0);
  Status_ = st;
}

std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteWhole(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_zox
