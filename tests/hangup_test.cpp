// The caller hangs up at every kind of prompt: the real door on a
// pseudo-terminal (the sysop's console) with the caller on a socket. It
// ends with exit code 0, leaves the player record as last saved, restores
// the sysop's terminal and leaves no scratch file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "base/text.h"
#include "nodes/node_file_io.h"
#include "players/player_record.h"
#include "screen/screen_data.h"
#include "support_door.h"
#include "support_pty.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_zox::DoorInstallation;
using testing_zox::PtyProcess;
using testing_zox::ReadWhole;
using testing_zox::WriteWhole;
using Clock = std::chrono::steady_clock;

namespace {

// The caller's end of the line.
struct Caller {
  int Fd = -1;
  std::string Got;
  bool Read(int ms) {
    pollfd p{Fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buf[8192];
    const ssize_t n = recv(Fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n <= 0) return false;
    Got.append(buf, static_cast<size_t>(n));
    return true;
  }
  // Waits for text to arrive at or behind `from` in what was read.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = 15s, size_t from = 0) {
    const auto end = Clock::now() + limit;
    while (Got.find(text, from) == std::string::npos)
      if (Clock::now() > end) return false;
      else Read(20);
    return true;
  }
  // Bytes that arrive within ms.
  size_t Quiet(int ms) {
    const size_t before = Got.size();
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) Read(10);
    return Got.size() - before;
  }
  void Send(const std::string& s) { (void)!send(Fd, s.data(), s.size(), MSG_NOSIGNAL); }
};

struct Session {
  Caller& C;
  PtyProcess& Sysop;
  std::string Docs;  // the installation's DOCS directory
};

// Keys of the sysop's terminal (xterm).
constexpr const char* kF2 = "\x1bOQ";
constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF4 = "\x1bOS";

bool LogIn(Session& s) {
  if (!s.C.WaitFor("\x1b[2J", 15s)) return false;  // the title
  s.C.Send("L");
  if (!s.C.WaitFor("Gib dein PW")) return false;
  s.C.Send("GEHEIM\r");
  if (!s.C.WaitFor("nen Preview")) return false;  // the town gate
  s.C.Send("REIN\r");
  return s.C.WaitFor("Was willste nu? ");
}

// Brings the session to a prompt of one kind; false when it never came.
struct Case {
  const char* Name;
  std::function<bool(Session&)> ToPrompt;
  bool Saved = false;  // the game saved before the hang-up
};

const Case kCases[] = {
    {"Key",
     [](Session& s) {
       if (!s.C.WaitFor("\x1b[2J", 15s)) return false;  // the title, then its key wait
       for (int i = 0; i < 50 && s.C.Quiet(200) > 0; ++i) {
       }
       return true;
     }},
    {"Password",
     [](Session& s) {
       s.C.WaitFor("\x1b[2J", 15s);
       s.C.Send("L");
       return s.C.WaitFor("Gib dein PW");
     }},
    {"Line", LogIn},
    {"Number", [](Session& s) { return LogIn(s) && (s.C.Send("MENU\r"), s.C.WaitFor("13. EXiT")); }},
    {"AnimatedPrompt",
     [](Session& s) {
       if (!LogIn(s)) return false;
       // PressEnter chooses between a still and an animated prompt: ask
       // again until the animation runs. A still prompt is known by its
       // text; the animation by its line drawn over and over (each frame
       // ends by clearing it). Nothing here depends on how fast the door is.
       for (int tries = 0; tries < 40; ++tries) {
         const size_t from = s.C.Got.size();
         s.C.Send("STATUS\r");
         if (!s.C.WaitFor("Wo bist du ?", 15s, from)) return false;
         const size_t screen = s.C.Got.find("Wo bist du ?", from);
         const auto end = Clock::now() + 30s;
         for (bool still = false; !still;) {
           // Telnet doubles byte 255 (IAC IAC): the still prompts use it.
           std::string behind = s.C.Got.substr(screen);
           for (size_t at = behind.find("\xff\xff"); at != std::string::npos; at = behind.find("\xff\xff", at + 1))
             behind.erase(at, 1);
           size_t frames = 0;
           for (size_t at = behind.find("\x1b[K"); at != std::string::npos; at = behind.find("\x1b[K", at + 1))
             ++frames;
           if (frames >= 5) return true;
           for (const screen::StaticPrompt& p : screen::kStaticPrompts)
             still |= behind.find(base::CenterText(p.Plain)) != std::string::npos ||
                      (!p.Ansi.empty() && behind.find(p.Ansi) != std::string::npos);
           if (!still && Clock::now() > end) return false;
           s.Sysop.Drain(5ms);  // the local screen is drawn each frame: keep its terminal read
           s.C.Read(15);
         }
         s.C.Send("\r");
         if (!s.C.WaitFor("Was willste nu? ", 15s, screen)) return false;
       }
       return false;
     }},
    {"UserListPager", [](Session& s) { return LogIn(s) && (s.C.Send("LIST\r"), s.C.WaitFor("Mehr? J/N")); }},
    {"Chat", [](Session& s) { return LogIn(s) && (s.Sysop.Send(kF2), s.C.WaitFor("wants to chat")); }},
    {"TextViewer",
     [](Session& s) {
       if (!LogIn(s)) return false;
       s.Sysop.Send(kF3);
       if (!s.Sysop.WaitFor("Path:", 10s)) return false;
       s.Sysop.Send(s.Docs + "/LONG.TXT\r");
       return s.C.WaitFor("[Q]uit [T]op");
     }},
    {"Shell",
     [](Session& s) {
       if (!LogIn(s)) return false;
       s.Sysop.Send(kF4);
       return s.Sysop.WaitFor("SHELL-RUNNING", 10s);  // the shell's own word
     }},
    {"FileTransfer",
     [](Session& s) {
       if (!LogIn(s)) return false;
       s.C.Send("@SEND\r");
       return s.C.WaitFor("**\x18" "B0");  // Zmodem's first header: the transfer runs
     }},
    {"Farewell",
     [](Session& s) {
       if (!LogIn(s)) return false;
       s.C.Send("GO 1\r");
       if (!s.C.WaitFor("Was willste nu? ", 10s)) return false;
       s.C.Send("EXIT\r");
       return s.C.WaitFor("NO CARRIER");
     },
     true},
};

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().lexically_relative(dir).string());
  return names;
}

