// What the load tools share: an installation with the telnet front end on
// loopback, callers who register a new character each, and the figures.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"

namespace load_support {

constexpr const char* kPrompt = "Was willste nu? ";
constexpr const char* kBox = "Neue Nachricht:";

// The registration: what the caller waits for, then what he types.
struct Step {
  const char* Expect;
  std::string Send;
};

inline std::vector<Step> Registration(const std::string& name) {
  return {{"Namen ein:\r\n>", name + "\r"}, {"Weilchen!", "L"},         {"ein ---> ", "pw\r"},
          {"Neuer User", "j"},              {"Geschlecht", "m"},         {"Berufung", "Baecker\r"},
          {"Hilfetext.", "REIN\r"},         {kPrompt, ""}};
}

// Names of letters only, unique: LAST TEST<AAA..>.
inline std::string NameOf(int i) {
  std::string code;
  for (int k = 0; k < 3; ++k, i /= 26) code.insert(code.begin(), char('A' + i % 26));
  return "Last Test" + code;
}

inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

inline std::vector<pid_t> Children(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> out;
  pid_t p;
  while (in >> p) out.push_back(p);
  return out;
}

inline double CpuOf(const std::vector<pid_t>& pids) {
  double s = 0;
  for (pid_t p : pids) s += bench_support::CpuSeconds(p);
  return s;
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Room for many callers' sockets.
inline void RaiseFileLimit() {
  rlimit rl{};
  getrlimit(RLIMIT_NOFILE, &rl);
  rl.rlim_cur = std::max<rlim_t>(rl.rlim_cur, std::min<rlim_t>(rl.rlim_max, 4096));
  setrlimit(RLIMIT_NOFILE, &rl);
}

// A new installation of 255 nodes in `dir` with `controlLines` added to
// its control file, made by the zoxzub-setup in binDir, or in
// $ZOXZUB_BIN_DIR (another build's programs, for a comparison); false when
// the setup failed.
inline bool Install(const std::filesystem::path& dir, std::string binDir,
                    const std::vector<std::string>& controlLines = {}) {
  if (const char* other = std::getenv("ZOXZUB_BIN_DIR")) binDir = other;
  std::filesystem::remove_all(dir);
  const std::string setup = binDir + "/zoxzub-setup --nodes 255 " + dir.string() + " >/dev/null";
  if (std::system(setup.c_str()) != 0) return false;
  std::ofstream ctl(dir / "ZOX!ZUB.CTL", std::ios::binary | std::ios::app);
  // Every caller comes from this machine's one address.
  ctl << "NEWPERHOUR 0\r\n";
  for (const std::string& l : controlLines) ctl << l << "\r\n";
  return true;
}

// Starts the installation's front end with `options` (and the
// installation after them); its log goes to telnetd.log there. Returns the
// first `lines` lines it prints, the ports it listens on ("" when it did
// not start).
inline std::string LaunchFrontEnd(const std::filesystem::path& dir, pid_t& server,
                                  const std::vector<std::string>& options, int lines = 1) {
  int out[2];
  if (pipe(out) != 0) return "";
  server = fork();
  if (server == 0) {
    dup2(out[1], 1);
    const int log = open((dir / "telnetd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    dup2(log, 2);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    const std::string prog = (dir / "zoxzub-telnetd").string();
    std::vector<std::string> args = options;
    args.insert(args.begin(), prog);
    args.push_back(dir.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(prog.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string printed;
  char ch;
  while (std::count(printed.begin(), printed.end(), '\n') < lines && read(out[0], &ch, 1) == 1) printed.push_back(ch);
  close(out[0]);
  return printed;
}

// The port of the loopback address on the line of `printed` that names
// `what` ("listening on", "web page on"); 0 when there is none.
inline int PortAfter(const std::string& printed, const std::string& what) {
  const size_t at = printed.find(what);
  if (at == std::string::npos) return 0;
  const size_t colon = printed.find(':', printed.find("127.0.0.1", at));
  return colon == std::string::npos ? 0 : std::atoi(printed.c_str() + colon + 1);
}

// Starts the front end on a free loopback port for callers who all come
// at once from one address (the greeting's limits are opened for them).
// The port, 0 when it did not start.
inline int StartFrontEnd(const std::filesystem::path& dir, pid_t& server) {
  return PortAfter(
      LaunchFrontEnd(dir, server, {"--listen", "127.0.0.1:0", "--greetings", "255", "--greetings-per-address", "255"}),
      "listening on");
}

// A caller's connection to the loopback port, Nagle off; -1 on failure.
inline int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace load_support
