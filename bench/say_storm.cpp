// zoxzub-say-storm [--callers N] [--rounds N] [CONTROL-LINE...]
//
// SAY at a full board, through the telnet front end on loopback. The
// callers register a new character each and stand at the prompt of the
// town's first street. Then:
//   alone: one caller at a time says something while the others wait at
//          their prompts (asleep: a second after the last answer), `rounds`
//          times;
//   storm: K callers (1, 16, 64, 255, as many as there are) end their SAY
//          lines at the same moment.
// Each figure is the time from the Enter that ends a SAY line to the
// door's answer: its room screen again, with the message box (every door
// in the game gets the message, the sender's too) or the prompt. Every
// message box, on any caller's screen, is answered with Enter, as a player
// at his keyboard does. Prints the median and the 90th percentile. The
// lines given after the options are added to the control file (NOTIFY
// OFF, say).
#include <signal.h>
#include <sys/epoll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/options.h"
#include "load_support.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using load_support::kBox;
using load_support::kPrompt;

struct Caller {
  int Fd = -1;
  std::string Name;
  std::string In;
  size_t Mark = 0;  // what is read through
  size_t Step = 0;  // of the registration
  bool Ready = false;
  bool Timing = false;
  size_t TimedFrom = 0;  // where the answer to the timed line begins
  Clock::time_point EnterAt;
  double AnswerUs = -1;
  Clock::time_point LastHeard;
};

void Send(Caller& c, const std::string& s) {
  if (send(c.Fd, s.data(), s.size(), MSG_NOSIGNAL) != ssize_t(s.size())) std::fprintf(stderr, "send failed\n");
}

// Every caller's line in one epoll set, so that waiting for one answer
// costs the same with 255 callers as with one (a poll of all of them would
// put the tool's own cost into the figures).
int gWaitSet = -1;

void Watch(std::vector<Caller>& callers) {
  gWaitSet = epoll_create1(EPOLL_CLOEXEC);
  for (size_t i = 0; i < callers.size(); ++i) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = i;
    epoll_ctl(gWaitSet, EPOLL_CTL_ADD, callers[i].Fd, &ev);
  }
}

// Reads what came, answers message boxes and notes the answer to a timed
// line. Waits at most ms.
void Pump(std::vector<Caller>& callers, int ms) {
  epoll_event ready[256];
  const int n = epoll_wait(gWaitSet, ready, 256, ms);
  if (n <= 0) return;
  const auto now = Clock::now();
  for (int r = 0; r < n; ++r) {
    Caller& c = callers[ready[r].data.u64];
    char buf[16384];
    const ssize_t got = recv(c.Fd, buf, sizeof buf, MSG_DONTWAIT);
    if (got <= 0) continue;
    c.In.append(buf, size_t(got));
    c.LastHeard = now;
    if (!c.Ready) {
      const auto steps = load_support::Registration(c.Name);
      for (size_t at; c.Step < steps.size() && (at = c.In.find(steps[c.Step].Expect, c.Mark)) != std::string::npos;) {
        c.Mark = at + std::string(steps[c.Step].Expect).size();
        if (!steps[c.Step].Send.empty()) Send(c, steps[c.Step].Send);
        ++c.Step;
      }
      c.Ready = c.Step == steps.size();
      continue;
    }
    if (c.Timing && (c.In.find(kBox, c.TimedFrom) != std::string::npos ||
                     c.In.find(kPrompt, c.TimedFrom) != std::string::npos)) {
      c.AnswerUs = std::chrono::duration<double, std::micro>(now - c.EnterAt).count();
      c.Timing = false;
    }
    for (size_t at; (at = c.In.find(kBox, c.Mark)) != std::string::npos;) {
      Send(c, "\r");
      c.Mark = at + std::string_view(kBox).size();
    }
    // A box's first letters may have come alone.
    if (c.In.size() > c.Mark + 16) c.Mark = c.In.size() - 16;
    if (!c.Timing && c.Mark > 65536) {
      c.In.erase(0, c.Mark);
      c.Mark = 0;
    }
  }
}

// Until nothing has come for quietMs on any line.
void Settle(std::vector<Caller>& callers, int quietMs) {
  for (;;) {
    Pump(callers, quietMs);
    const auto now = Clock::now();
    bool quiet = true;
    for (const Caller& c : callers) quiet = quiet && now - c.LastHeard >= std::chrono::milliseconds(quietMs);
    if (quiet) return;
  }
}

// The callers in `who` end their SAY lines at once, once nothing has come
// on any line for quietMs; their answers in us.
std::vector<double> SayAtOnce(std::vector<Caller>& callers, const std::vector<size_t>& who, int round,
                              int quietMs = 300) {
  for (size_t i : who) Send(callers[i], "SAY hallo " + std::to_string(round) + " von " + callers[i].Name);
  Settle(callers, quietMs);  // the echoes are in
  for (size_t i : who) {
    Caller& c = callers[i];
    c.TimedFrom = c.In.size();
    c.Timing = true;
    c.AnswerUs = -1;
    c.EnterAt = Clock::now();
    Send(c, "\r");
  }
  const auto limit = Clock::now() + std::chrono::seconds(60);
  for (;;) {
    bool all = true;
    for (size_t i : who) all = all && !callers[i].Timing;
    if (all || Clock::now() > limit) break;
    Pump(callers, 50);
  }
  Settle(callers, 300);
  std::vector<double> us;
  for (size_t i : who) us.push_back(callers[i].AnswerUs);
  return us;
}

