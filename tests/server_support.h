// The telnet front end as its own program on an installation of its own,
// and callers that talk to it over loopback sockets.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <pwd.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_zox {

// A fresh installation made by zoxzub-setup (which puts the front end and
// the viewer beside the door), removed at the end.
struct Installation {
  explicit Installation(int lastNode, const std::string& tag) {
    Dir = std::filesystem::temp_directory_path() / ("zoxzub-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(Dir);
    const std::string cmd = std::string(ZOX_BIN_DIR) + "/zoxzub-setup --nodes " + std::to_string(lastNode) + " " +
                            Dir.string() + " >/dev/null";
    Ok = std::system(cmd.c_str()) == 0;
  }
  ~Installation() { std::filesystem::remove_all(Dir); }
  std::string Read(const std::string& name) const {
    std::ifstream in(Dir / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path Dir;
  bool Ok = false;
};

// A second user for the tests of who may watch a node: made with useradd
// the first time, so only as root. False when there can be none.
inline bool SecondUser(uid_t& uid, gid_t& gid) {
  constexpr const char* kName = "zoxzub-spytest";
  if (geteuid() != 0) return false;
  // Two tests may ask at once: the one that loses the race finds the user
  // the other made.
  const passwd* pw = nullptr;
  for (int i = 0; i < 20 && !(pw = getpwnam(kName)); ++i) {
    if (std::system("useradd --system --no-create-home --shell /usr/sbin/nologin zoxzub-spytest >/dev/null 2>&1") != 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!pw) return false;
  uid = pw->pw_uid;
  gid = pw->pw_gid;
  return true;
}

// Waits for a process to end: its exit code, 128 + signal, or -1 when it
// did not end within the limit.
inline int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int st = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    if (r < 0 || std::chrono::steady_clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// zoxzub-telnetd on a free loopback port; its log in Log.
class FrontEnd {
 public:
  FrontEnd(const Installation& inst, std::vector<std::string> args) : Log_(inst.Dir / "telnetd.log") {
    int out[2];
    if (pipe(out) != 0) return;
    Pid_ = fork();
    if (Pid_ == 0) {
      dup2(out[1], 1);
      const int log = open(Log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
      dup2(log, 2);
      for (int fd = 3; fd < 256; ++fd) close(fd);
      const std::string prog = (inst.Dir / "zoxzub-telnetd").string();
      std::vector<std::string> all{prog, "--listen", "127.0.0.1:0"};
      all.insert(all.end(), args.begin(), args.end());
      all.push_back(inst.Dir.string());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    // The first line, and with a web page the second.
    const bool web = std::find(args.begin(), args.end(), "--web") != args.end();
    FirstLine = ReadLine(out[0]);
    const size_t colon = FirstLine.rfind(':');
    if (FirstLine.rfind("listening on ", 0) == 0 && colon != std::string::npos)
      Port = std::atoi(FirstLine.c_str() + colon + 1);
    if (web && Port > 0) {
      SecondLine = ReadLine(out[0]);
      const size_t at = SecondLine.rfind(':');
      if (SecondLine.rfind("web page on http://", 0) == 0 && at != std::string::npos)
        WebPort = std::atoi(SecondLine.c_str() + at + 1);
    }
    if (std::find(args.begin(), args.end(), "--ssh") != args.end() && Port > 0) {
      SshLine = ReadLine(out[0]);
      const size_t at = SshLine.rfind(':');
      if (SshLine.rfind("ssh on ", 0) == 0 && at != std::string::npos) SshPort = std::atoi(SshLine.c_str() + at + 1);
    }
    if (std::find(args.begin(), args.end(), "--rlogin") != args.end() && Port > 0) {
      RloginLine = ReadLine(out[0]);
      const size_t at = RloginLine.rfind(':');
      if (RloginLine.rfind("rlogin on ", 0) == 0 && at != std::string::npos)
        RloginPort = std::atoi(RloginLine.c_str() + at + 1);
    }
    close(out[0]);
  }
  ~FrontEnd() {
    if (Pid_ > 0 && !Ended_) {
      kill(Pid_, SIGKILL);
      WaitExit(Pid_, std::chrono::seconds(10));
    }
  }
  std::string LogText() const {
    std::ifstream in(Log_);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Waits until the log holds `text`.
  bool WaitLog(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (LogText().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  void Signal(int sig) { kill(Pid_, sig); }
  int Wait(std::chrono::milliseconds limit) {
    const int rc = WaitExit(Pid_, limit);
    Ended_ = rc >= 0;
    return rc;
  }

  int Port = 0, WebPort = 0, SshPort = 0, RloginPort = 0;
  std::string FirstLine, SecondLine, SshLine, RloginLine;

 private:
  static std::string ReadLine(int fd) {
    std::string line;
    pollfd p{fd, POLLIN, 0};
    char c;
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) == 1 && read(fd, &c, 1) == 1)
      line.push_back(c);
    return line;
  }
  std::filesystem::path Log_;
  pid_t Pid_ = -1;
  bool Ended_ = false;
};

// A TCP connection to a loopback port from a given address of 127/8 (a
// peer of its own for the front end's limits); -1 when it fails.
inline int ConnectFrom(int port, const std::string& from = "127.0.0.1") {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in me{};
  me.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &me.sin_addr);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  if (bind(fd, reinterpret_cast<sockaddr*>(&me), sizeof me) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A caller with a scripted socket client: what he typed and what came.
// Of telnet he answers only what the greeting waits for: asked for his
// terminal's type he tells Term (or refuses without one), offered CHARSET
// he refuses it.
class Caller {
 public:
  explicit Caller(int port, const std::string& from = "127.0.0.1", std::string term = "") : Term(std::move(term)) {
    Fd_ = ConnectFrom(port, from);
    Connected = Fd_ >= 0;
  }
  // A caller on a descriptor made elsewhere (one end of a connection).
  static Caller OnSocket(int fd) { return Caller(fd, Adopted{}); }
  Caller(Caller&& o) noexcept
      : Connected(o.Connected), Term(std::move(o.Term)), Fd_(o.Fd_), Seen_(std::move(o.Seen_)), Mark_(o.Mark_),
        Answered_(o.Answered_), Eof_(o.Eof_) {
    o.Fd_ = -1;
  }
  ~Caller() { Close(); }
  void Close() {
    if (Fd_ >= 0) close(Fd_);
    Fd_ = -1;
  }
  // Waits until `text` has arrived after what the last wait found.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      const size_t at = Seen_.find(text, Mark_);
      if (at != std::string::npos) {
        Mark_ = at + text.size();
        return true;
      }
      if (!ReadSome(end)) return false;
    }
  }
  // Waits for the far end to close; true for an orderly end of stream.
  bool WaitClosed(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (ReadSome(end)) {
    }
    return Eof_;
  }
  void Send(const std::string& bytes) { (void)!send(Fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  const std::string& Seen() const { return Seen_; }
  std::string Since() const { return Seen_.substr(Mark_); }
  int Fd() const { return Fd_; }
  bool Connected = false;
  std::string Term;  // the terminal type told when asked; "" refuses

 private:
  struct Adopted {};
  Caller(int fd, Adopted) : Connected(true), Fd_(fd) {}
  // Answers the telnet questions that have arrived whole.
  void Answer() {
    constexpr char kIac = char(255), kWill = char(251), kWont = char(252), kDo = char(253), kDont = char(254),
                   kSb = char(250), kSe = char(240), kTtype = char(24), kCharset = char(42);
    while (Answered_ + 2 < Seen_.size()) {
      const size_t at = Seen_.find(kIac, Answered_);
      if (at == std::string::npos || at + 2 >= Seen_.size()) {
        Answered_ = at == std::string::npos ? Seen_.size() : at;
        return;
      }
      const char cmd = Seen_[at + 1], opt = Seen_[at + 2];
      if (cmd == kSb) {
        const size_t end = Seen_.find(std::string{kIac, kSe}, at);
        if (end == std::string::npos) return;
        if (opt == kTtype && at + 3 < end && Seen_[at + 3] == 1)
          Send(std::string{kIac, kSb, kTtype, 0} + Term + std::string{kIac, kSe});
        Answered_ = end + 2;
        continue;
      }
      if (cmd == kDo && opt == kTtype) Send(std::string{kIac, Term.empty() ? kWont : kWill, kTtype});
      if (cmd == kWill && opt == kCharset) Send(std::string{kIac, kDont, kCharset});
      Answered_ = at + (cmd == kIac ? 2 : 3);
    }
  }
  bool ReadSome(std::chrono::steady_clock::time_point end) {
    if (Fd_ < 0 || Eof_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{Fd_, POLLIN, 0};
    if (poll(&p, 1, int(left.count())) <= 0) return false;
    char buf[8192];
    const ssize_t n = recv(Fd_, buf, sizeof buf, 0);
    if (n == 0) Eof_ = true;
    if (n <= 0) return false;
    Seen_.append(buf, size_t(n));
    Answer();
    return true;
  }
  int Fd_ = -1;
  std::string Seen_;
  size_t Mark_ = 0;
  size_t Answered_ = 0;  // Seen_ up to here is answered
  bool Eof_ = false;
};

}  // namespace testing_zox
