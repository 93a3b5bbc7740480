// The door program: one process serves one caller on one node.
#include <unistd.h>

#include <strings.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "door/door.h"
#include "engine/dispatch.h"
#include "platform/args.h"
#include "platform/console.h"
#include "platform/dospath.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "platform/random.h"
#include "platform/signals.h"
#include "platform/spy_port.h"
#include "platform/tty.h"
#include "session/session.h"

namespace {
// Exit code of a fault of the program itself (sysexits' EX_SOFTWARE).
constexpr int kInternalError = 70;

// A door without a terminal offers its console to the sysop's viewer in
// the installation's TEMP folder, once the drop file has named the node.
std::unique_ptr<platform::SpyPort> OfferConsole(platform::Console& screen) {
  platform::Pc& pc = platform::ThePc();
  if (dynamic_cast<platform::TtyKeyboard*>(pc.Keys)) return nullptr;  // a sysop sits there
  auto port = std::make_unique<platform::SpyPort>(pc.Keys, &screen);
  const door::CallerInfo& c = door::gDoor.Caller;
  std::string err;
  if (!port->Open(platform::HostPath(platform::HomeDir() + "TEMP"), door::gDoor.Config.NodeNumber,
                  c.FirstName + " " + c.LastName, err)) {
    std::fprintf(stderr, "zoxzub: node %d has no sysop view: %s\n", door::gDoor.Config.NodeNumber, err.c_str());
    return nullptr;
  }
  platform::WirePc(&screen, port.get(), pc.Wire);
  return port;
}

// --help, in any case: the board's switches know no such word (a switch
// is its first letter, and "-" names none), so it changes none of them.
bool AskedForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (strcasecmp(argv[i], "--help") == 0) return true;
  return false;
}

void Help() {
  std::printf(
      "usage: zoxzub [/L] [/N<node>] [/P<dir>] [/C<port>] [/B<speed>] [/M<xx>]\n"
      "              [/V] [/W] [/F | /H] [DEBUG]\n"
      "The ZOX!ZUB door: one caller on one node. Its control file ZOX!ZUB.CTL and\n"
      "the data files lie in the folder of this program (zoxzub-setup lays it out);\n"
      "the board starts it for each caller with the node and its drop file's folder.\n"
      "  /L          local logon on this terminal, without a drop file\n"
      "  /N<node>    node number (default 1; some drop files name it)\n"
      "  /P<dir>     folder of the drop file (default: the current folder)\n"
      "  /C<port>    COM port (COMPORT in the control file wins)\n"
      "  /B<speed>   locked line speed in bit/s (LOCKBAUD in the control file wins)\n"
      "  /M<xx>      read the control file ZOX!ZUB<xx>.CTL instead\n"
      "  /V          local screen off during the start-up\n"
      "  /W          report a network on the multitasker line\n"
      "  /F, /H      maintenance run: purge the characters that killed themselves\n"
      "  DEBUG       debug output\n"
      "  --help      this text\n"
      "A switch may begin with - instead of /, in any case; a later one wins.\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (AskedForHelp(argc, argv)) {
    Help();
    return 0;
  }
  platform::SetArgs(std::vector<std::string>(argv, argv + argc));
  platform::InstallSignalHandlers();
  platform::RandomizeFromClock();

  // The local console: drawn on the terminal the door runs in, if any.
  platform::Console screen;
  std::unique_ptr<platform::TtyRenderer> renderer;
  const bool watched = isatty(STDOUT_FILENO);
  if (watched) {
    renderer = std::make_unique<platform::TtyRenderer>(STDOUT_FILENO);
    screen.AttachRenderer(renderer.get());
  }
  std::unique_ptr<platform::Keyboard> keys;
  if (isatty(STDIN_FILENO))
    keys = std::make_unique<platform::TtyKeyboard>(STDIN_FILENO);
  else
    keys = std::make_unique<platform::PipeKeyboard>(STDIN_FILENO);
  platform::WirePc(&screen, keys.get(), nullptr);
  platform::ThePc().ScreenWatched = watched;
  std::unique_ptr<platform::SpyPort> spyPort;

  int code = 0;
  std::string internalError;
  try {
    session::OpenDoor();
    if (!watched) spyPort = OfferConsole(screen);
    session::StartSession();  // returns with the player known
    engine::RoomDispatch();   // every session ends through Halt
  } catch (const platform::HaltRequest& h) {
    code = h.Code;
  } catch (const std::exception& e) {
    internalError = e.what();
  } catch (...) {
    internalError = "unknown exception";
  }
  if (!internalError.empty()) {
    // A fault of the program itself: the line is closed and the scratch
    // files go as at every end, and the sysop learns what happened.
    try {
      platform::Halt(kInternalError);
    } catch (const platform::HaltRequest& h) {
      code = h.Code;
    }
  }
  if (spyPort) {
    platform::WirePc(&screen, keys.get(), nullptr);
    spyPort.reset();
  }
  platform::TtyRestore();
  if (!internalError.empty()) std::fprintf(stderr, "zoxzub: internal error: %s\n", internalError.c_str());
  return code;
}
