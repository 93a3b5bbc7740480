#include "server/telnetd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libtelnet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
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
#include <set>
#include <sstream>

#include "door/config.h"
#include "platform/dospath.h"
#include "players/player_record.h"
#include "server/front.h"
#include "server/greeting.h"
#include "server/ssh.h"
#include "server/web.h"

namespace server {

namespace {
// The door's descriptors: the caller's socket and the node's hold.
constexpr int kDoorSocketFd = 3;
constexpr int kDoorHoldFd = 4;
// What a caller of the front end gets from the drop file.
constexpr int kMinutes = 999;
// Descriptors a process of the front end may hold at most: every caller
// at the greeting and every browser connection costs some.
constexpr rlim_t kDescriptors = 65536;
constexpr const char* kStopping = "\r\nDer Server wird beendet. Tschuess!\r\n";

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

// In a new process of the front end, which no longer hears its signals.
void DropSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGCHLD}) signal(sig, SIG_DFL);
  gSignalPipe[0] = gSignalPipe[1] = -1;
}

// As many descriptors as the system lets this process have (up to
// kDescriptors), for floods of connections.
void RaiseDescriptorLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur >= std::min(r.rlim_max, kDescriptors)) return;
  r.rlim_cur = std::min(r.rlim_max, kDescriptors);
  setrlimit(RLIMIT_NOFILE, &r);
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Writes a control file of the front end's doors whole under a name of its
// own, then renames it: a door starting meanwhile reads the old file or
// the new one. False with the reason on standard error.
bool WriteControlFile(const Installation& inst, std::string_view name, const std::string& text) {
  const std::string ours = platform::HostPath(inst.Dir + "/" + std::string(name));
  const std::string tmp = ours + "." + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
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
  return true;
}

// Finds the installation's files and writes the control files of the
// front end's doors. False with the reason on standard error.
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
  // CHARSET CP437 or UTF8 holds for every caller; AUTO (or none) asks
  // each caller's terminal.
  const std::string charset = ControlValue(ctl, "CHARSET", true);
  inst.Utf8 = charset == "UTF8" || charset == "UTF-8";
  inst.AutoCharset = !inst.Utf8 && charset != "CP437";
  inst.Guard = door::GuardConfigOf(ctl);
  if (!WriteControlFile(inst, kControlFile, FrontEndControlFile(ctl))) return false;
  if (!opt.Web.empty()) {
    inst.WebRoot = platform::HostPath(inst.Dir + "/WEB");
    if (access((inst.WebRoot + "/index.html").c_str(), R_OK) != 0) {
      std::fprintf(stderr, "zoxzub-telnetd: no web page in %s (run zoxzub-setup %s from a build with the page)\n",
                   inst.WebRoot.c_str(), inst.Dir.c_str());
      return false;
    }
  }
  // The doors of the web page's, SSH and RLOGIN callers, whose lines are
  // plain byte streams.
  if ((!opt.Web.empty() || !opt.Ssh.empty() || !opt.Rlogin.empty()) &&
      !WriteControlFile(inst, kStreamControlFile, FrontEndControlFile(ctl, true)))
    return false;
  inst.LastNode = LastNodeOf(inst.NodeFile);
  if (opt.MaxNodes > 0 && opt.MaxNodes < inst.LastNode) inst.LastNode = opt.MaxNodes;
  if (inst.LastNode < 1) {
    std::fprintf(stderr, "zoxzub-telnetd: %s has no node records (run zoxzub-setup %s)\n", inst.NodeFile.c_str(),
                 inst.Dir.c_str());
    return false;
  }
  return true;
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

