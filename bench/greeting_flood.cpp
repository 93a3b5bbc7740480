// zoxzub-greeting-flood [--connections N] [--samples N]
//
// A stranger's siege of the front end on loopback: `connections` (default
// 500) connections from one address (127.0.0.2) to the telnet port, half
// of them silent, half trickling (a NUL and a telnet NOP every second),
// and as many to the web page's port (silent, or a request head a byte a
// second). Meanwhile callers from another address (127.0.0.3) come one
// after the other, `samples` (default 10) over telnet and as many over the
// WebSocket, each timed from his connect to the greeting and to the door's
// title; the same callers are timed first without the siege. Prints the
// connections the front end holds, the times, and the processor time of
// the front end and its web listener during the siege.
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
#include <string>
#include <vector>

#include "base/options.h"
#include "bench_support.h"
#include "load_support.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kAskName = "Bittae gib deinen Namen ein:";
constexpr const char* kTitle = "Weilchen!";
constexpr int kStepMs = 20000;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

int ConnectFrom(int port, const char* from) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in me{}, to{};
  me.sin_family = to.sin_family = AF_INET;
  inet_pton(AF_INET, from, &me.sin_addr);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(uint16_t(port));
  if (bind(fd, reinterpret_cast<sockaddr*>(&me), sizeof me) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return -1;
  }
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// Reads until `text` has come (after `from` in `seen`); false at the end of
// the connection or the limit.
bool ReadUntil(int fd, std::string& seen, const std::string& text, int limitMs = kStepMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  while (seen.find(text) == std::string::npos) {
    const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) return false;
    char buf[8192];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    seen.append(buf, size_t(n));
    // A telnet client's answers: its terminal's type, no CHARSET.
    for (size_t at; (at = seen.find("\xff\xfd\x18")) != std::string::npos;) {
      const std::string will = "\xff\xfb\x18\xff\xfa\x18" + std::string(1, '\0') + "XTERM-256COLOR\xff\xf0";
      (void)!send(fd, will.data(), will.size(), MSG_NOSIGNAL);
      seen[at + 1] = '.';
    }
    for (size_t at; (at = seen.find("\xff\xfb\x2a")) != std::string::npos;) {
      (void)!send(fd, "\xff\xfe\x2a", 3, MSG_NOSIGNAL);
      seen[at + 1] = '.';
    }
  }
  return true;
}

// A WebSocket frame from the client, masked.
std::string Frame(const std::string& payload) {
  std::string f{char(0x82), char(0x80 | payload.size()), 1, 2, 3, 4};
  for (size_t i = 0; i < payload.size(); ++i) f.push_back(char(payload[i] ^ (1 + i % 4)));
  return f;
}

struct Times {
  std::vector<double> Greeting, Title;
  int Failed = 0;
};

// One caller from 127.0.0.3 to the door's title, then he hangs up.
void Call(int port, bool web, Times& t, int i) {
  const auto t0 = Clock::now();
  const int fd = ConnectFrom(port, "127.0.0.3");
  if (fd < 0) {
    ++t.Failed;
    return;
  }
  std::string seen;
  if (web) {
    const std::string req =
        "GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Protocol: "
        "zoxzub\r\n\r\n";
    (void)!send(fd, req.data(), req.size(), MSG_NOSIGNAL);
  }
  bool ok = ReadUntil(fd, seen, kAskName);
  if (ok) t.Greeting.push_back(MsSince(t0));
  const std::string name = "Probe Anrufer" + std::string(1, char('A' + i % 26)) + "\r";
  if (ok) {
    const std::string typed = web ? Frame(name) : name;
    (void)!send(fd, typed.data(), typed.size(), MSG_NOSIGNAL);
    ok = ReadUntil(fd, seen, kTitle);
  }
  if (ok)
    t.Title.push_back(MsSince(t0));
  else
    ++t.Failed;
  close(fd);
}

