#include "server/telnetd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libtelnet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <sstream>

#include "platform/cp437.h"
#include "platform/dospath.h"
#include "platform/line.h"
#include "server/front.h"

namespace server {

namespace {
// A caller's output the front end keeps for him at most; one who takes
// nothing while typing (or flooding) is let go.
constexpr size_t kMaxPendingOutput = 16 * 1024;
// Bytes read from one caller per turn: a flood waits for the others.
constexpr size_t kReadPerTurn = 1024;
// How long a closing line may take to hand over its last words.
constexpr int64_t kCloseMs = 2000;
// The greeting as a whole may last this many times the silence limit.
constexpr int kGreetingTurns = 10;
// The door's descriptors: the caller's socket and the node's hold.
constexpr int kDoorSocketFd = 3;
constexpr int kDoorHoldFd = 4;
// What a caller of the front end gets from the drop file.
constexpr int kMinutes = 999;
constexpr const char* kBusy = "\r\nAlle Nodes sind belegt (all nodes busy). Bitte spaeter nochmal!\r\n";

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- log ----

// One line on standard error, in one write: time, peer, what happened.
void Log(const std::string& peer, const std::string& what) {
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  std::string line = std::string(stamp) + " " + (peer.empty() ? "-" : peer) + " " + what + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
}

std::string PeerOf(int fd) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return "stdin";
  char host[INET6_ADDRSTRLEN] = "?";
  int port = 0;
  if (ss.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&ss);
    inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
    port = ntohs(a->sin_port);
    return std::string(host) + ":" + std::to_string(port);
  }
  if (ss.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&ss);
    inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
    port = ntohs(a->sin6_port);
    return "[" + std::string(host) + "]:" + std::to_string(port);
  }
  return "local";
}

// ---- signals ----

int gSignalPipe[2] = {-1, -1};
volatile sig_atomic_t gStop = 0;

void OnSignal(int sig) {
  if (sig == SIGTERM || sig == SIGINT) gStop = 1;
  const int saved = errno;
  const char b = static_cast<char>(sig);
  (void)!write(gSignalPipe[1], &b, 1);
  errno = saved;
}

void InstallSignals(bool withChildren) {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) gSignalPipe[0] = gSignalPipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  if (withChildren) sigaction(SIGCHLD, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
}

// ---- the installation ----

struct Installation {
  std::string Dir;
  std::string Door;      // the door program
  std::string NodeFile;  // NODEINFO.MUD
  std::string BbsName = "ZOX Land";
  bool Utf8 = false;     // the callers' terminals take UTF-8 (CHARSET UTF8)
  int LastNode = 0;      // callers get nodes 1 to LastNode
};

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Finds the installation's files and writes the control file of the front
// end's doors. False with the reason on standard error.
bool Prepare(const ServerOptions& opt, Installation& inst) {
  char real[PATH_MAX];
  if (!realpath(opt.Dir.c_str(), real)) {
    std::fprintf(stderr, "zoxzub-telnetd: %s: %s\n", opt.Dir.c_str(), std::strerror(errno));
    return false;
  }
  inst.Dir = real;
  inst.Door = platform::HostPath(inst.Dir + "/zoxzub");
  inst.NodeFile = platform::HostPath(inst.Dir + "/NODEINFO.MUD");
  if (access(inst.Door.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "zoxzub-telnetd: no door program %s (run zoxzub-setup %s)\n", inst.Door.c_str(),
                 inst.Dir.c_str());
    return false;
  }
  std::string ctl;
  const std::string ctlPath = platform::HostPath(inst.Dir + "/ZOX!ZUB.CTL");
  if (!ReadFile(ctlPath, ctl)) {
    std::fprintf(stderr, "zoxzub-telnetd: cannot read %s\n", ctlPath.c_str());
    return false;
  }
  if (std::string name = ControlValue(ctl, "BBSNAME", false); !name.empty()) inst.BbsName = name;
  const std::string charset = ControlValue(ctl, "CHARSET", true);
  inst.Utf8 = charset == "UTF8" || charset == "UTF-8";
  // Written whole under a name of its own, then renamed: a door starting
  // meanwhile reads the old file or the new one.
  const std::string ours = platform::HostPath(inst.Dir + "/" + std::string(kControlFile));
  const std::string tmp = ours + "." + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << FrontEndControlFile(ctl);
    if (!out.flush()) {
      std::fprintf(stderr, "zoxzub-telnetd: cannot write %s\n", tmp.c_str());
      return false;
    }
  }
  if (rename(tmp.c_str(), ours.c_str()) != 0) {
    std::fprintf(stderr, "zoxzub-telnetd: cannot write %s: %s\n", ours.c_str(), std::strerror(errno));
    unlink(tmp.c_str());
    return false;
  }
  inst.LastNode = LastNodeOf(inst.NodeFile);
  if (opt.MaxNodes > 0 && opt.MaxNodes < inst.LastNode) inst.LastNode = opt.MaxNodes;
  if (inst.LastNode < 1) {
    std::fprintf(stderr, "zoxzub-telnetd: %s has no node records (run zoxzub-setup %s)\n", inst.NodeFile.c_str(),
                 inst.Dir.c_str());
    return false;
  }
  return true;
}

