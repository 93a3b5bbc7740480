// zoxzub-telnetd-load [--callers N] [--walk SECONDS] [--idle SECONDS] [--key-gap MS] [--no-say]
// zoxzub-telnetd-load --adventure [--callers N] [--walk SECONDS] [--idle SECONDS] [--key-gap MS]
//
// Many callers at once through the telnet front end on loopback: each one
// logs in, registers a new character, walks the town typing every key and
// waiting for its echo, says something to everybody halfway (unless
// --no-say), leaves with EXIT and hangs up. A message box that comes meanwhile
// is answered with Enter, and a command it cut short typed again. Keys
// come at a typist's pace (the interval after each echo or prompt; 0: as
// fast as the echoes come back). Prints the sessions completed, the
// errors, the echo latency under load, the doors' processor time idle and
// active, their memory, and checks that USERS.MUD holds exactly the new
// characters and that every node record is free again. Exit code 0 when
// all of it holds.
//
// With --adventure the same callers walk in and out of the well house of
// /usr/games/adventure (Debian's bsdgames: apt-get install bsdgames socat),
// one behind socat on a pseudo-terminal for each, at the same pace: the
// floor of a terminal game on this machine. Its processor time is the
// adventures', and with the socat processes that carry their lines.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/options.h"
#include "bench_support.h"
#include "load_support.h"
#include "nodes/node_record.h"
#include "players/player_record.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using load_support::kPrompt;
// Checked against Since, and during the walk against SentAt as well, so a slow but moving dialog
// is not cut off.
constexpr int kStepLimitMs = 120000;  // one expected answer, under full load

// The numeric value shows up in the error texts: "(0/3)" means lost while registering with three
// steps answered, "(2/8)" means lost on the walk.
enum class Phase { Register, Ready, Walk, Leaving, Done, Failed };

struct Caller {
  int Fd = -1;
  std::string Name;
  std::string In;
  size_t Mark = 0;
  Phase Now = Phase::Register;
  size_t Step = 0;
  Clock::time_point Since;
  // the walk
  std::string Command;     // being typed
  size_t Typed = 0;        // characters of it sent and echoed
  Clock::time_point SentAt;
  Clock::time_point NextKeyAt;  // the typist's pace
  bool AwaitEcho = false;
  bool AwaitPrompt = false;
  bool Retype = false;  // a message box cut the command short
  int Commands = 0;
  long Notices = 0;     // "... ist auch hier." seen during the walk
  size_t Counted = 0;   // what of In has been looked at for them
  // Lets each caller speak once, and holds back EXIT until he has.
  bool Said = false;
  std::string Error;
};

// Moves Mark behind the match on success. On failure Mark stays, so a text that arrived only in
// part is found once the rest has come.
bool Found(Caller& c, const std::string& text) {
  const size_t at = c.In.find(text, c.Mark);
  if (at == std::string::npos) return false;
  c.Mark = at + text.size();
  return true;
}

// The players named as coming into the caller's room, in what came since
// the last look.
void CountNotices(Caller& c) {
  constexpr std::string_view kNotice = " ist auch hier.";
  size_t at = c.Counted;
  for (; (at = c.In.find(kNotice, at)) != std::string::npos; at += kNotice.size()) ++c.Notices;
  c.Counted = c.In.size() >= kNotice.size() ? std::max(c.Counted, c.In.size() - kNotice.size() + 1) : c.Counted;
}

// A short write counts as a failure too. Only Error is set here; the main loop closes the socket
// and moves the caller to Failed on its next pass.
void Send(Caller& c, const std::string& s) {
  if (send(c.Fd, s.data(), s.size(), MSG_NOSIGNAL) != ssize_t(s.size())) c.Error = "send failed";
}

using load_support::Children;
using load_support::CpuOf;
using load_support::Percentile;
using load_support::ReadAll;

// Resident and proportional set size of a process, in KB.
void MemoryOf(pid_t pid, long& rssKb, long& pssKb) {
  // Adds to both sums without clearing them, so one pair of variables can gather all doors.
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long v;
  std::string unit;
  while (in >> key) {
    // The key must match whole, so "Pss_Anon:" does not count as "Pss:". Other lines are skipped
    // to their end.
    if (key == "Rss:" && in >> v >> unit) rssKb += v;
    else if (key == "Pss:" && in >> v >> unit) pssKb += v;
    else in.ignore(1 << 20, '\n');
  }
}