class HangUp : public testing::TestWithParam<Case> {};

TEST_P(HangUp, EndsCleanly) {
  const Case& c = GetParam();
  const fs::path root = fs::temp_directory_path() / ("zoxzub-hangup-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "work");
  fs::create_directories(root / "tmp");
  DoorInstallation inst(root / "door");
  ASSERT_TRUE(inst.Ok);
  inst.Control({"BBSTYPE DOOR32"});
  // John and 29 others, so that the user list asks "Mehr?".
  std::string users;
  for (int i = 0; i < 30; ++i) {
    const players::RecordBytes b = players::EncodeRecord(
        players::NewCharacter(i == 0 ? "JOHN SMITH" : "SPIELER " + std::to_string(i), "GEHEIM", "Zwerg", false));
    users.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  WriteWhole(inst.Dir / "USERS.MUD", users);
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  WriteWhole(inst.Dir / "DOCS" / "LONG.TXT", text);
  const fs::path shell = root / "shell.sh";
  WriteWhole(shell, "#!/bin/sh\necho SHELL-RUNNING\nsleep 2\n");
  fs::permissions(shell, fs::perms::owner_all);

  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  fcntl(sv[0], F_SETFD, FD_CLOEXEC);  // the door must not hold the caller's end
  fs::create_directories(inst.Dir / "node1");
  WriteWhole(inst.Dir / "node1" / "DOOR32.SYS", "2\r\n" + std::to_string(sv[1]) +
                                                    "\r\n38400\r\nZOX Land\r\n1\r\nJOHN SMITH\r\njs\r\n100\r\n60\r\n0\r\n1\r\n");
  const std::set<std::string> before = Names(inst.Dir);
  // The door's own environment: the sysop's shell and a temporary
  // directory to watch.
  const std::string oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  // F4 runs COMSPEC; @SEND runs through it too, so only the shell case sets it.
  if (std::string(c.Name) == "Shell") setenv("COMSPEC", shell.c_str(), 1);
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  PtyProcess sysop({inst.Program(), "/P" + (inst.Dir / "node1").string(), "/N1"}, (root / "work").string());
  unsetenv("COMSPEC");
  if (oldTmp.empty())
    unsetenv("TMPDIR");
  else
    setenv("TMPDIR", oldTmp.c_str(), 1);
  close(sv[1]);
  Caller caller;
  caller.Fd = sv[0];
  Session s{caller, sysop, (inst.Dir / "DOCS").string()};

  ASSERT_TRUE(c.ToPrompt(s)) << c.Name << ": the prompt never came\n" << caller.Got << "\n" << sysop.Output();
  close(caller.Fd);  // the hang-up
  EXPECT_EQ(sysop.Wait(60s), 0) << c.Name << "\n" << sysop.Output();

  // The record as the game last saved it: untouched, or saved by EXIT.
  const std::string after = ReadWhole(inst.Dir / "USERS.MUD");
  ASSERT_EQ(after.size(), users.size());
  EXPECT_EQ(after.substr(players::kRecordSize), users.substr(players::kRecordSize));
  const players::PlayerRecord john = players::DecodeRecord(reinterpret_cast<const uint8_t*>(after.data()));
  EXPECT_EQ(john.Location, c.Saved ? "Mainstreet Sued" : "Mainstreet") << c.Name;
  // The terminal is back as it was: cursor shown, attributes reset, and
  // the line discipline cooked again.
  const std::string& screen = sysop.Output();
  EXPECT_NE(screen.rfind("\x1b[0m\x1b[?25h\x1b[?7h"), std::string::npos) << c.Name;
  EXPECT_TRUE(sysop.Cooked()) << c.Name;
  // No scratch file: not here, not in the temporary directory, none added
  // to the installation.
  EXPECT_TRUE(fs::is_empty(root / "work")) << c.Name;
  EXPECT_TRUE(fs::is_empty(root / "tmp")) << c.Name;
  // The node's lock file stays, as NODEINFO.MUD does, and so do the board
  // of rung bells and the characters' claims; its doorbell goes.
  std::set<std::string> left = Names(inst.Dir);
  left.erase("TEMP/NODE1.LCK");
  left.erase(std::string("TEMP/") + nodes::kBellBoardName);
  left.erase(std::string("TEMP/") + players::kClaimFile);
  EXPECT_EQ(left, before) << c.Name;
  std::error_code ec;
  fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(AtEveryPrompt, HangUp, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.Name); });

}  // namespace