// Text for the caller: code page 437 as his terminal takes it.
std::string ForCaller(const Installation& inst, std::string_view text) {
  if (!inst.Utf8) return std::string(text);
  std::string out;
  for (char c : text) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b < 128)
      out.push_back(c);
    else
      out += platform::Cp437ToUtf8(b);
  }
  return out;
}

std::string Greeting(const Installation& inst) {
  return "\r\nZOX!ZUB auf " + inst.BbsName + "\r\n\r\n\xda" + std::string(31, '\xc4') +
         "\xbf\r\n\xb3          Telnet Logon         \xb3\r\n\xc0" + std::string(31, '\xc4') +
         "\xd9\r\n\r\nBittae gib deinen Namen ein:\r\n>";
}

// ---- callers at the greeting ----

const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

struct Caller {
  int Fd = -1;
  std::string Peer;
  telnet_t* T = nullptr;
  platform::LineEnds Ends;
  std::string Typed;  // data bytes received, line ends made CR
  std::string Wire;   // bytes for the socket
  NameEditor Ed;
  bool AskingLast = false;
  std::string First;
  int64_t LastHeardMs = 0, SinceMs = 0;
  bool Closing = false;   // the last words are on their way
  bool ShutDown = false;  // and have left: the caller closes now
  int64_t CloseByMs = 0;
  bool Gone = false;  // the connection broke
};

void OnTelnet(telnet_t*, telnet_event_t* ev, void* user) {
  auto* c = static_cast<Caller*>(user);
  if (ev->type == TELNET_EV_DATA)
    c->Ends.Take(ev->data.buffer, ev->data.size, c->Typed);
  else if (ev->type == TELNET_EV_SEND)
    c->Wire.append(ev->data.buffer, ev->data.size);
}

void Flush(Caller& c) {
  size_t off = 0;
  while (!c.Gone && off < c.Wire.size()) {
    const ssize_t w = send(c.Fd, c.Wire.data() + off, c.Wire.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w > 0)
      off += size_t(w);
    else if (w < 0 && errno == EINTR)
      continue;
    else if (w < 0 && errno == EAGAIN)
      break;
    else
      c.Gone = true;
  }
  c.Wire.erase(0, off);
}

void Say(Caller& c, const std::string& text) {
  telnet_send(c.T, text.data(), text.size());
  Flush(c);
}

void StartClosing(Caller& c, const std::string& text) {
  if (!text.empty()) Say(c, text);
  c.Closing = true;
  c.CloseByMs = NowMs() + kCloseMs;
}