// ---- the adventures ----

constexpr const char* kAdventure = "/usr/games/adventure";

// A free loopback port for socat (taken and given back).
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// Every process below pid.
std::vector<pid_t> Descendants(pid_t pid) {
  std::vector<pid_t> all = Children(pid);
  for (size_t i = 0; i < all.size(); ++i)
    for (pid_t c : Children(all[i])) all.push_back(c);
  return all;
}

// socat listening on port, one adventure on a pseudo-terminal for each
// connection; the port once it takes callers, 0 when it does not.
int StartAdventures(pid_t& server) {
  const int port = FreePort();
  server = fork();
  if (server == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    const std::string listen = "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,fork,reuseaddr,backlog=512";
    const std::string exec = std::string("EXEC:") + kAdventure + ",pty,setsid,ctty,stderr";
    execlp("socat", "socat", listen.c_str(), exec.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 250; ++i) {
    const int probe = load_support::Connect(port);
    if (probe >= 0) {
      // An adventure that greets and ends before the callers come.
      std::string greeting;
      char buf[512];
      pollfd p{probe, POLLIN, 0};
      while (greeting.find("instructions?") == std::string::npos && poll(&p, 1, 5000) > 0) {
        const ssize_t got = recv(probe, buf, sizeof buf, 0);
        if (got <= 0) break;
        greeting.append(buf, size_t(got));
      }
      close(probe);
      for (int k = 0; k < 250 && !Descendants(server).empty(); ++k) usleep(20000);
      return port;
    }
    usleep(20000);
  }
  return 0;
}

std::vector<pid_t> Named(const std::vector<pid_t>& pids, const std::string& comm) {
  std::vector<pid_t> out;
  for (pid_t p : pids) {
    std::string name;
    std::ifstream(std::string("/proc/") + std::to_string(p) + "/comm") >> name;
    if (name == comm) out.push_back(p);
  }
  return out;
}

// What ends the adventure's answer to a command: its last line, in the
// long description (every few visits) or the short one.
bool Answered(const std::string& in, size_t from, const std::string& command) {
  const std::vector<std::string_view> ends = command == "in"
                                                 ? std::vector<std::string_view>{"bottle of water here.\r\n"}
                                                 : std::vector<std::string_view>{"end of road again.\r\n", "down a gully.\r\n"};
  return std::any_of(ends.begin(), ends.end(), [&](std::string_view e) { return in.find(e, from) != std::string::npos; });
}

void Help() {
  std::printf(
      "usage: zoxzub-telnetd-load [--callers N] [--walk SECONDS] [--idle SECONDS]\n"
      "                           [--key-gap MS] [--no-say] [--adventure]\n"
      "Plays many callers at once through the telnet front end on loopback and\n"
      "checks the data files afterwards.\n"
      "  --callers N      callers at once (1 to 255, default 255)\n"
      "  --walk SECONDS   how long they walk the town (default 30)\n"
      "  --idle SECONDS   how long they idle at the prompt first (default 5)\n"
      "  --key-gap MS     the pause after each echo or prompt (default 100; 0: as\n"
      "                   fast as the echoes come)\n"
      "  --no-say         nobody says something to everybody halfway\n"
      "  --adventure      the same walk against Debian's adventure behind socat\n"
      "  -h, --help       this text\n");
}

int Usage(const std::string& what) { return base::UsageError("zoxzub-telnetd-load", what); }

}  // namespace

