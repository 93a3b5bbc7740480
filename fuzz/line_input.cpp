// Line input from the caller: keys with editing (Backspace, DEL, Ctrl-N,
// stacked commands, line ends of every kind) and the number reads.
//
// Input: one byte choosing the reads (two bits per read, lowest first:
// a line, a key, a byte, a long) and whether ";" stacks commands, then
// what the caller types. The session ends when the keys are used up.
#include <string>

#include "door/door.h"
#include "fuzz_support.h"
#include "platform/halt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const uint8_t plan = fuzz::TakeByte(in);
  const int code = fuzz::RunWithKeys(in, [plan] {
    door::gDoor.StackingOn = (plan & 0x80) == 0;
    door::gDoor.ReplayKeys = "AB;C\r";
    for (unsigned n = 0;; ++n) {
      switch ((plan >> (2 * (n % 3))) & 3) {
        case 0: {
          const std::string line = door::DoorReadLn();
          FUZZ_CHECK(line.size() <= 255, std::to_string(line.size()));
          FUZZ_CHECK(line.find('\r') == std::string::npos, line);
          FUZZ_CHECK(!door::gDoor.StackingOn || line.find(';') == std::string::npos, line);
          break;
        }
        case 1: {
          const uint8_t key = door::DoorReadKey();
          FUZZ_CHECK(key != 1, "");
          break;
        }
        case 2:
          door::DoorReadByte();
          break;
        default:
          door::DoorReadLong();
          break;
      }
      FUZZ_CHECK(door::gDoor.StackedCommands.size() <= 255, std::to_string(door::gDoor.StackedCommands.size()));
    }
  });
  // Used-up keys are a lost carrier: exit code 0.
  FUZZ_CHECK(code == 0, std::to_string(code));
  return 0;
}
