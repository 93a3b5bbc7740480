#include "platform/shell.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/tty.h"

extern char** environ;

namespace platform {

std::string ShellProgram() {
  std::string p = GetEnv("COMSPEC");
  if (!p.empty()) return p;
  p = GetEnv("SHELL");
  if (!p.empty()) return p;
  // The login shell from the user file itself: the name service switch
  // would load shared libraries into a statically linked program.
  if (FILE* users = std::fopen("/etc/passwd", "re")) {
    std::string shell;
    while (const passwd* pw = fgetpwent(users)) {
      if (pw->pw_uid != getuid()) continue;
      if (pw->pw_shell) shell = pw->pw_shell;
      break;
    }
    std::fclose(users);
    if (!shell.empty()) return shell;
  }
  return "/bin/sh";
}

namespace {
// The terminal the sysop sits at: the keyboard's, when it is one in raw mode.
int RawTerminal() {
  auto* tty = dynamic_cast<TtyKeyboard*>(ThePc().Keys);
  if (!tty || !tty->Raw()) return -1;
  return tty->PollFd();
}

// Ignores the terminal's interrupt keys while the child has the terminal,
// as a shell does for the programs it runs.
struct IgnoreInterrupts {
  IgnoreInterrupts() {
    struct sigaction ign {};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGINT, &ign, &OldInt);
    sigaction(SIGQUIT, &ign, &OldQuit);
  }
  ~IgnoreInterrupts() {
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGQUIT, &OldQuit, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;
  struct sigaction OldInt {}, OldQuit {};
};

bool Spawn(const std::string& program, int terminal) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (terminal >= 0) {
    for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_adddup2(&fa, terminal, fd);
  } else {
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, 2, 1);  // stdout may be the caller's line
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD})
    sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, program.c_str(), &fa, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}
}  // namespace

bool RunShell(const std::string& program) {
  if (program.empty()) return false;
  Pc& pc = ThePc();
  pc.Screen->Present();
  if (pc.Wire) pc.Wire->Flush();
  const int terminal = RawTerminal();
  if (terminal >= 0) TtyRestore();  // normal mode, the screen to be drawn anew
  bool started;
  {
    IgnoreInterrupts quiet;
    started = Spawn(program, terminal);
  }
  if (terminal >= 0) TtyReenterRaw(terminal);
  pc.Screen->Present();
  return started;
}

}  // namespace platform