int main(int argc, char** argv) {
  enum { kCallers = 256, kWalk, kIdle, kKeyGap, kNoSay, kAdventureOption };
  static const option kOptions[] = {
      {"callers", required_argument, nullptr, kCallers}, {"walk", required_argument, nullptr, kWalk},
      {"idle", required_argument, nullptr, kIdle},       {"key-gap", required_argument, nullptr, kKeyGap},
      {"no-say", no_argument, nullptr, kNoSay},          {"adventure", no_argument, nullptr, kAdventureOption},
      {"help", no_argument, nullptr, 'h'},               {nullptr, 0, nullptr, 0},
  };
  long callerCount = 255, walkSeconds = 30, idleSeconds = 5, gapMs = 100;
  bool adventure = false, noSay = false;
  auto take = [&](int c, const char* value) -> std::string {
    switch (c) {
      case kCallers:
        if (!base::ParseNumber(value, 1, 255, callerCount)) return "--callers takes a number from 1 to 255";
        break;
      case kWalk:
        if (!base::ParseNumber(value, 1, 3600, walkSeconds)) return "--walk takes seconds from 1 to 3600";
        break;
      case kIdle:
        if (!base::ParseNumber(value, 0, 3600, idleSeconds)) return "--idle takes seconds from 0 to 3600";
        break;
      case kKeyGap:
        if (!base::ParseNumber(value, 0, 60000, gapMs)) return "--key-gap takes milliseconds from 0 to 60000";
        break;
      case kNoSay:
        noSay = true;
        break;
      case kAdventureOption:
        adventure = true;
        break;
    }
    return "";
  };
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-telnetd-load", kOptions, "h", Help, take); code >= 0)
    return code;
  if (optind < argc) return Usage("no operand expected, not '" + std::string(argv[optind]) + "'");
  const int n = int(callerCount);
  const double walkS = double(walkSeconds), idleS = double(idleSeconds);
  const auto keyGap = std::chrono::milliseconds(gapMs);
  const bool say = !adventure && !noSay;
  load_support::RaiseFileLimit();
  signal(SIGPIPE, SIG_IGN);

  const fs::path dir = fs::temp_directory_path() / ("zoxzub-load-" + std::to_string(getpid()));
  pid_t server = -1;
  int port = 0;
  if (adventure) {
    if (access(kAdventure, X_OK) != 0) {
      std::fprintf(stderr, "no %s: apt-get install bsdgames socat\n", kAdventure);
      return 1;
    }
    port = StartAdventures(server);
  } else {
    if (!load_support::Install(dir, ZOX_BIN_DIR)) {
      std::fprintf(stderr, "setup failed\n");
      return 1;
    }
    port = load_support::StartFrontEnd(dir, server);
  }
  if (port <= 0) {
    std::fprintf(stderr, "the front end did not start\n");
    return 1;
  }

  // The adventure's start: no instructions, and the road's description.
  const std::vector<load_support::Step> advent = {{"instructions?", "no\r"}, {"gully.\r\n", ""}};

  std::vector<Caller> callers(static_cast<size_t>(n));
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) {
    Caller& c = callers[size_t(i)];
    c.Name = load_support::NameOf(i);
    c.Fd = load_support::Connect(port);
    if (c.Fd < 0) c.Error = "connect failed";
    c.Since = Clock::now();
  }

  std::vector<double> echoUs;
  Clock::time_point walkEnd{}, walkStart{};
  std::vector<pid_t> walkDoors;
  double cpuWalk0 = 0, cpuWalk1 = -1, walkWall = 0, cpuIdle = 0, idleWall = 0, serverCpuIdle = 0;
  double cpuGames0 = 0, cpuGames1 = 0;  // the adventures alone
  std::vector<pid_t> walkGames;
  long rssKb = 0, pssKb = 0;
  size_t doorsMeasured = 0;
  bool walking = false;

  auto phaseCount = [&](Phase p) {
    return size_t(std::count_if(callers.begin(), callers.end(), [p](const Caller& c) { return c.Now == p; }));
  };
  auto nextCommand = [&](Caller& c) {
    const bool sayNow = say && !c.Said && Clock::now() >= walkStart + (walkEnd - walkStart) / 2;
    if (adventure)
      c.Command = c.Commands % 2 == 0 ? "in" : "out";
    else
      c.Command = sayNow ? "SAY hallo von " + c.Name : "GO 1";
    c.Said = c.Said || sayNow || !say;
    c.Retype = false;
    c.Typed = 0;
    c.AwaitEcho = false;
    c.AwaitPrompt = false;
  };

  for (;;) {
    // Everybody registered and at the prompt: the idle figures, then the walk.
    if (!walking && phaseCount(Phase::Register) == 0) {
      const std::vector<pid_t> doors = adventure ? Descendants(server) : Children(server);
      doorsMeasured = doors.size();
      for (pid_t p : doors) MemoryOf(p, rssKb, pssKb);
      const double c0 = CpuOf(doors), s0 = bench_support::CpuSeconds(server);
      const auto t0 = Clock::now();
      usleep(useconds_t(idleS * 1e6));
      idleWall = std::chrono::duration<double>(Clock::now() - t0).count();
      cpuIdle = CpuOf(doors) - c0;
      serverCpuIdle = bench_support::CpuSeconds(server) - s0;
      walking = true;
      walkStart = Clock::now();
      walkEnd = walkStart + std::chrono::milliseconds(long(walkS * 1000));
      walkDoors = doors;
      cpuWalk0 = CpuOf(doors);
      walkGames = Named(doors, "adventure");
      cpuGames0 = CpuOf(walkGames);
      for (Caller& c : callers)
        if (c.Now == Phase::Ready) {
          c.Now = Phase::Walk;
          nextCommand(c);
        }
    }
    std::vector<pollfd> fds;
    std::vector<Caller*> who;
    for (Caller& c : callers) {
      if (c.Now == Phase::Done || c.Now == Phase::Failed) continue;
      if (!c.Error.empty()) {
        c.Now = Phase::Failed;
        close(c.Fd);
        continue;
      }
      fds.push_back(pollfd{c.Fd, POLLIN, 0});
      who.push_back(&c);
    }
    if (fds.empty()) break;
    // The doors' processor time over the walk, taken while they all run.
    if (walking && cpuWalk1 < 0 && Clock::now() >= walkEnd) {
      cpuWalk1 = CpuOf(walkDoors);
      cpuGames1 = CpuOf(walkGames);
      walkWall = std::chrono::duration<double>(Clock::now() - walkStart).count();
    }
    // Start typing where nothing is awaited.
    for (Caller* c : who) {
      if (c->Now != Phase::Walk || c->AwaitEcho || c->AwaitPrompt || Clock::now() < c->NextKeyAt) continue;
      if (Clock::now() >= walkEnd && c->Said && c->Typed == 0) {
        c->Now = Phase::Leaving;
        c->Mark = c->In.size();
        c->Since = Clock::now();
        if (adventure) {
          close(c->Fd);  // the adventure ends with its line
          c->Now = Phase::Done;
        } else {
          Send(*c, "EXIT\r");
        }
        continue;
      }
      c->Mark = c->In.size();  // only what comes now answers it
      if (c->Typed < c->Command.size()) {
        c->SentAt = Clock::now();
        Send(*c, c->Command.substr(c->Typed, 1));
        c->AwaitEcho = true;
      } else {
        Send(*c, "\r");
        c->AwaitPrompt = true;
        c->Since = Clock::now();
      }
    }
    // Asleep until an answer comes or the next typist's key is due.
    auto wake = Clock::now() + std::chrono::milliseconds(100);
    for (Caller* c : who)
      if (c->Now == Phase::Walk && !c->AwaitEcho && !c->AwaitPrompt) wake = std::min(wake, c->NextKeyAt);
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
    poll(fds.data(), fds.size(), int(std::clamp<long long>(waitMs, 0, 100)));
    const auto now = Clock::now();
    for (size_t i = 0; i < fds.size(); ++i) {
      Caller& c = *who[i];
      const bool heard = fds[i].revents & (POLLIN | POLLHUP | POLLERR);
      if (heard) {
        char buf[16384];
        const ssize_t got = recv(c.Fd, buf, sizeof buf, 0);
        if (got > 0) {
          c.In.append(buf, size_t(got));
          if (c.Now == Phase::Walk) CountNotices(c);
        } else if (c.Now == Phase::Leaving && c.In.find("Thanx for Playing", c.Mark) != std::string::npos) {
          c.Now = Phase::Done;  // the door said goodbye and hung up; so does he
          close(c.Fd);
          continue;
        } else {
          c.Error = "connection lost (" + std::to_string(int(c.Now)) + "/" + std::to_string(c.Step) + ")";
          continue;
        }
      }
      switch (heard ? c.Now : Phase::Done) {
        case Phase::Register: {
          const auto steps = adventure ? advent : load_support::Registration(c.Name);
          while (c.Step < steps.size() && Found(c, steps[c.Step].Expect)) {
            if (!steps[c.Step].Send.empty()) Send(c, steps[c.Step].Send);
            ++c.Step;
            c.Since = now;
          }
          if (c.Step == steps.size()) c.Now = walking ? Phase::Walk : Phase::Ready;
          if (c.Now == Phase::Walk) nextCommand(c);
          break;
        }
        case Phase::Walk:
          // A message box waits for Enter before the room goes on; a
          // command it cut short is typed again.
          if (!adventure && c.In.find(load_support::kBox, c.Mark) != std::string::npos) {
            c.Mark = c.In.size();
            Send(c, "\r");
            if (c.Typed < c.Command.size() || !c.AwaitPrompt) c.Retype = true;
            c.AwaitEcho = false;
            c.AwaitPrompt = true;
            break;
          }
          if (c.AwaitEcho && Found(c, c.Command.substr(c.Typed, 1))) {
            echoUs.push_back(std::chrono::duration<double, std::micro>(now - c.SentAt).count());
            c.AwaitEcho = false;
            ++c.Typed;
            c.NextKeyAt = now + keyGap;
          } else if (c.AwaitPrompt) {
            if (adventure ? Answered(c.In, c.Mark, c.Command) : c.In.find(kPrompt, c.Mark) != std::string::npos) {
              c.Mark = c.In.size();
              if (c.Retype) {
                c.Retype = false;
                c.Typed = 0;
                c.AwaitPrompt = false;
              } else {
                ++c.Commands;
                nextCommand(c);
              }
              c.NextKeyAt = now + keyGap;
            }
          }
          break;
        case Phase::Leaving:
        case Phase::Ready:
        default:
          break;
      }
      if (c.Mark > 65536) {  // what was read through goes
        c.In.erase(0, c.Mark);
        c.Counted = c.Counted > c.Mark ? c.Counted - c.Mark : 0;
        c.Mark = 0;
      }
      const bool waiting = c.Now == Phase::Register || c.Now == Phase::Leaving ||
                           (c.Now == Phase::Walk && (c.AwaitEcho || c.AwaitPrompt));
      if (waiting && now - c.Since > std::chrono::milliseconds(kStepLimitMs) &&
          (c.Now != Phase::Walk || now - c.SentAt > std::chrono::milliseconds(kStepLimitMs)))
        c.Error = "no answer (" + std::to_string(int(c.Now)) + "/" + std::to_string(c.Step) + ")";
    }
  }
  // Doors end by themselves after the farewell; the front end then notes it.
  std::vector<pid_t> left;
  for (int i = 0; i < 600; ++i) {
    left = adventure ? Descendants(server) : Children(server);
    if (left.empty()) break;
    usleep(100000);
  }
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  if (adventure) {
    const size_t done = phaseCount(Phase::Done), failed = phaseCount(Phase::Failed);
    long commands = 0;
    for (const Caller& c : callers) commands += c.Commands;
    std::printf("adventures: %d, walk %.0f s, idle %.0f s, a key every %lld ms, whole run %.1f s\n", n, walkS, idleS,
                static_cast<long long>(keyGap.count()), total);
    std::printf("sessions completed: %zu, errors: %zu\n", done, failed);
    for (const Caller& c : callers)
      if (!c.Error.empty()) std::printf("  %s: %s\n", c.Name.c_str(), c.Error.c_str());
    std::printf("commands walked: %ld; keys echoed: %zu\n", commands, echoUs.size());
    std::printf("echo latency under load: median %.0f us, p99 %.0f us, max %.0f us\n", Percentile(echoUs, 0.5),
                Percentile(echoUs, 0.99), Percentile(echoUs, 1.0));
    if (doorsMeasured > 0)
      std::printf("idle: %.4f%% of one core per session (adventure and socat, %zu processes)\n",
                  100 * cpuIdle / idleWall / double(n), doorsMeasured);
    if (walkWall > 0)
      std::printf("walking: %.3f%% of one core per active session, %.3f%% with socat (%zu adventures, %zu processes "
                  "over %.1f s)\n",
                  100 * (cpuGames1 - cpuGames0) / walkWall / double(n), 100 * (cpuWalk1 - cpuWalk0) / walkWall / double(n),
                  walkGames.size(), walkDoors.size(), walkWall);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return failed == 0 && done == size_t(n) ? 0 : 1;
  }
  const std::string log = ReadAll(dir / "telnetd.log");
  size_t ended = 0;
  for (size_t at = log.find("ended on node"); at != std::string::npos; at = log.find("ended on node", at + 1)) ++ended;

  // The data files afterwards.
  const std::string users = ReadAll(dir / "USERS.MUD");
  std::set<std::string> names, want;
  for (const Caller& c : callers) {
    std::string u = c.Name;  // the door's player name: the typed name upper-cased
    for (char& k : u) k = char(std::toupper(static_cast<unsigned char>(k)));
    want.insert(u);
  }
  for (size_t at = 0; at + players::kRecordSize <= users.size(); at += players::kRecordSize)
    names.insert(players::DecodeRecord(reinterpret_cast<const uint8_t*>(users.data() + at)).Name);
  const bool usersOk = users.size() == size_t(n) * players::kRecordSize && names == want;
  const std::string nodeBytes = ReadAll(dir / "NODEINFO.MUD");
  size_t inUse = 0, records = 0;
  for (size_t at = 0; at + nodes::kNodeRecordSize <= nodeBytes.size(); at += nodes::kNodeRecordSize, ++records)
    if (nodes::InUse(nodes::DecodeNode(reinterpret_cast<const uint8_t*>(nodeBytes.data() + at)))) ++inUse;

  size_t done = phaseCount(Phase::Done), failed = phaseCount(Phase::Failed);
  long commands = 0, notices = 0;
  for (const Caller& c : callers) {
    commands += c.Commands;
    notices += c.Notices;
  }
  std::printf("callers: %d, walk %.0f s, idle %.0f s, a key every %lld ms, whole run %.1f s\n", n, walkS, idleS,
              static_cast<long long>(keyGap.count()), total);
  std::printf("sessions completed: %zu, errors: %zu, doors ended (front end's log): %zu\n", done, failed, ended);
  for (const Caller& c : callers)
    if (!c.Error.empty()) {
      std::printf("  %s: %s\n", c.Name.c_str(), c.Error.c_str());
      // The last screens he saw, for a look.
      std::ofstream(dir / (c.Name + ".seen"), std::ios::binary)
          << c.In.substr(c.In.size() > 4000 ? c.In.size() - 4000 : 0);
    }
  std::printf("commands walked: %ld; keys echoed: %zu; players named as coming in: %ld\n", commands,
              echoUs.size(), notices);
  std::printf("echo latency under load: median %.0f us, p99 %.0f us, max %.0f us\n", Percentile(echoUs, 0.5),
              Percentile(echoUs, 0.99), Percentile(echoUs, 1.0));
  if (doorsMeasured > 0) {
    std::printf("idle at the prompt: %.4f%% of one core per session (%zu doors over %.1f s); front end %.4f%%\n",
                100 * cpuIdle / idleWall / double(doorsMeasured), doorsMeasured, idleWall,
                100 * serverCpuIdle / idleWall);
    std::printf("memory per session: %.0f KB resident, %.0f KB proportional (shared pages split)\n",
                double(rssKb) / double(doorsMeasured), double(pssKb) / double(doorsMeasured));
  }
  if (walkWall > 0 && !walkDoors.empty())
    std::printf("walking: %.3f%% of one core per active session (%zu doors over %.1f s)\n",
                100 * (cpuWalk1 - cpuWalk0) / walkWall / double(walkDoors.size()), walkDoors.size(), walkWall);
  std::printf("USERS.MUD: %zu bytes, %zu records, %s\n", users.size(), users.size() / players::kRecordSize,
              usersOk ? "exactly the new characters" : "NOT the expected records");
  std::printf("NODEINFO.MUD: %zu records, %zu in use afterwards\n", records, inUse);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  const bool ok = failed == 0 && done == size_t(n) && usersOk && inUse == 0;
  if (ok) fs::remove_all(dir);
  else std::printf("left for a look: %s\n", dir.c_str());
  return ok ? 0 : 1;
}
