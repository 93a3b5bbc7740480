// The door program: one process serves one caller on one node.
#include <unistd.h>

#include <memory>

#include "platform/args.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "platform/random.h"
#include "platform/signals.h"
#include "session/session.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  platform::SetArgs(args);
  platform::InstallSignalHandlers();
  platform::RandomizeFromClock();

  static platform::Console screen;
  std::unique_ptr<platform::Keyboard> keys;
  keys = std::make_unique<platform::PipeKeyboard>(0);
  platform::WirePc(&screen, keys.get(), nullptr);
  try {
    session::RunSession();
  } catch (const platform::HaltRequest& h) {
    return h.Code;
  }
  return 0;
}
