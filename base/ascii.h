// Control bytes by name, as the keyboard and the line bring them and as
// the door writes them. This header includes nothing of the game.
#pragma once
#include <cstdint>

namespace base {

enum Ascii : uint8_t {
  kBell = 7,
  kBackspace = 8,
  kTab = 9,
  kLineFeed = 10,
  kFormFeed = 12,  // clears the screen
  kEnter = 13,     // carriage return
  kCtrlZ = 26,     // the end of a DOS text file
  kEscape = 27,
  kDel = 127,
};

}  // namespace base