// The connections the server has not closed.
size_t StillOpen(std::vector<int>& fds) {
  size_t open = 0;
  for (int& fd : fds) {
    if (fd < 0) continue;
    pollfd p{fd, POLLIN, 0};
    char buf[4096];
    bool closed = false;
    while (poll(&p, 1, 0) == 1) {
      const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) continue;
      closed = n == 0 || errno != EAGAIN;
      break;
    }
    if (closed) {
      close(fd);
      fd = -1;
    } else {
      ++open;
    }
  }
  return open;
}

std::string Figures(std::vector<double> v) {
  if (v.empty()) return "-";
  std::sort(v.begin(), v.end());
  char buf[80];
  std::snprintf(buf, sizeof buf, "median %.1f ms, slowest %.1f ms", v[v.size() / 2], v.back());
  return buf;
}

std::vector<pid_t> Children(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> out;
  pid_t p;
  while (in >> p) out.push_back(p);
  return out;
}

// The web listener: the child of the front end that is no door.
pid_t WebListener(pid_t server) {
  for (pid_t p : Children(server)) {
    std::ifstream comm("/proc/" + std::to_string(p) + "/comm");
    std::string name;
    comm >> name;
    if (name == "zoxzub-telnetd") return p;
  }
  return -1;
}
void Help() {
  std::printf(
      "usage: zoxzub-greeting-flood [--connections N] [--samples N]\n"
      "A stranger's siege of the front end on loopback, and the time callers from\n"
      "another address take to the greeting and to the title meanwhile.\n"
      "  --connections N  connections of the siege to each port (default 500)\n"
      "  --samples N      callers timed over telnet, and over the web (1 to 60,\n"
      "                   default 10)\n"
      "  -h, --help       this text\n");
}
}  // namespace

