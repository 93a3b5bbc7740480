/*
 * Builds a throwaway installation, wires scripted devices into the door's global state and runs a
 * session, or a part of one, against them. The setters return the object for chaining. Run, Call
 * and Init each begin with Prepare, which turns the collected input into arguments, devices and
 * freshly reset globals; Guard then runs the code and turns a halt into an exit code. Since that
 * state is global, scenarios run one after another, and input must be given before the run that is
 * to use it.
 */
#include "harness/scenario.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "door/door.h"
#include "door/door_init.h"
#include "door/serial/com.h"
#include "door/serial/line_config.h"
#include "platform/args.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/random.h"
#include "platform/signals.h"
#include "players/player_record.h"
#include "session/session.h"
#include "session/state.h"
#include "tools/setup/setup.h"

namespace testing_zox {
namespace fs = std::filesystem;

namespace {
std::atomic<int> gCounter{0};
}

Scenario::Scenario(uint32_t seed) : Seed_(seed) {
  // The process id keeps parallel test processes apart, the counter the scenarios within one
  // process.
  Dir = fs::temp_directory_path() /
        ("zoxzub-test-" + std::to_string(getpid()) + "-" + std::to_string(gCounter++));
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  const fs::path prog = Dir / "program.stub";
  std::ofstream(prog) << "#!/bin/sh\n";
  setup::SetupOptions opt{Dir.string(), prog.string(), ZOX_SOURCE_DIR "/install"};
  std::vector<std::string> done;
  std::string err;
  if (!setup::SetupInstallation(opt, done, err)) throw std::runtime_error(err);
  fs::remove(prog);
  Line.DropWhenEmpty = true;
}

Scenario::~Scenario() {
  // The wired devices are members of this object, so the globals must let go of them before they
  // are destroyed.
  platform::WirePc(nullptr, nullptr, nullptr);
  platform::SetSystemClock(nullptr);
  door::ComSelect(nullptr);
  platform::ResetExitProcs();
  session::gAfterDoorInit = nullptr;
  players::ClosePlayerFile();
  std::error_code ec;
  // The overload with an error code reports a failed removal without throwing out of the
  // destructor.
  fs::remove_all(Dir, ec);
}

Scenario& Scenario::Remote() {
  Remote_ = true;
  return *this;
}

Scenario& Scenario::Keys(std::string_view bytes) {
  Remote_ = true;
  Line.Feed(bytes);
  return *this;
}

Scenario& Scenario::LocalKeys(std::string_view keys) {
  Keyboard.Type(keys);
  return *this;
}

Scenario& Scenario::LocalExtended(uint8_t scanCode) {
  Keyboard.Extended(scanCode);
  return *this;
}

Scenario& Scenario::Args(std::vector<std::string> args) {
  Args_ = std::move(args);
  return *this;
}

Scenario& Scenario::Caller(std::string first, std::string last) {
  CallerSet_ = true;
  CallerFirst_ = std::move(first);
  CallerLast_ = std::move(last);
  return *this;
}

Scenario& Scenario::ControlLine(std::string_view line) {
  std::ofstream(Dir / "ZOX!ZUB.CTL", std::ios::binary | std::ios::app) << line << "\r\n";
  return *this;
}

Scenario& Scenario::WriteFile(std::string_view name, std::string_view bytes) {
  const fs::path p = Dir / std::string(name);
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  return *this;
}

void Scenario::Prepare() {
  std::vector<std::string> argv{(Dir / "zoxzub").string()};
  if (DefaultCaller && Remote_) {
    // ControlLine appends, so without this flag a second run of the same scenario would add the
    // BBSTYPE line again.
    if (!DropWritten_) {
      WriteFile("DROP/DOOR.SYS",
                "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nY\r\nY\r\nY\r\nFLiMMoR\r\n"
                "Berlin\r\n030 000000\r\n030 000000\r\nSECRET\r\n100\r\n1\r\n01/01/97\r\n"
                "7200\r\n120\r\nGR\r\n");
      ControlLine("BBSTYPE DOORSYS");
      DropWritten_ = true;
    }
    argv.push_back("/P" + (Dir / "DROP").string());
  } else if (DefaultCaller) {
    // Goes in front so that the logon reads it before keys queued with LocalKeys.
    Keyboard.Keys.push_front('\r');
  }
  argv.insert(argv.end(), Args_.begin(), Args_.end());
  platform::SetArgs(argv);
  // The line is wired only for a remote caller, so OwnLine has no effect unless Remote or Keys was
  // called.
  platform::WirePc(&Screen, OwnKeyboard ? OwnKeyboard : &Keyboard, Remote_ ? (OwnLine ? OwnLine : &Line) : nullptr);
  platform::SetSystemClock(&Clock);
  platform::SeedRandom(Seed_);
  platform::ResetExitProcs();
  platform::ResetSignals();
  door::ResetDoorState();
  session::gSession.Run = {};  // the run flags of a program that has just started
  door::ComSelect(nullptr);
  // The test machine has no serial ports: COM n without a wired line fails.
  door::gDoor.LineSettings.DevicePrefix = (Dir / "dev" / "ttyS").string();
  session::gAfterDoorInit = nullptr;
  players::ClosePlayerFile();  // a file of an earlier scenario's directory
  if (CallerSet_)
    session::gAfterDoorInit = [this] {
      door::gDoor.Caller.FirstName = CallerFirst_;
      door::gDoor.Caller.LastName = CallerLast_;
    };
}

int Scenario::Guard(const std::function<void()>& body) {
  try {
    // Only a halt is caught; other exceptions pass through to the test.
    body();
  } catch (const platform::HaltRequest& h) {
    return h.Code;
  }
  return -1;
}

int Scenario::Run() {
  Prepare();
  return Guard([] { session::RunSession(); });
}

int Scenario::Call(const std::function<void()>& body) {
  Prepare();
  return Guard([&] {
    const int64_t begin = Clock.NowMs();
    door::DoorInit(platform::HomeDir() + "\\ZOX!ZUB.CTL");
    if (session::gAfterDoorInit) session::gAfterDoorInit();
    door::gDoor.LocalAnsi = true;
    Screen.ClrScr();
    // From here on Sent() holds only what the body itself sends.
    Line.Output.clear();
    // Start-up's time slice neither counts as the session asking the line
    // for more nor as time of the body.
    Line.AskedWhenEmpty = false;
    Clock.Set(begin);
    body();
  });
}

int Scenario::Init() {
  Prepare();
  return Guard([] { door::DoorInit(platform::HomeDir() + "\\ZOX!ZUB.CTL"); });
}

std::string Scenario::ScreenText() const {
  std::string s;
  for (int r = 1; r <= platform::kScreenRows; ++r) {
    s += Screen.RowText(r);
    s += '\n';
  }
  return s;
}

// A file that cannot be opened reads as an empty string, just as an empty file does.
std::string Scenario::ReadFile(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Drops everything from ESC [ to the first letter, so "\x1b[1;33mHi" becomes "Hi". An ESC without
// the bracket is kept.
std::string VisibleText(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !((bytes[i] >= 'A' && bytes[i] <= 'Z') || (bytes[i] >= 'a' && bytes[i] <= 'z')))
        ++i;
      continue;
    }
    out.push_back(bytes[i]);
  }
  return out;
}

}  // namespace testing_zox
