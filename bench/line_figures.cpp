// Measures the real program on a loopback telnet socket handed over in
// DOOR32.SYS: keystroke-to-echo latency at a line prompt, the output rate
// of a full screen (the title picture) against the bare socket, a room
// screen (Enter at the room's prompt) in turns with a bare responder, and
// the processor time of a session idling at a prompt.
//
//   build/bin/zoxzub-line-figures [--keys N] [--idle SECONDS] [--driver KEYWORD]
//                                 [--screens N] [--rooms N] [--console tty|none]
//
// The driver is a control-file keyword (FOSSIL, DIGI); "-" or none is the
// internal UART. ZOX_DOOR_WRAPPER starts the door under a profiler.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/options.h"
#include "bench_support.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using bench_support::CpuSeconds;

constexpr const char* kRoomPrompt = "Was willste nu? ";

struct Caller {
  int Fd = -1;
  std::string In;  // everything received
  // Reads until `text` is in what arrived after `from`; false on timeout.
  bool WaitFor(const std::string& text, size_t from = 0, int ms = 10000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (In.find(text, from) == std::string::npos) {
      const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      if (left <= 0) return false;
      pollfd p{Fd, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return false;
      char buf[65536];
      const ssize_t n = read(Fd, buf, sizeof buf);
      if (n <= 0) return false;
      In.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void Send(const std::string& s) { (void)!write(Fd, s.data(), s.size()); }
};

void TcpPair(int& doorEnd, int& callerEnd) { bench_support::TcpPair(doorEnd, callerEnd, false); }

// Reads fd until what came ends with `ending`: how the room figure reads
// the door and its bare responder alike. False when the line ends or
// stays silent for ten seconds.
bool ReadUntilEnding(int fd, std::string_view ending) {
  char buf[65536];
  std::string tail;
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    tail.append(buf + (static_cast<size_t>(n) > ending.size() ? static_cast<size_t>(n) - ending.size() : 0),
                std::min(static_cast<size_t>(n), ending.size()));
    if (tail.size() > ending.size()) tail.erase(0, tail.size() - ending.size());
    if (tail == ending) return true;
  }
}

void ReadTimeout(int fd, int seconds) {
  const timeval tv{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// The socket's own limit for an exchange: a bare responder on a connection
// of its own answers each key byte with the same number of bytes in one
// write (or with the bytes it is given).
struct BareResponder {
  explicit BareResponder(size_t replyBytes) : BareResponder(std::string(replyBytes, 'x')) {}
  explicit BareResponder(std::string reply) : Bytes(reply.size()) {
    int a;
    bench_support::TcpPair(a, Fd, true);  // without delay, as the door's socket
    Thread = std::thread([a, reply = std::move(reply)] {
      char k;
      while (read(a, &k, 1) == 1 && k != 'q') (void)!write(a, reply.data(), reply.size());
      close(a);
    });
  }
  ~BareResponder() {
    (void)!write(Fd, "q", 1);
    Thread.join();
    close(Fd);
  }
  // Sends keys key bytes at once; microseconds until every reply is in.
  double Round(int keys) {
    const auto t0 = Clock::now();
    (void)!write(Fd, std::string(static_cast<size_t>(keys), 'k').data(), static_cast<size_t>(keys));
    size_t got = 0;
    char buf[65536];
    while (got < Bytes * static_cast<size_t>(keys)) {
      const ssize_t n = read(Fd, buf, sizeof buf);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  // Sends one key byte; microseconds until the reply's end has come, read
  // as the room figure reads the door.
  double RoundUntil(std::string_view ending) {
    const auto t0 = Clock::now();
    (void)!write(Fd, "k", 1);
    ReadUntilEnding(Fd, ending);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  size_t Bytes;
  int Fd = -1;
  std::thread Thread;
};


double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

void Help() {
  std::printf(
      "usage: zoxzub-line-figures [--keys N] [--idle SECONDS] [--driver KEYWORD]\n"
      "                           [--screens N] [--rooms N] [--console tty|none]\n"
      "Plays the door on a loopback telnet socket: keystroke to echo, screens\n"
      "against a bare socket, room screens, the idle processor time.\n"
      "  --keys N          keystrokes timed to their echo (default 200)\n"
      "  --idle SECONDS    how long the session idles at a prompt (default 10)\n"
      "  --driver KEYWORD  the control file's driver line (FOSSIL, DIGI; default\n"
      "                    or -: the internal UART)\n"
      "  --screens N       full screens timed (default 20)\n"
      "  --rooms N         room screens timed (default 200)\n"
      "  --console tty     the sysop's screen on a terminal (the default)\n"
      "  --console none    as zoxzub-telnetd starts the door: standard input,\n"
      "                    output and error on /dev/null, the console offered\n"
      "                    to a viewer\n"
      "  -h, --help        this text\n"
      "ZOX_DOOR_WRAPPER starts the door under a profiler.\n");
}

int Usage(const std::string& what) { return base::UsageError("zoxzub-line-figures", what); }

}  // namespace

int main(int argc, char** argv) {
  enum { kKeys = 256, kIdle, kDriver, kScreens, kRooms, kConsole };
  static const option kOptions[] = {
      {"keys", required_argument, nullptr, kKeys},       {"idle", required_argument, nullptr, kIdle},
      {"driver", required_argument, nullptr, kDriver},   {"screens", required_argument, nullptr, kScreens},
      {"rooms", required_argument, nullptr, kRooms},     {"console", required_argument, nullptr, kConsole},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  long keys = 200, idleSeconds = 10, screens = 20, rooms = 200;
  std::string driver;
  bool headless = false;
  auto take = [&](int c, const char* value) -> std::string {
    switch (c) {
      case kKeys:
        if (!base::ParseNumber(value, 1, 100000, keys)) return "--keys takes a number from 1 to 100000";
        break;
      case kIdle:
        if (!base::ParseNumber(value, 0, 3600, idleSeconds)) return "--idle takes seconds from 0 to 3600";
        break;
      case kDriver:
        driver = std::string(value) == "-" ? "" : value;
        break;
      case kScreens:
        if (!base::ParseNumber(value, 1, 100000, screens))
          return "--screens takes a number from 1 to 100000";
        break;
      case kRooms:
        if (!base::ParseNumber(value, 1, 100000, rooms)) return "--rooms takes a number from 1 to 100000";
        break;
      case kConsole:
        if (std::string(value) != "tty" && std::string(value) != "none") return "--console takes tty or none";
        headless = std::string(value) == "none";
        break;
    }
    return "";
  };
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-line-figures", kOptions, "h", Help, take); code >= 0)
    return code;
  if (optind < argc) return Usage("no operand expected, not '" + std::string(argv[optind]) + "'");
  const fs::path dir = fs::temp_directory_path() / ("zoxzub-line-figures-" + std::to_string(getpid()));
  if (std::system((std::string(ZOX_BIN_DIR) + "/zoxzub-setup " + dir.string() + " >/dev/null").c_str()) != 0) {
    std::fprintf(stderr, "setup failed\n");
    return 1;
  }
  std::ofstream(dir / "ZOX!ZUB.CTL", std::ios::app)
      << "BBSTYPE DOOR32\r\n" << (driver.empty() ? driver : driver + "\r\n");
  fs::create_directories(dir / "node");
  std::ofstream(dir / "node" / "DOOR32.SYS") << "2\r\n3\r\n38400\r\nBench\r\n1\r\nBench Caller\r\nBench\r\n10\r\n60\r\n1\r\n1\r\n";

  int doorEnd, callerEnd;
  TcpPair(doorEnd, callerEnd);
  int master = -1;
  winsize ws{25, 80, 0, 0};
  const pid_t pid = headless ? fork() : forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (headless) {
      const int null = open("/dev/null", O_RDWR);
      for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(null, fd);
      close(null);
    }
    dup2(doorEnd, 3);
    close(doorEnd);
    close(callerEnd);  // the door must not hold the caller's end
    if (chdir(dir.c_str()) != 0) _exit(126);
    const std::string prog = (dir / "zoxzub").string(), p = "/P" + (dir / "node").string();
    // A profiler to start the door under, e.g. ZOX_DOOR_WRAPPER="valgrind --tool=callgrind".
    if (const char* wrap = std::getenv("ZOX_DOOR_WRAPPER"); wrap && *wrap) {
      const std::string cmd = std::string(wrap) + " '" + prog + "' '" + p + "'";
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    }
    execl(prog.c_str(), prog.c_str(), p.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(doorEnd);
  std::thread console([master] {  // the sysop's screen: read and dropped
    char buf[4096];
    while (master >= 0 && read(master, buf, sizeof buf) > 0) {
    }
  });

  Caller c{callerEnd, {}};
  if (!c.WaitFor("Weilchen")) {
    std::fprintf(stderr, "no title\n");
    return 1;
  }

  // A full screen: any key but L or E draws the title picture again.
  std::vector<double> screenMs;
  size_t screenBytes = 0;
  const double screenCpu0 = CpuSeconds(pid);
  for (int i = 0; i < screens; ++i) {
    const size_t from = c.In.size();
    const auto t0 = Clock::now();
    c.Send("x");
    // The picture ends with its menu; then the cursor goes home.
    if (!c.WaitFor("gehen?", from) || !c.WaitFor("\x1b[0;0f", from)) break;
    screenMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    screenBytes = c.In.size() - from;
  }
  const double screenCpuMs = screenMs.empty() ? 0 : (CpuSeconds(pid) - screenCpu0) * 1000 / screenMs.size();
  // Ten screens asked for at once: the door draws them back to back.
  constexpr int kRun = 10;
  std::vector<double> runMs;
  size_t runBytes = 0;
  for (int i = 0; i < 5 && !screenMs.empty(); ++i) {
    const size_t from = c.In.size();
    const auto t0 = Clock::now();
    c.Send(std::string(kRun, 'x'));
    size_t at = from;
    bool ok = true;
    for (int k = 0; k < kRun && ok; ++k) {
      ok = c.WaitFor("\x1b[0;0f", at);
      at = c.In.find("\x1b[0;0f", at) + 1;
    }
    if (!ok) break;
    runMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    runBytes = c.In.size() - from;
  }

  auto bare = [](size_t replyBytes, int keysAtOnce, int rounds) {
    BareResponder r(replyBytes);
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) ms.push_back(r.Round(keysAtOnce) / 1000);
    return ms;
  };
  const std::vector<double> bareMs = bare(screenBytes, 1, 20);
  const std::vector<double> bareRunMs = bare(runBytes / kRun, kRun, 5);

  // Into a line prompt: registration asks for the calling with DoorReadLn.
  c.Send("l");
  c.WaitFor("PW");
  c.Send("\r");
  c.WaitFor("Neuer User");
  c.Send("j");
  c.WaitFor("Geschlecht");
  const size_t before = c.In.size();
  c.Send("m");
  if (!c.WaitFor("Berufung", before)) {
    std::fprintf(stderr, "no line prompt\n");
    return 1;
  }
  c.WaitFor("\x01", c.In.size(), 300);  // let the prompt settle
  std::vector<double> echoUs;
  for (int i = 0; i < keys && i < 250; ++i) {
    const char k = static_cast<char>('a' + i % 26);
    const size_t from = c.In.size();
    const auto t0 = Clock::now();
    c.Send(std::string(1, k));
    if (!c.WaitFor(std::string(1, k), from, 2000)) break;
    echoUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }

  // Idle at the prompt.
  const double cpu0 = CpuSeconds(pid);
  const auto w0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const double idleCpu = CpuSeconds(pid) - cpu0;
  const double wall = std::chrono::duration<double>(Clock::now() - w0).count();

  // Into the game: the calling typed above, the town gate, Mainstreet.
  // There Enter on the empty prompt shows the room again, with its
  // picture: the room screen, Enter to the prompt's last byte.
  std::vector<double> roomUs, bareRoomUs;
  double roomCpuUs = 0;
  size_t roomBytes = 0;
  c.Send("\r");
  if (c.WaitFor("Hilfetext.") && (c.Send("REIN\r"), c.WaitFor(kRoomPrompt))) {
    c.WaitFor("\x01", c.In.size(), 300);  // let the prompt settle
    const size_t from = c.In.size();
    c.Send("\r");
    if (c.WaitFor(kRoomPrompt, from)) {
      // The screen as the door sent it; the bare responder sends the same
      // bytes, and both are read the same way, to the prompt's last byte.
      const std::string screen = c.In.substr(from);
      roomBytes = screen.size();
      auto room = [&c] {
        const auto t0 = Clock::now();
        c.Send("\r");
        if (!ReadUntilEnding(c.Fd, kRoomPrompt)) return -1.0;
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      };
      // Door and responder in turns, so both see the same machine.
      BareResponder r(screen);
      ReadTimeout(c.Fd, 10);
      ReadTimeout(r.Fd, 10);
      const double cpu0 = CpuSeconds(pid);
      for (int i = 0; i < rooms; ++i) {
        const double us = room();
        if (us < 0) break;
        roomUs.push_back(us);
        bareRoomUs.push_back(r.RoundUntil(kRoomPrompt));
      }
      if (!roomUs.empty()) roomCpuUs = (CpuSeconds(pid) - cpu0) * 1e6 / roomUs.size();
    }
  }

  // The caller hangs up: the door ends by itself.
  close(callerEnd);
  int st = 0;
  bool ended = false;
  for (int i = 0; i < 500 && !ended; ++i) {
    ended = waitpid(pid, &st, WNOHANG) == pid;
    if (!ended) usleep(10000);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
  }
  console.join();  // ends with the door's terminal
  if (master >= 0) close(master);

  const double sMed = Median(screenMs), bMed = Median(bareMs);
  const double rMed = Median(runMs), brMed = Median(bareRunMs);
  std::printf("keystroke to echo (telnet, loopback): median %.0f us, 90%% %.0f us, max %.0f us (%zu keys)\n",
              Median(echoUs), Percentile(echoUs, 0.9), Percentile(echoUs, 1.0), echoUs.size());
  std::printf("full screen (title picture, %zu bytes), key to last byte: median %.3f ms = %.0f KB/s through the door; "
              "bare socket responder %.3f ms = %.0f KB/s\n",
              screenBytes, sMed, screenBytes / 1024.0 / (sMed / 1000), bMed, screenBytes / 1024.0 / (bMed / 1000));
  std::printf("%d screens asked at once (%zu bytes): median %.3f ms = %.0f KB/s through the door; "
              "bare socket responder %.3f ms = %.0f KB/s\n",
              kRun, runBytes, rMed, runBytes / 1024.0 / (rMed / 1000), brMed, runBytes / 1024.0 / (brMed / 1000));
  std::printf("room screen (Mainstreet with its picture, %zu bytes), Enter to last byte: median %.0f us "
              "(10%% %.0f, 90%% %.0f); bare socket responder in turns %.0f us (10%% %.0f, 90%% %.0f): %.2f times\n",
              roomBytes, Median(roomUs), Percentile(roomUs, 0.1), Percentile(roomUs, 0.9), Median(bareRoomUs),
              Percentile(bareRoomUs, 0.1), Percentile(bareRoomUs, 0.9),
              Median(bareRoomUs) > 0 ? Median(roomUs) / Median(bareRoomUs) : 0.0);
  std::printf("door processor time per room screen: %.1f us\n", roomCpuUs);
  std::printf("door processor time per screen: %.3f ms\n", screenCpuMs);
  std::printf("idle at a prompt: %.2f%% of one core over %.1f s\n", 100 * idleCpu / wall, wall);
  std::printf("hang-up: %s, exit code %d\n", ended ? "the door ended" : "the door did NOT end",
              ended && WIFEXITED(st) ? WEXITSTATUS(st) : -1);
  fs::remove_all(dir);
  return 0;
}