std::unique_ptr<Caller> NewCaller(int fd) {
  auto c = std::make_unique<Caller>();
  c->Fd = fd;
  c->Peer = PeerOf(fd);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  c->T = telnet_init(kOptions, OnTelnet, 0, c.get());
  telnet_negotiate(c->T, TELNET_WILL, TELNET_TELOPT_ECHO);
  telnet_negotiate(c->T, TELNET_WILL, TELNET_TELOPT_SGA);
  telnet_negotiate(c->T, TELNET_WILL, TELNET_TELOPT_BINARY);
  telnet_negotiate(c->T, TELNET_DO, TELNET_TELOPT_BINARY);
  c->LastHeardMs = c->SinceMs = NowMs();
  return c;
}

void FreeCaller(Caller& c, bool closeFd) {
  if (c.T) telnet_free(c.T);
  c.T = nullptr;
  if (closeFd && c.Fd >= 0) close(c.Fd);
  c.Fd = -1;
}

// A caller whose name is complete, ready for his door.
struct Named {
  std::string First, Last;
};

// Feeds what the caller typed through the name questions; true once the
// name is complete (what he typed after it is dropped: the door starts
// afresh).
bool TakeTyped(Caller& c, Named& named) {
  std::string echo;
  size_t used = 0;
  bool done = false;
  for (; used < c.Typed.size() && !done; ++used) {
    if (c.Ed.Key(static_cast<uint8_t>(c.Typed[used]), echo) != NameEditor::Result::Done) continue;
    if (const std::string problem = NameProblem(c.Ed, c.AskingLast); !problem.empty()) {
      echo += problem + "\r\n>";
      c.Ed.Reset();
      if (c.AskingLast) c.Ed.Max = kMaxName - c.First.size() - 1;
      continue;
    }
    if (!c.AskingLast) {
      SplitCallerName(c.Ed.Line(), named.First, named.Last);
      if (named.Last.empty()) {
        // One word: the second question, as the local logon asks it.
        c.AskingLast = true;
        c.First = named.First;
        c.Ed.Reset();
        c.Ed.Max = kMaxName - c.First.size() - 1;
        echo += "Please enter your last name:\r\n>";
        continue;
      }
    } else {
      named.First = c.First;
      std::string ignored;
      SplitCallerName("X " + c.Ed.Line(), ignored, named.Last);
    }
    done = true;
  }
  c.Typed.erase(0, used);
  if (!echo.empty()) Say(c, echo);
  return done;
}

// ---- doors ----

struct Door {
  int Node = 0;
  std::string Peer, Name;
};

std::string NodeDir(const Installation& inst, int node) {
  return inst.Dir + "/NODES/NODE" + std::to_string(node);
}

bool WriteDropFile(const Installation& inst, int node, const Named& n, std::string& err) {
  const std::string nodes = inst.Dir + "/NODES", dir = NodeDir(inst, node);
  mkdir(nodes.c_str(), 0700);
  mkdir(dir.c_str(), 0700);
  std::ofstream out(dir + "/DOOR32.SYS", std::ios::binary | std::ios::trunc);
  out << Door32Text(kDoorSocketFd, n.First, n.Last, node, kMinutes);
  if (!out.flush()) {
    err = "cannot write " + dir + "/DOOR32.SYS";
    return false;
  }
  return true;
}