int main(int argc, char** argv) {
  enum { kConnections = 256, kSamples };
  static const option kOptions[] = {
      {"connections", required_argument, nullptr, kConnections},
      {"samples", required_argument, nullptr, kSamples},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  long connections = 500, sampleCount = 10;
  auto take = [&](int c, const char* value) -> std::string {
    if (c == kConnections && !base::ParseNumber(value, 1, 100000, connections))
      return "--connections takes a number from 1 to 100000";
    if (c == kSamples && !base::ParseNumber(value, 1, 60, sampleCount)) return "--samples takes a number from 1 to 60";
    return "";
  };
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-greeting-flood", kOptions, "h", Help, take); code >= 0)
    return code;
  if (optind < argc)
    return base::UsageError("zoxzub-greeting-flood", "no operand expected, not '" + std::string(argv[optind]) + "'");
  const int n = int(connections), samples = int(sampleCount);
  rlimit rl{};
  getrlimit(RLIMIT_NOFILE, &rl);
  rl.rlim_cur = rl.rlim_max;
  setrlimit(RLIMIT_NOFILE, &rl);
  signal(SIGPIPE, SIG_IGN);

  const fs::path dir = fs::temp_directory_path() / ("zoxzub-flood-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string setup = std::string(ZOX_BIN_DIR) + "/zoxzub-setup --nodes 64 " + dir.string() + " >/dev/null";
  if (std::system(setup.c_str()) != 0) {
    std::fprintf(stderr, "setup failed\n");
    return 1;
  }
  const bool withWeb = fs::exists(dir / "WEB" / "index.html");
  std::vector<std::string> options = {"--listen", "127.0.0.1:0"};
  if (withWeb) options.insert(options.end(), {"--web", "127.0.0.1:0"});
  pid_t server = -1;
  const std::string lines = load_support::LaunchFrontEnd(dir, server, options, withWeb ? 2 : 1);
  const int port = load_support::PortAfter(lines, "listening on");
  const int webPort = withWeb ? load_support::PortAfter(lines, "web page on") : 0;
  if (port <= 0 || (withWeb && webPort <= 0)) {
    std::fprintf(stderr, "the front end did not start: %s\n", lines.c_str());
    kill(server, SIGKILL);
    return 1;
  }

  int sample = 0;
  auto calls = [&](int to, bool web) {
    Times t;
    for (int i = 0; i < samples; ++i) {
      Call(to, web, t, sample++);
      usleep(100 * 1000);  // his door ends before the next comes
    }
    return t;
  };
  const Times quietTelnet = calls(port, false);
  const Times quietWeb = withWeb ? calls(webPort, true) : Times{};

  // The siege.
  const double cpu0 = bench_support::CpuSeconds(server), web0 = withWeb ? bench_support::CpuSeconds(WebListener(server)) : 0;
  std::vector<int> telnet, web;
  int failedConnects = 0;
  for (int i = 0; i < n; ++i) {
    const int fd = ConnectFrom(port, "127.0.0.2");
    if (fd < 0) ++failedConnects;
    telnet.push_back(fd);
    if (!withWeb) continue;
    const int w = ConnectFrom(webPort, "127.0.0.2");
    if (w < 0) ++failedConnects;
    web.push_back(w);
  }
  const std::string head = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: trickle\r\n";
  size_t headAt = 0;
  auto trickle = [&] {
    for (size_t i = 0; i < telnet.size(); i += 2)
      if (telnet[i] >= 0) (void)!send(telnet[i], "\0\xff\xf1", 3, MSG_NOSIGNAL);
    for (size_t i = 0; i < web.size(); i += 2)
      if (web[i] >= 0) (void)!send(web[i], head.data() + headAt % head.size(), 1, MSG_NOSIGNAL);
    ++headAt;
  };
  trickle();
  usleep(500 * 1000);
  const size_t telnetHeld = StillOpen(telnet), webHeld = StillOpen(web);
  Times siegeTelnet, siegeWeb;
  for (int i = 0; i < samples; ++i) {
    trickle();
    Times& t = siegeTelnet;
    Call(port, false, t, sample++);
    if (withWeb) Call(webPort, true, siegeWeb, sample++);
    usleep(100 * 1000);
  }
  // The web's idle limit (5 s) passes for the browsers that never ask.
  for (int s = 0; s < 6; ++s) {
    trickle();
    sleep(1);
  }
  const size_t telnetHeldLater = StillOpen(telnet), webHeldLater = StillOpen(web);
  const double cpu1 = bench_support::CpuSeconds(server), web1 = withWeb ? bench_support::CpuSeconds(WebListener(server)) : 0;

  std::printf("siege from 127.0.0.2:           %d telnet%s connections (half silent, half trickling)%s\n", n,
              withWeb ? " and as many web" : "",
              failedConnects ? (", " + std::to_string(failedConnects) + " failed to connect").c_str() : "");
  std::printf("held after 0.5 s:               telnet %zu, web %zu\n", telnetHeld, webHeld);
  std::printf("held after 7 s:                 telnet %zu, web %zu\n", telnetHeldLater, webHeldLater);
  std::printf("caller from 127.0.0.3, telnet:  greeting %s; title %s (quiet: title %s)%s\n",
              Figures(siegeTelnet.Greeting).c_str(), Figures(siegeTelnet.Title).c_str(),
              Figures(quietTelnet.Title).c_str(),
              siegeTelnet.Failed ? (", " + std::to_string(siegeTelnet.Failed) + " failed").c_str() : "");
  if (withWeb)
    std::printf("caller from 127.0.0.3, web:     greeting %s; title %s (quiet: greeting %s, title %s)%s\n",
                Figures(siegeWeb.Greeting).c_str(), Figures(siegeWeb.Title).c_str(),
                Figures(quietWeb.Greeting).c_str(), Figures(quietWeb.Title).c_str(),
                siegeWeb.Failed ? (", " + std::to_string(siegeWeb.Failed) + " failed").c_str() : "");
  std::printf("processor time in the siege:    front end %.2f s, web listener %.2f s\n", cpu1 - cpu0, web1 - web0);

  for (int fd : telnet)
    if (fd >= 0) close(fd);
  for (int fd : web)
    if (fd >= 0) close(fd);
  kill(server, SIGTERM);
  int st = 0;
  waitpid(server, &st, 0);
  sleep(1);
  fs::remove_all(dir);
  return siegeTelnet.Failed || siegeWeb.Failed ? 1 : 0;
}
