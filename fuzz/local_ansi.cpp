// The local ANSI interpreter: whatever the game or a typed echo sends to
// the sysop's screen.
//
// Input: one byte of settings (colour display, a caller's echo or the
// game's output, ANSI on the local screen), then the bytes written.
#include <string>

#include "door/door.h"
#include "fuzz_support.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const uint8_t mode = fuzz::TakeByte(in);
  platform::Console screen;
  platform::ScriptedKeyboard keys;
  platform::WirePc(&screen, &keys, nullptr);
  door::ResetDoorState();
  door::gDoor.ColorDisplay = (mode & 1) == 0;
  door::gDoor.LocalAnsi = (mode & 4) == 0;
  screen.Window(1, 1, 80, 24);
  // In pieces, as the door writes: a sequence may be cut between two writes.
  const size_t piece = 1 + (mode >> 3);
  while (!in.empty()) {
    const std::string_view part = in.substr(0, piece);
    in.remove_prefix(part.size());
    if (mode & 2)
      door::DoorWriteTyped(part);
    else
      door::LocalAnsiWrite(part);
    FUZZ_CHECK(screen.WhereX() >= 1 && screen.WhereX() <= 80, std::to_string(screen.WhereX()));
    FUZZ_CHECK(screen.WhereY() >= 1 && screen.WhereY() <= 24, std::to_string(screen.WhereY()));
    FUZZ_CHECK(screen.WindMinY() == 1 && screen.WindMaxY() == 24, std::to_string(screen.WindMaxY()));
    FUZZ_CHECK(door::gDoor.Ansi.Buffer.size() <= 256, std::to_string(door::gDoor.Ansi.Buffer.size()));
  }
  platform::WirePc(nullptr, nullptr, nullptr);
  return 0;
}
