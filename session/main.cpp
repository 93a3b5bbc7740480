// The door program: one process serves one caller on one node.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "platform/args.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "platform/random.h"
#include "platform/signals.h"
#include "platform/tty.h"
#include "session/session.h"

namespace {
// Exit code of a fault of the program itself (sysexits' EX_SOFTWARE).
constexpr int kInternalError = 70;
}  // namespace

int main(int argc, char** argv) {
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
  platform::TtyRestore();
  if (!internalError.empty()) std::fprintf(stderr, "zoxzub: internal error: %s\n", internalError.c_str());
  return code;
}