// In a new process (or this one): the door on the caller's socket, told
// the caller's address (peer, for the login guard) and the character set
// chosen for him.
[[noreturn]] void ExecDoor(const Installation& inst, int node, int sock, int hold, const std::string& peer,
                           bool utf8) {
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
  setenv(std::string(door::kPeerVariable).c_str(), peer.c_str(), 1);
  setenv(door::kCharsetEnv, utf8 ? "UTF8" : "CP437", 1);
  const std::string suffix = "/M" + inst.ControlSuffix;
  execl(inst.Door.c_str(), inst.Door.c_str(), suffix.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Takes a node for a named caller and writes his drop file; the node, 0
// when every node is busy (the caller has been told), -1 on an error
// (logged, the caller told).
int PrepareDoor(Greeter& loop, Caller& c, const Named& n, int& hold) {
  const Installation& inst = *c.Via;
  std::string err;
  const int node = TakeNode(inst.NodeFile, inst.LastNode, hold, err);
  if (node == 0) {
    Log(c.Peer, "refused: all nodes busy");
    loop.StartClosing(c, kBusy);
    return 0;
  }
  if (node < 0 || !WriteDropFile(inst, node, n, err)) {
    if (hold >= 0) close(hold);
    Log(c.Peer, "error: " + err);
    loop.StartClosing(c, kTrouble);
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
    shown = '[';
    shown += h;
    shown += "]:";
    shown += std::to_string(ntohs(a->sin6_port));
  } else {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&ss);
    inet_ntop(AF_INET, &a->sin_addr, h, sizeof h);
    shown = std::string(h) + ":" + std::to_string(ntohs(a->sin_port));
  }
  return fd;
}

void DrainSignals() {
  char buf[64];
  while (read(gSignalPipe[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace

namespace {
// The line in the log for a caller who got his door.
std::string NodeLine(int node, const Caller& c, const Named& n) {
  return "node " + std::to_string(node) + " for " + (n.Last.empty() ? n.First : n.First + " " + n.Last) + " (" +
         c.How + ")";
}

// One caller on the connection, not yet greeted: his name, then the door
// in place of this process. Returns only when no door was started.
int ServeOneCaller(const ServerOptions& opt, std::unique_ptr<Caller> c) {
  Greeter loop(opt);
  int node = 0, hold = -1, sock = -1;
  bool utf8 = false;
  std::string peer;
  const Installation& inst = *c->Via;
  auto startDoor = [&](Caller& caller, const Named& n) {
    node = PrepareDoor(loop, caller, n, hold);
    if (node <= 0) return false;
    sock = caller.Fd;
    utf8 = caller.Utf8;
    peer = caller.Peer;
    Log(caller.Peer, NodeLine(node, caller, n));
    return true;
  };
  loop.Take(std::move(c));
  while (!loop.Callers.empty() && node <= 0) {
    std::vector<pollfd> extra{{gSignalPipe[0], POLLIN, 0}};
    loop.Pass(extra, startDoor);
    if (extra[0].revents & POLLIN) DrainSignals();
    if (gStop)
      for (auto& caller : loop.Callers)
        if (!caller->Closing) loop.StartClosing(*caller, kStopping);
  }
  if (node <= 0) return 0;
  ExecDoor(inst, node, sock, hold, peer, utf8);
}

// The installation as the web page's callers see it: a plain byte stream
// to a browser, which takes UTF-8.
Installation ForBrowsers(const Installation& inst) {
  Installation web = inst;
  web.AutoCharset = false;
  web.Utf8 = true;
  web.Telnet = false;
  web.Logon = "Web Logon";
  web.ControlSuffix = std::string(kStreamControlSuffix);
  return web;
}

// The web listener in a process of its own, which serves every browser
// connection and hands the callers' lines to this one over `handover`.
// Its pid, -1 when it could not start (logged).
pid_t StartWebListener(const ServerOptions& opt, const Installation& inst, int web, int& handover) {
  int hv[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, hv) != 0) {
    Log("", std::string("error: cannot start the web listener: ") + std::strerror(errno));
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // as a door: a Ctrl-C at the server's terminal is not its
    DropSignals();
    CloseAllBut({web, hv[1]});
    WebListener wl;
    wl.Root = inst.WebRoot;
    wl.Dir = inst.Dir;
    wl.Listen = web;
    wl.Handover = hv[1];
    wl.Opt = &opt;
    wl.NodeFree = [&] { return AnyNodeFree(inst.NodeFile, inst.LastNode); };
    wl.BusyText = kBusy;
    ServeWeb(wl);
    _exit(0);
  }
  close(hv[1]);
  if (pid < 0) {
    Log("", std::string("error: cannot start the web listener: ") + std::strerror(errno));
    close(hv[0]);
    return -1;
  }
  fcntl(hv[0], F_SETFL, fcntl(hv[0], F_GETFL) | O_NONBLOCK);
  handover = hv[0];
  return pid;
}
}  // namespace

namespace {
// The boards' callers waiting on the RLOGIN port: each from an address the
// sysop allows is a caller of the greeting, the others are closed at once.
void AcceptBoards(Greeter& loop, int lsn, const std::vector<AddressRange>& allowed, const Installation& via,
                  int64_t& acceptAgainMs) {
  for (int k = 0; k < 64; ++k) {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    const int fd = accept4(lsn, reinterpret_cast<sockaddr*>(&ss), &len, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        loop.Refusals.Note("-", std::string("cannot accept: ") + std::strerror(errno), NowMs());
        acceptAgainMs = NowMs() + 1000;
      }
      return;
    }
    if (!InRanges(reinterpret_cast<const sockaddr*>(&ss), allowed)) {
      loop.Refusals.Note(PeerOf(fd), "refused: rlogin from an address no --rlogin-allow names", NowMs());
      close(fd);
      continue;
    }
    auto c = NewCaller(fd, false);
    c->Via = &via;
    loop.Take(std::move(c));
  }
}
}  // namespace

int RunServer(const ServerOptions& opt) {
  Installation inst;
  if (!Prepare(opt, inst)) return 1;
  RaiseDescriptorLimit();
  std::string shown, webShown;
  const int lsn = Listen(opt.Listen, shown);
  if (lsn < 0) {
    std::fprintf(stderr, "zoxzub-telnetd: cannot listen on %s: %s\n", opt.Listen.c_str(), std::strerror(errno));
    return 1;
  }
  int web = -1;
  if (!opt.Web.empty() && (web = Listen(opt.Web, webShown)) < 0) {
    std::fprintf(stderr, "zoxzub-telnetd: cannot listen on %s: %s\n", opt.Web.c_str(), std::strerror(errno));
    close(lsn);
    return 1;
  }
  // SSH: its own process, which hands each caller over on sshCallers.
  std::string sshShown, hostKey, fingerprint, err;
  int sshCallers = -1;
  pid_t sshPid = -1;
  if (!opt.Ssh.empty()) {
    int ctl[2] = {-1, -1};
    const int sshLsn = Listen(opt.Ssh, sshShown);
    if (sshLsn < 0) {
      std::fprintf(stderr, "zoxzub-telnetd: cannot listen on %s: %s\n", opt.Ssh.c_str(), std::strerror(errno));
      return 1;
    }
    if (!PrepareHostKey(inst.Dir, hostKey, fingerprint, err)) {
      std::fprintf(stderr, "zoxzub-telnetd: %s\n", err.c_str());
      return 1;
    }
    SshOptions so;
    so.GreetingTimeoutS = opt.GreetingTimeoutS;
    // Handshakes hold places as callers at the greeting do, by the same
    // limits (until the shell, when the caller is handed over and asks the
    // greeting's admission).
    so.Handshakes = size_t(opt.Greetings);
    so.HandshakesPerAddress = size_t(opt.GreetingsPerAddress);
    so.HostKey = hostKey;
    so.Listen = sshLsn;
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ctl) == 0) {
      so.Callers = ctl[1];
      sshPid = StartSsh(so);
    }
    if (sshPid < 0) {
      std::fprintf(stderr, "zoxzub-telnetd: cannot serve ssh: %s\n", std::strerror(errno));
      return 1;
    }
    sshCallers = ctl[0];
  }
  std::string rloginShown;
  int rlogin = -1;
  if (!opt.Rlogin.empty() && (rlogin = Listen(opt.Rlogin, rloginShown)) < 0) {
    std::fprintf(stderr, "zoxzub-telnetd: cannot listen on %s: %s\n", opt.Rlogin.c_str(), std::strerror(errno));
    return 1;
  }
  InstallSignals(true);
  std::printf("listening on %s\n", shown.c_str());
  if (web >= 0) std::printf("web page on http://%s/\n", webShown.c_str());
  if (sshCallers >= 0) std::printf("ssh on %s\n", sshShown.c_str());
  if (rlogin >= 0) std::printf("rlogin on %s\n", rloginShown.c_str());
  std::fflush(stdout);
  Log("", "listening on " + shown + " for nodes 1 to " + std::to_string(inst.LastNode) + " of " + inst.Dir);
  if (sshCallers >= 0) Log("", "ssh on " + sshShown + ", host key " + fingerprint + " in " + hostKey);
  const std::vector<AddressRange> boards = opt.RloginAllow.empty() ? LoopbackRanges() : opt.RloginAllow;
  if (rlogin >= 0) {
    std::string from, tags;
    for (const AddressRange& r : boards) from += (from.empty() ? "" : ", ") + RangeText(r);
    for (const RloginBoard& b : opt.RloginBoards) tags += (tags.empty() ? "" : ", ") + b.Tag + "=" + b.Prefix;
    Log("", "rlogin on " + rloginShown + " for boards from " + from + (tags.empty() ? "" : "; board tags " + tags));
  }
  Log("", players::PlayerFileRoom(platform::HostPath(inst.Dir + "/USERS.MUD")));
  const Installation browsers = ForBrowsers(inst), ssh = ForSsh(inst), rlogins = ForRlogin(inst);
  int handover = -1;
  pid_t webPid = -1;
  if (web >= 0) {
    Log("", "web page on http://" + webShown + "/");
    webPid = StartWebListener(opt, inst, web, handover);
    close(web);
  }

  std::map<pid_t, Door> doors;
  Greeter loop(opt);
  loop.NodeFree = [&] { return AnyNodeFree(inst.NodeFile, inst.LastNode); };
  auto startDoor = [&](Caller& c, const Named& n) {
    int hold = -1;
    const int node = PrepareDoor(loop, c, n, hold);
    if (node <= 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
      setsid();  // a Ctrl-C at the server's terminal is not the door's
      close(lsn);
      if (handover >= 0) close(handover);
      if (sshCallers >= 0) close(sshCallers);
      if (rlogin >= 0) close(rlogin);
      ExecDoor(*c.Via, node, c.Fd, hold, c.DoorPeer.empty() ? c.Peer : c.DoorPeer, c.Utf8);
    }
    close(hold);
    if (pid < 0) {
      Log(c.Peer, std::string("error: cannot start the door: ") + std::strerror(errno));
      loop.StartClosing(c, kTrouble);
      return false;
    }
    close(c.Fd);
    doors[pid] = Door{node, c.Peer, n.Last.empty() ? n.First : n.First + " " + n.Last};
    Log(c.Peer, NodeLine(node, c, n));
    return true;
  };

  bool listening = true;
  int64_t acceptAgainMs = 0;
  while (listening || !loop.Callers.empty()) {
    std::vector<pollfd> extra{{gSignalPipe[0], POLLIN, 0}};
    const bool accepting = listening && NowMs() >= acceptAgainMs;
    extra.push_back(pollfd{accepting ? lsn : -1, POLLIN, 0});
    extra.push_back(pollfd{handover, POLLIN, 0});  // -1 without the web page: not polled
    extra.push_back(pollfd{accepting ? sshCallers : -1, POLLIN, 0});  // -1 without SSH
    extra.push_back(pollfd{accepting ? rlogin : -1, POLLIN, 0});      // -1 without RLOGIN
    loop.Pass(extra, startDoor, acceptAgainMs);
    if (extra[0].revents & POLLIN) DrainSignals();
    // Ended doors, and the web listener.
    for (;;) {
      int st = 0;
      const pid_t pid = waitpid(-1, &st, WNOHANG);
      if (pid <= 0) break;
      const std::string how = WIFEXITED(st) ? "exit code " + std::to_string(WEXITSTATUS(st))
                                            : "signal " + std::to_string(WIFSIGNALED(st) ? WTERMSIG(st) : 0);
      if (pid == webPid) {
        Log("", "the web listener has ended (" + how + ")");
        webPid = -1;
        continue;
      }
      if (pid == sshPid) {
        if (listening) Log("", "error: the ssh process has ended (" + how + "): no more ssh callers");
        sshPid = -1;
        continue;
      }
      auto it = doors.find(pid);
      if (it == doors.end()) continue;
      Log(it->second.Peer, "ended on node " + std::to_string(it->second.Node) + " (" + how + ")");
      doors.erase(it);
    }
    if (gStop && listening) {
      listening = false;
      close(lsn);
      // The web listener stops listening when its hand-over ends; games
      // in play on it go on.
      if (handover >= 0) close(handover);
      handover = -1;
      if (sshCallers >= 0) close(sshCallers);  // the SSH process stops listening
      sshCallers = -1;
      if (rlogin >= 0) close(rlogin);
      rlogin = -1;
      for (auto& c : loop.Callers)
        if (!c->Closing) loop.StartClosing(*c, kStopping);
      std::string running;
      for (const auto& [pid, d] : doors) {
        running += ' ';
        running += std::to_string(d.Node);
      }
      Log("", "stopped listening" +
                  (doors.empty() ? std::string() : "; doors run on to their end on nodes" + running) +
                  (webPid < 0 ? std::string() : "; the web listener runs on to the end of its games"));
      continue;
    }
    if (accepting && (extra[1].revents & POLLIN)) {
      for (int k = 0; k < 64; ++k) {
        const int fd = accept4(lsn, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
          // Out of descriptors or memory: the waiting callers stay queued
          // a second instead of waking this loop without end.
          if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            loop.Refusals.Note("-", std::string("cannot accept: ") + std::strerror(errno), NowMs());
            acceptAgainMs = NowMs() + 1000;
          }
          break;
        }
        auto c = NewCaller(fd);
        c->Via = &inst;
        loop.Take(std::move(c));
      }
    }
    if (handover >= 0 && (extra[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      for (int k = 0; k < 64; ++k) {
        std::string peer;
        const int fd = ReceiveLine(handover, peer);
        if (fd == -2) {
          close(handover);
          handover = -1;
        }
        if (fd < 0) break;
        auto c = NewCaller(fd, false);
        c->Peer = peer;
        c->Via = &browsers;
        loop.Take(std::move(c));
      }
    }
    if (sshCallers >= 0 && (extra[3].revents & (POLLIN | POLLHUP | POLLERR))) {
      std::vector<SshCaller> got;
      if (!ReceiveSshCallers(sshCallers, got)) {
        close(sshCallers);
        sshCallers = -1;
      }
      for (SshCaller& s : got) {
        auto c = NewCaller(s.Fd, false);
        c->Peer = s.Peer;
        c->Via = &ssh;
        c->Term = door::UpCase(s.Term);
        c->Offered = s.User;
        Log(c->Peer, "ssh user " + (s.User.empty() ? std::string("-") : Printable(s.User)) + ", terminal " +
                         (s.Term.empty() ? std::string("-") : s.Term));
        loop.Take(std::move(c));
      }
    }
    if (accepting && rlogin >= 0 && (extra[4].revents & POLLIN)) AcceptBoards(loop, rlogin, boards, rlogins, acceptAgainMs);
  }
  return 0;
}

int RunInetd(const ServerOptions& opt) {
  Installation inst;
  if (!Prepare(opt, inst)) return 1;
  InstallSignals(false);
  auto c = NewCaller(STDIN_FILENO);
  c->Via = &inst;
  return ServeOneCaller(opt, std::move(c));
}

}  // namespace server
