// The sysop's shell (F4): the program run, the message when it cannot be,
// and the host terminal handed over and taken back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>

#include "door/door.h"
#include "door/sysop.h"
#include "harness/scenario.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "platform/shell.h"
#include "platform/tty.h"
#include "support_wait.h"

using testing::HasSubstr;
using testing::Not;
using testing_zox::Scenario;
namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for the test's time.
struct EnvVar {
  EnvVar(const char* name, const char* value) : Name(name) {
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv(name)) Old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that did not exist before is removed again rather than left empty, since the code
  // under test may tell the two apart.
  ~EnvVar() {
    if (Old)
      setenv(Name.c_str(), Old->c_str(), 1);
    else
      unsetenv(Name.c_str());
  }
  std::string Name;
  std::optional<std::string> Old;
};

fs::path Script(const fs::path& dir, const std::string& body) {
  const fs::path p = dir / "shell.sh";
  // The temporary stream closes at the end of this statement. The script has to be closed before
  // it is run, because Linux refuses to execute a file that is still open for writing.
  std::ofstream(p) << "#!/bin/sh\n" << body;
  fs::permissions(p, fs::perms::owner_all);
  return p;
}

std::string Slurp(const fs::path& p) {
  // A missing file reads as an empty string, so an empty result alone does not show that the file
  // was written.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SysopShell, RunsComspecAndTheGameGoesOn) {
  Scenario s;
  // The script leaves two traces beside itself: the number of its arguments, which also proves
  // that it ran, and a copy of everything it could read from standard input.
  const fs::path sh = Script(s.Dir, "echo \"args=$#\" > \"$(dirname \"$0\")/ran\"\n"
                                    "cat > \"$(dirname \"$0\")/input\"\n");
  EnvVar comspec("COMSPEC", sh.c_str());
  s.Remote();
  s.Line.DropWhenEmpty = false;
  // A single DoorReadKey has to consume F4, run the script and then return the l, which shows that
  // the game goes on waiting after the shell.
  s.LocalExtended(platform::scan::F4).LocalKeys("l");
  uint8_t key = 0;
  s.Call([&] { key = door::DoorReadKey(); });
  EXPECT_EQ(key, 'l');
  EXPECT_EQ(Slurp(s.Dir / "ran"), "args=0\n");
  EXPECT_EQ(Slurp(s.Dir / "input"), "");  // no terminal: no input, not the caller's line
  EXPECT_EQ(s.Sent(), "");
  EXPECT_THAT(s.ScreenText(), Not(HasSubstr("Could not execute")));
}

TEST(SysopShell, ProgramThatCannotStartIsReportedLocally) {
  Scenario s;
  // The path is a DOS one that cannot be started here. The message is expected to name only the
  // part after the backslash, COMMAND.COM.
  EnvVar comspec("COMSPEC", "C:\\COMMAND.COM");
  s.Remote();
  s.Line.DropWhenEmpty = false;
  s.LocalExtended(platform::scan::F4).LocalKeys("l");
  uint8_t key = 0;
  s.Call([&] { key = door::DoorReadKey(); });
  EXPECT_EQ(key, 'l');
  EXPECT_THAT(s.ScreenText(), HasSubstr("Could not execute COMMAND.COM"));
  EXPECT_EQ(s.Sent(), "");
}

TEST(SysopShell, ComspecThenShellThenTheUsersShell) {
  {
    // Both variables last until the end of their block, so each case starts from the environment
    // the test found.
    EnvVar c("COMSPEC", "/opt/dos/command"), sh("SHELL", "/bin/zsh");
    EXPECT_EQ(platform::ShellProgram(), "/opt/dos/command");
  }
  {
    EnvVar c("COMSPEC", nullptr), sh("SHELL", "/bin/zsh");
    EXPECT_EQ(platform::ShellProgram(), "/bin/zsh");
  }
  {
    // An empty COMSPEC counts as unset. With SHELL missing too, the result depends on the machine,
    // so only an absolute path is required.
    EnvVar c("COMSPEC", ""), sh("SHELL", nullptr);
    const std::string p = platform::ShellProgram();
    EXPECT_FALSE(p.empty());
    EXPECT_EQ(p.front(), '/');
  }
}

// What the terminal side receives until `done` says it has all.
std::string ReadUntil(int master, const std::function<bool(const std::string&)>& done) {
  std::string out;
  char buf[4096];
  testing_zox::WaitUntil([&] {
    pollfd p{master, POLLIN, 0};
    // The inner poll does not wait; it empties what is there, and WaitUntil does the pausing and
    // sets the limit.
    while (poll(&p, 1, 0) > 0) {
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return true;
      out.append(buf, static_cast<size_t>(n));
    }
    return done(out);
  });
  return out;
}

TEST(SysopShell, HandsTheTerminalOverInItsNormalModeAndTakesItBack) {
  int master = -1, slave = -1;
  winsize ws{25, 80, 0, 0};
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  Scenario s;
  const fs::path out = s.Dir / "stty.txt";
  const fs::path sh = Script(s.Dir, "stty -a > \"" + out.string() + "\"\n");
  EnvVar comspec("COMSPEC", sh.c_str());
  std::string before, after;
  bool rawAfter = false;
  {
    platform::TtyKeyboard keys(slave);
    platform::TtyRenderer renderer(slave);
    ASSERT_TRUE(keys.Raw());
    s.Screen.AttachRenderer(&renderer);
    s.Call([&] {
      platform::WirePc(&s.Screen, &keys, nullptr);
      door::DoorWriteLn("the game's screen");
      s.Screen.Present();
      // Reading the first screen here keeps it out of the later capture, where the same text must
      // come from the redraw.
      before = ReadUntil(master, [](const std::string& got) { return got.find("game's") != std::string::npos; });
      door::SysopFunctionKey(4);
      after = ReadUntil(master, [](const std::string& got) {
        // The order matters: first the reset sent for the shell, then a clear screen after it,
        // then the game's text after that. If the reset is missing, the outer search starts at
        // npos and also finds nothing.
        const size_t redraw = got.find("\x1b[2J", got.find("\x1b[0m\x1b[?25h"));
        return redraw != std::string::npos && got.find("the game's screen", redraw) != std::string::npos;
      });
      termios t{};
      // The mode is read while the keyboard object still exists, so it shows what the return from
      // the shell set up.
      tcgetattr(slave, &t);
      rawAfter = (t.c_lflag & (ICANON | ECHO)) == 0;
    });
    // The renderer is about to go out of scope, while the screen lives on in the scenario.
    s.Screen.AttachRenderer(nullptr);
  }
  const std::string modes = Slurp(out);
  EXPECT_THAT(modes, HasSubstr(" icanon"));
  // stty puts a minus before a mode that is off. The blank after -echo below keeps names such as
  // -echonl and -echoprt from matching.
  EXPECT_THAT(modes, Not(HasSubstr("-icanon")));
  EXPECT_THAT(modes, Not(HasSubstr("-echo ")));
  EXPECT_TRUE(rawAfter);
  EXPECT_THAT(before, HasSubstr("game's"));
  // the shell got a reset terminal; afterwards the screen is drawn anew
  const size_t reset = after.find("\x1b[0m\x1b[?25h");
  ASSERT_NE(reset, std::string::npos);
  const size_t redraw = after.find("\x1b[2J", reset);
  ASSERT_NE(redraw, std::string::npos);
  EXPECT_NE(after.find("the game's screen", redraw), std::string::npos);
  close(slave);
  close(master);
}

}  // namespace
