// The door program: one process serves one caller on one node.
#include <unistd.h>

#include <memory>

#include "platform/args.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "platform/random.h"
#include "platform/signals.h"
#include "platform/tty.h"
#include "session/session.h"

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
  try {
    session::RunSession();
  } catch (const platform::HaltRequest& h) {
    code = h.Code;
  }
  platform::TtyRestore();
  return code;
}
