// The real program with real clients: Debian's telnet on an inherited
// socket (DOOR32.SYS), picocom on a serial line made of a socat pty pair.
// The door runs in a pseudo-terminal of its own, the sysop's console.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "harness/scenario.h"
#include "support_pty.h"
#include "support_wait.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_zox::PtyProcess;
using testing_zox::Scenario;

// The full path of a tool on PATH, "" when it is not installed.
std::string Which(const std::string& tool) {
  for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
    const std::string p = dir + tool;
    if (access(p.c_str(), X_OK) == 0) return p;
  }
  return "";
}

// The door in a pseudo-terminal; extraFd becomes its descriptor 3.
struct Door {
  Door(const fs::path& program, const std::vector<std::string>& args, int extraFd, const fs::path& cwd) {
    winsize ws{25, 80, 0, 0};
    Pid = forkpty(&Master, nullptr, nullptr, &ws);
    if (Pid == 0) {
      if (extraFd >= 0) dup2(extraFd, 3);
      if (chdir(cwd.c_str()) != 0) _exit(126);
      std::vector<std::string> all{program.string()};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    Reader = std::thread([this] {
      char buf[4096];
      for (;;) {
        const ssize_t n = read(Master, buf, sizeof buf);
        if (n <= 0) break;
        std::lock_guard<std::mutex> lock(Mu);
        Screen.append(buf, static_cast<size_t>(n));
      }
      ReaderDone = true;
    });
  }
  // Exit code, or -1 when it did not end within the limit (then killed).
  int Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int st = 0;
    while (waitpid(Pid, &st, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        kill(Pid, SIGKILL);
        waitpid(Pid, &st, 0);
        return -1;
      }
      usleep(10000);
    }
    Ended = true;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  bool TerminalCooked() {
    termios t{};
    return tcgetattr(Master, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
  }
  // What the door drew; once it has ended, all of it (the reader may
  // still be behind on a busy machine).
  std::string Text() {
    if (Ended) testing_zox::WaitUntil([this] { return ReaderDone.load(); });
    std::lock_guard<std::mutex> lock(Mu);
    return Screen;
  }
  ~Door() {
    close(Master);
    if (Reader.joinable()) Reader.join();
  }
  int Master = -1;
  pid_t Pid = -1;
  std::thread Reader;
  std::atomic<bool> ReaderDone{false};
  bool Ended = false;
  std::mutex Mu;
  std::string Screen;
};

fs::path InstallRealProgram(Scenario& s) {
  const fs::path prog = s.Dir / "zoxzub";
  fs::copy_file(ZOX_BIN_DIR "/zoxzub", prog, fs::copy_options::overwrite_existing);
  fs::permissions(prog, fs::perms::owner_all);
  return prog;
}

TEST(RealClients, TelnetOnAnInheritedSocketAndTheHangUp) {
  const std::string telnet = Which("telnet");
  if (telnet.empty()) GTEST_SKIP() << "telnet is not installed";
  Scenario s;
  const fs::path prog = InstallRealProgram(s);
  s.ControlLine("BBSTYPE DOOR32");
  s.ControlLine("CHARSET UTF8");
  s.WriteFile("node/door32.sys", "2\r\n3\r\n38400\r\nTest BBS\r\n7\r\nHans Wurst\r\nHansi\r\n10\r\n30\r\n1\r\n2\r\n");

  const int lsn = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(lsn, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(lsn, 1), 0);
  socklen_t len = sizeof a;
  getsockname(lsn, reinterpret_cast<sockaddr*>(&a), &len);

  PtyProcess client({telnet, "127.0.0.1", std::to_string(ntohs(a.sin_port))});
  pollfd p{lsn, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 10000), 1);
  const int conn = accept(lsn, nullptr, nullptr);
  close(lsn);
  Door door(prog, {"/P" + (s.Dir / "node").string()}, conn, s.Dir);
  close(conn);

  ASSERT_TRUE(client.WaitFor("Weilchen", testing_zox::kPatience)) << client.Output();
  EXPECT_THAT(client.Output(), ::testing::HasSubstr("\u2588"));  // block graphics in UTF-8
  client.Send("l");
  ASSERT_TRUE(client.WaitFor("Gib dein PW", testing_zox::kPatience));
  client.Send("\r");
  ASSERT_TRUE(client.WaitFor("Neuer User", testing_zox::kPatience));
  client.Send("j");
  ASSERT_TRUE(client.WaitFor("Geschlecht", testing_zox::kPatience));
  // The client hangs up.
  kill(client.Pid(), SIGKILL);
  EXPECT_EQ(door.Wait(testing_zox::kPatience), 0);
  // The renderer draws only changed cells: the words come with cursor moves.
  EXPECT_THAT(door.Text(), ::testing::AllOf(::testing::HasSubstr("Carrier"), ::testing::HasSubstr("Dropped,"),
                                            ::testing::HasSubstr("returning")));
  EXPECT_TRUE(door.TerminalCooked());  // the sysop's terminal is back in its mode
}

TEST(RealClients, PicocomOnASocatPtyPair) {
  const std::string socat = Which("socat"), picocom = Which("picocom");
  if (socat.empty() || picocom.empty()) GTEST_SKIP() << "socat or picocom is not installed";
  Scenario s;
  const fs::path prog = InstallRealProgram(s);
  const fs::path a = s.Dir / "ttyA", b = s.Dir / "ttyB";
  PtyProcess link({socat, "pty,raw,echo=0,link=" + a.string(), "pty,raw,echo=0,link=" + b.string()});
  ASSERT_TRUE(testing_zox::WaitUntil([&] { return fs::exists(a) && fs::exists(b); }));
  s.ControlLine("BBSTYPE DOORSYS");
  s.ControlLine("COMDEVICE 1 " + a.string());
  s.ControlLine("CHARSET UTF8");
  s.WriteFile("node/DOOR.SYS",
              "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nY\r\nY\r\nY\r\nSerial Caller\r\nBerlin\r\n"
              "030 000000\r\n030 000000\r\nSECRET\r\n100\r\n1\r\n01/01/97\r\n7200\r\n60\r\nGR\r\n");
  Door door(prog, {"/P" + (s.Dir / "node").string()}, -1, s.Dir);
  PtyProcess term({picocom, "-q", "-b", "38400", b.string()});
  ASSERT_TRUE(term.WaitFor("Weilchen", testing_zox::kPatience)) << term.Output();
  term.Send("l");
  ASSERT_TRUE(term.WaitFor("Gib dein PW", testing_zox::kPatience));
  // The line goes away (the pty pair's end): lost carrier.
  kill(link.Pid(), SIGTERM);
  EXPECT_EQ(door.Wait(testing_zox::kPatience), 0);
  // The renderer draws only changed cells: the words come with cursor moves.
  EXPECT_THAT(door.Text(), ::testing::AllOf(::testing::HasSubstr("Carrier"), ::testing::HasSubstr("Dropped,"),
                                            ::testing::HasSubstr("returning")));
  EXPECT_TRUE(door.TerminalCooked());
  kill(term.Pid(), SIGKILL);
}

}  // namespace
