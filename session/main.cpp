// The door program: one process serves one caller on one node.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "door/door.h"
#include "platform/args.h"
#include "platform/console.h"
#include "platform/dospath.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "platform/random.h"
#include "platform/resident.h"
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
}  // namespace

int main(int argc, char** argv) {
  // The room tables are built: their builders' code and the pages they
  // used and freed go back.
  platform::DropStartupCode();
  platform::ReleaseFreeMemory();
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
  if (!watched) session::gAfterDoorInit = [&] { spyPort = OfferConsole(screen); };

  int code = 0;
  std::string internalError;
  try {
    session::RunSession();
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