// In a new process (or this one): the door on the caller's socket.
[[noreturn]] void ExecDoor(const Installation& inst, int node, int sock, int hold) {
  // Out of the way of the numbers the door is given.
  if (sock <= kDoorHoldFd) sock = fcntl(sock, F_DUPFD_CLOEXEC, 10);
  if (hold <= kDoorHoldFd) hold = fcntl(hold, F_DUPFD_CLOEXEC, 10);
  dup2(sock, kDoorSocketFd);
  dup2(hold, kDoorHoldFd);
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  const std::string dir = NodeDir(inst, node);
  if (chdir(dir.c_str()) != 0) _exit(126);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGTERM, SIGINT, SIGCHLD, SIGPIPE, SIGHUP}) signal(sig, SIG_DFL);
  const std::string suffix = "/M" + std::string(kControlSuffix);
  execl(inst.Door.c_str(), inst.Door.c_str(), suffix.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Takes a node for a named caller and writes his drop file; the node, 0
// when every node is busy (the caller has been told), -1 on an error
// (logged, the caller told).
int PrepareDoor(const Installation& inst, Caller& c, const Named& n, int& hold) {
  std::string err;
  const int node = TakeNode(inst.NodeFile, inst.LastNode, hold, err);
  if (node == 0) {
    Log(c.Peer, "refused: all nodes busy");
    StartClosing(c, kBusy);
    return 0;
  }
  if (node < 0 || !WriteDropFile(inst, node, n, err)) {
    if (hold >= 0) close(hold);
    Log(c.Peer, "error: " + err);
    StartClosing(c, "\r\nTechnische Stoerung, bitte spaeter nochmal.\r\n");
    return -1;
  }
  Say(c, "\r\nNode " + std::to_string(node) + " ist deiner.\r\n");
  // The last words leave before the door takes the socket.
  for (int i = 0; i < 2 && !c.Wire.empty() && !c.Gone; ++i) {
    pollfd p{c.Fd, POLLOUT, 0};
    poll(&p, 1, 50);
    Flush(c);
  }
  return node;
}

// ---- listening ----

int Listen(const std::string& where, std::string& shown) {
  std::string host = where, port = "2323";
  if (!where.empty() && where[0] == '[') {
    const size_t close = where.find(']');
    if (close == std::string::npos) return -1;
    host = where.substr(1, close - 1);
    if (close + 1 < where.size() && where[close + 1] == ':') port = where.substr(close + 2);
  } else if (const size_t colon = where.rfind(':'); colon != std::string::npos) {
    host = where.substr(0, colon);
    port = where.substr(colon + 1);
  }
  addrinfo hints{}, *res = nullptr;
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  if (getaddrinfo(host.empty() ? nullptr : host.c_str(), port.c_str(), &hints, &res) != 0 || !res) {
    errno = EINVAL;
    return -1;
  }
  int fd = socket(res->ai_family, res->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, res->ai_protocol);
  const int on = 1;
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (fd < 0 || bind(fd, res->ai_addr, res->ai_addrlen) != 0 || listen(fd, 512) != 0) {
    const int e = errno;
    if (fd >= 0) close(fd);
    freeaddrinfo(res);
    errno = e;
    return -1;
  }
  freeaddrinfo(res);
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len);
  char h[INET6_ADDRSTRLEN] = "?";
  if (ss.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&ss);
    inet_ntop(AF_INET6, &a->sin6_addr, h, sizeof h);
    shown = "[" + std::string(h) + "]:" + std::to_string(ntohs(a->sin6_port));
  } else {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&ss);
    inet_ntop(AF_INET, &a->sin_addr, h, sizeof h);
    shown = std::string(h) + ":" + std::to_string(ntohs(a->sin_port));
  }
  return fd;
}

// ---- the loop ----

// Serves the callers at the greeting until each has a door, has gone or
// was closed. onNamed starts a named caller's door (the caller's socket
// is then his door's). Returns when there is nobody left and `more` says
// no more will come.
struct Loop {
  const Installation& Inst;
  const ServerOptions& Opt;
  std::list<std::unique_ptr<Caller>> Callers;