void Report(const char* what, int k, const std::vector<double>& us, double cpuMsPerRound) {
  int lost = 0;
  std::vector<double> ok;
  for (double u : us) u < 0 ? ++lost : (ok.push_back(u), 0);
  std::printf("%-6s K=%3d: median %8.2f ms, p90 %8.2f ms, max %8.2f ms; the doors' processor time %7.1f ms a round%s\n",
              what, k, load_support::Percentile(ok, 0.5) / 1000, load_support::Percentile(ok, 0.9) / 1000,
              load_support::Percentile(ok, 1.0) / 1000, cpuMsPerRound, lost ? " (some never answered)" : "");
}
void Help() {
  std::printf(
      "usage: zoxzub-say-storm [--callers N] [--rounds N] [CONTROL-LINE...]\n"
      "Times SAY at a full board through the telnet front end on loopback: one\n"
      "caller at a time, then many at the same moment. Each CONTROL-LINE is added\n"
      "to the control file (\"NOTIFY OFF\", say).\n"
      "  --callers N  callers at once (1 to 255, default 255)\n"
      "  --rounds N   SAYs of one caller alone (default 20)\n"
      "  -h, --help   this text\n");
}
}  // namespace

int main(int argc, char** argv) {
  enum { kCallers = 256, kRounds };
  static const option kOptions[] = {
      {"callers", required_argument, nullptr, kCallers},
      {"rounds", required_argument, nullptr, kRounds},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  long callerCount = 255, roundCount = 20;
  auto take = [&](int c, const char* value) -> std::string {
    if (c == kCallers && !base::ParseNumber(value, 1, 255, callerCount))
      return "--callers takes a number from 1 to 255";
    if (c == kRounds && !base::ParseNumber(value, 1, 100000, roundCount))
      return "--rounds takes a number from 1 to 100000";
    return "";
  };
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-say-storm", kOptions, "h", Help, take); code >= 0)
    return code;
  const int n = int(callerCount), rounds = int(roundCount);
  load_support::RaiseFileLimit();
  signal(SIGPIPE, SIG_IGN);
  const fs::path dir = fs::temp_directory_path() / ("zoxzub-storm-" + std::to_string(getpid()));
  const std::vector<std::string> control(argv + optind, argv + argc);
  if (!load_support::Install(dir, ZOX_BIN_DIR, control)) {
    std::fprintf(stderr, "setup failed\n");
    return 1;
  }
  pid_t server = -1;
  const int port = load_support::StartFrontEnd(dir, server);
  if (port <= 0) {
    std::fprintf(stderr, "the front end did not start\n");
    return 1;
  }
  std::vector<Caller> callers(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    callers[size_t(i)].Name = load_support::NameOf(i);
    callers[size_t(i)].Fd = load_support::Connect(port);
  }
  Watch(callers);
  const auto limit = Clock::now() + std::chrono::seconds(300);
  for (;;) {
    bool all = true;
    for (const Caller& c : callers) all = all && c.Ready;
    if (all) break;
    if (Clock::now() > limit) {
      std::fprintf(stderr, "the callers did not all reach the game\n");
      return 1;
    }
    Pump(callers, 50);
  }
  Settle(callers, 500);
  std::printf("%d callers in the game\n", n);

  const std::vector<pid_t> doors = load_support::Children(server);
  std::vector<double> alone;
  double cpu0 = load_support::CpuOf(doors);
  for (int r = 0; r < rounds; ++r) {
    // The others asleep: a second after the last box, past their bells' rest.
    const std::vector<double> one = SayAtOnce(callers, {size_t(r % n)}, r, 1000);
    alone.insert(alone.end(), one.begin(), one.end());
  }
  Report("alone", 1, alone, 1000 * (load_support::CpuOf(doors) - cpu0) / rounds);
  for (int k : {1, 16, 64, 255}) {
    if (k > n) break;
    std::vector<size_t> who;
    for (int i = 0; i < k; ++i) who.push_back(size_t(i));
    std::vector<double> all;
    const int times = k == 1 ? rounds : 3;
    cpu0 = load_support::CpuOf(doors);
    for (int r = 0; r < times; ++r) {
      const std::vector<double> got = SayAtOnce(callers, who, r);
      all.insert(all.end(), got.begin(), got.end());
    }
    Report("storm", k, all, 1000 * (load_support::CpuOf(doors) - cpu0) / times);
  }
  for (Caller& c : callers) close(c.Fd);  // hang-ups: the doors end
  for (int i = 0; i < 300 && !load_support::Children(server).empty(); ++i) usleep(100000);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  fs::remove_all(dir);
  return 0;
}
