// Runs door sessions inside the test process: scripted keys on a test line
// and a local keyboard, a virtual clock, a fixed seed, a headless console
// and a fresh installation directory.
//
//   Scenario s;
//   s.Remote().Keys("E");
//   EXPECT_EQ(s.Run(), 0);
//   EXPECT_THAT(s.Sent(), HasSubstr("Thanx for Playing ZOX!ZUB"));
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/line.h"

namespace testing_zox {

class Scenario {
 public:
  explicit Scenario(uint32_t seed = 1);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // A caller on the test line (otherwise a local logon). With
  // DefaultCaller he arrives in a DOOR.SYS the harness writes: FLIMMOR,
  // ANSI, 120 minutes, COM1 at 38400.
  Scenario& Remote();
  // Bytes the caller types (implies Remote).
  Scenario& Keys(std::string_view bytes);
  // Keys typed on the local keyboard (PC codes).
  Scenario& LocalKeys(std::string_view keys);
  Scenario& LocalExtended(uint8_t scanCode);
  // Command-line arguments after the program name.
  Scenario& Args(std::vector<std::string> args);
  // Appends a line (CR LF) to the installation's control file.
  Scenario& ControlLine(std::string_view line);
  // Writes a file into the installation (directories made as needed).
  Scenario& WriteFile(std::string_view name, std::string_view bytes);
  // The caller's first and last name, set right after DoorInit (as a drop
  // file would give them, upper-cased).
  Scenario& Caller(std::string first, std::string last);

  // Runs a whole session as main does (OpenDoor, the caller's name,
  // StartSession, RoomDispatch); returns its exit code.
  int Run();
  // Runs `body` as if inside a session that DoorInit has set up (the local
  // screen cleared as start-up does); returns the exit code when it halts,
  // -1 when it returns.
  int Call(const std::function<void()>& body);
  // Runs DoorInit alone; the exit code when it halts, -1 when it returns.
  int Init();

  // Everything sent to the caller so far, and the same since the last Take.
  const std::string& Sent() const { return Line.Output; }
  std::string TakeSent() { return Line.Take(); }
  std::string Row(int row) const { return Screen.RowText(row); }
  std::string ScreenText() const;  // all 25 rows joined by '\n'
  std::filesystem::path File(std::string_view name) const { return Dir / std::string(name); }
  std::string ReadFile(std::string_view name) const;

  platform::Console Screen;
  platform::ScriptedKeyboard Keyboard;
  platform::TestLine Line;
  platform::VirtualClock Clock;
  std::filesystem::path Dir;
  // The harness provides the caller: a DOOR.SYS for Remote(), else Enter
  // typed first at the local logon (the sysop's name). Clear it when the
  // test writes its own drop file or types the logon itself.
  bool DefaultCaller = true;
  // Devices the session uses instead of Keyboard and Line (ones that can
  // wake a wait, on descriptors); nullptr: the scripted ones.
  platform::Keyboard* OwnKeyboard = nullptr;
  platform::Line* OwnLine = nullptr;

 private:
  void Prepare();
  // What the drop file would have said of the caller (Caller()).
  void NameCaller();
  int Guard(const std::function<void()>& body);
  bool Remote_ = false;
  bool DropWritten_ = false;
  uint32_t Seed_;
  std::vector<std::string> Args_;
  bool CallerSet_ = false;
  std::string CallerFirst_, CallerLast_;
};

// Strips escape sequences: what a terminal would show as text.
std::string VisibleText(std::string_view bytes);

}  // namespace testing_zox