  // One pass: waits up to the next deadline (or wakeBy) for any of fds or
  // a caller, then reads, answers and closes. extra: descriptors the owner
  // watches (their revents are filled in).
  template <typename OnNamed>
  void Pass(std::vector<pollfd>& extra, OnNamed&& onNamed, int64_t wakeBy = 0) {
    const int64_t now = NowMs();
    int64_t wake = wakeBy > now ? std::min(wakeBy, now + 60000) : now + 60000;
    std::vector<pollfd> fds = extra;
    for (auto& c : Callers) {
      const int64_t due = c->Closing ? c->CloseByMs
                                     : std::min(c->LastHeardMs + Opt.GreetingTimeoutS * 1000LL,
                                                c->SinceMs + Opt.GreetingTimeoutS * 1000LL * kGreetingTurns);
      wake = std::min(wake, due);
      fds.push_back(pollfd{c->Fd, static_cast<short>(POLLIN | (c->Wire.empty() ? 0 : POLLOUT)), 0});
    }
    const int timeout = int(std::max<int64_t>(0, wake - now));
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
    for (size_t i = 0; i < extra.size(); ++i) extra[i].revents = fds[i].revents;
    size_t i = extra.size();
    for (auto it = Callers.begin(); it != Callers.end(); ++i) {
      Caller& c = **it;
      const short rev = fds[i].revents;
      bool remove = false;
      if (rev & POLLOUT) Flush(c);
      if (c.Closing && (rev & (POLLIN | POLLHUP | POLLERR))) {
        // Read and dropped until the caller closes: unread input would
        // turn our close into a reset that loses the last words.
        char buf[kReadPerTurn];
        const ssize_t n = recv(c.Fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) c.Gone = true;
      } else if (rev & (POLLIN | POLLHUP | POLLERR)) {
        char buf[kReadPerTurn];
        const ssize_t n = recv(c.Fd, buf, sizeof buf, 0);
        if (n > 0) {
          c.LastHeardMs = NowMs();
          telnet_recv(c.T, buf, size_t(n));
          Named named;
          if (TakeTyped(c, named) && !c.Gone) {
            if (onNamed(c, named)) {
              FreeCaller(c, false);
              it = Callers.erase(it);
              continue;
            }
          }
          Flush(c);
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          c.Gone = true;
        }
      }
      const int64_t t = NowMs();
      if (c.Gone && !c.Closing) {
        Log(c.Peer, "hung up at the greeting");
        remove = true;
      } else if (c.Closing && (c.Gone || t >= c.CloseByMs)) {
        remove = true;
      } else if (c.Closing && c.Wire.empty() && !c.ShutDown) {
        shutdown(c.Fd, SHUT_WR);
        c.ShutDown = true;
      } else if (!c.Closing && (t >= c.LastHeardMs + Opt.GreetingTimeoutS * 1000LL ||
                                t >= c.SinceMs + Opt.GreetingTimeoutS * 1000LL * kGreetingTurns)) {
        Log(c.Peer, "timed out at the greeting");
        StartClosing(c, "\r\nZu lange nichts getippt. Tschuess!\r\n");
      } else if (!c.Closing && c.Wire.size() > kMaxPendingOutput) {
        Log(c.Peer, "closed: takes no output");
        remove = true;
      }
      if (remove) {
        FreeCaller(c, true);
        it = Callers.erase(it);
      } else {
        ++it;
      }
    }
  }
};

void DrainSignals() {
  char buf[64];
  while (read(gSignalPipe[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace

int RunServer(const ServerOptions& opt) {
  Installation inst;
  if (!Prepare(opt, inst)) return 1;
  std::string shown;
  const int lsn = Listen(opt.Listen, shown);
  if (lsn < 0) {
    std::fprintf(stderr, "zoxzub-telnetd: cannot listen on %s: %s\n", opt.Listen.c_str(), std::strerror(errno));
    return 1;
  }
  InstallSignals(true);
  std::printf("listening on %s\n", shown.c_str());
  std::fflush(stdout);
  Log("", "listening on " + shown + " for nodes 1 to " + std::to_string(inst.LastNode) + " of " + inst.Dir);

  std::map<pid_t, Door> doors;
  Loop loop{inst, opt, {}};
  auto startDoor = [&](Caller& c, const Named& n) {
    int hold = -1;
    const int node = PrepareDoor(inst, c, n, hold);
    if (node <= 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
      setsid();  // a Ctrl-C at the server's terminal is not the door's
      close(lsn);
      ExecDoor(inst, node, c.Fd, hold);
    }
    close(hold);
    if (pid < 0) {
      Log(c.Peer, std::string("error: cannot start the door: ") + std::strerror(errno));
      StartClosing(c, "\r\nTechnische Stoerung, bitte spaeter nochmal.\r\n");
      return false;
    }
    close(c.Fd);
    const std::string name = n.Last.empty() ? n.First : n.First + " " + n.Last;
    doors[pid] = Door{node, c.Peer, name};
    Log(c.Peer, "node " + std::to_string(node) + " for " + name);
    return true;
  };

  bool listening = true;
  int64_t acceptAgainMs = 0;
  while (listening || !loop.Callers.empty()) {
    std::vector<pollfd> extra{{gSignalPipe[0], POLLIN, 0}};
    if (listening && NowMs() >= acceptAgainMs) extra.push_back(pollfd{lsn, POLLIN, 0});
    loop.Pass(extra, startDoor, acceptAgainMs);
    if (extra[0].revents & POLLIN) DrainSignals();
    // Ended doors.
    for (;;) {
      int st = 0;
      const pid_t pid = waitpid(-1, &st, WNOHANG);
      if (pid <= 0) break;
      auto it = doors.find(pid);
      if (it == doors.end()) continue;
      const std::string how = WIFEXITED(st) ? "exit code " + std::to_string(WEXITSTATUS(st))
                                            : "signal " + std::to_string(WIFSIGNALED(st) ? WTERMSIG(st) : 0);
      Log(it->second.Peer, "ended on node " + std::to_string(it->second.Node) + " (" + how + ")");
      doors.erase(it);
    }
    if (gStop && listening) {
      listening = false;
      close(lsn);
      for (auto& c : loop.Callers)
        if (!c->Closing) StartClosing(*c, "\r\nDer Server wird beendet. Tschuess!\r\n");
      std::string running;
      for (const auto& [pid, d] : doors) running += " " + std::to_string(d.Node);
      Log("", "stopped listening" +
                  (doors.empty() ? std::string() : "; doors run on to their end on nodes" + running));
      continue;
    }
    if (listening && extra.size() > 1 && (extra[1].revents & POLLIN)) {
      for (int k = 0; k < 64; ++k) {
        const int fd = accept4(lsn, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)) {
          // Out of descriptors or memory: the waiting callers stay queued
          // a second instead of waking this loop without end.
          Log("", std::string("cannot accept: ") + std::strerror(errno));
          acceptAgainMs = NowMs() + 1000;
        }
        if (fd < 0) break;
        auto c = NewCaller(fd);
        Log(c->Peer, "connected");
        size_t waiting = 0;
        for (const auto& other : loop.Callers) waiting += other->Closing ? 0 : 1;
        if (waiting + doors.size() >= size_t(inst.LastNode)) {
          Log(c->Peer, "refused: all nodes busy");
          StartClosing(*c, kBusy);
        } else {
          Say(*c, ForCaller(inst, Greeting(inst)));
        }
        loop.Callers.push_back(std::move(c));
      }
    }
  }
  return 0;
}

int RunInetd(const ServerOptions& opt) {
  Installation inst;
  if (!Prepare(opt, inst)) return 1;
  InstallSignals(false);
  Loop loop{inst, opt, {}};
  auto c = NewCaller(STDIN_FILENO);
  Log(c->Peer, "connected");
  Say(*c, ForCaller(inst, Greeting(inst)));
  loop.Callers.push_back(std::move(c));
  int node = 0, hold = -1, sock = -1;
  std::string peer;
  auto startDoor = [&](Caller& caller, const Named& n) {
    node = PrepareDoor(inst, caller, n, hold);
    if (node <= 0) return false;
    sock = caller.Fd;
    peer = caller.Peer;
    Log(peer, "node " + std::to_string(node) + " for " + (n.Last.empty() ? n.First : n.First + " " + n.Last));
    return true;
  };
  while (!loop.Callers.empty() && node <= 0) {
    std::vector<pollfd> extra{{gSignalPipe[0], POLLIN, 0}};
    loop.Pass(extra, startDoor);
    if (extra[0].revents & POLLIN) DrainSignals();
    if (gStop)
      for (auto& caller : loop.Callers)
        if (!caller->Closing) StartClosing(*caller, "\r\nDer Server wird beendet. Tschuess!\r\n");
  }
  if (node <= 0) return 0;
  ExecDoor(inst, node, sock, hold);
}

}  // namespace server
