// The picture of the temple's pharmacist, routine 44.
#include "engine/pixels.h"
#include "world/scene.h"
#include "world/temple/temple.h"

namespace world {

// Qoz in his starry hat with the long white beard, his staff and the
// smoking pot; clears the screen like the other dialogue pictures.
void QozPicture() {
  DoorClrScr();
  if (!engine::AnsiCaller()) {
    DoorWriteLn("[QOZ] Der alte Qoz streicht sich durch seinen langen weissen Bart...");
    return;
  }
  DrawPixels(
      {
          "..............1................bb",
          ".............11...............bffb",
          "............1e1...............bffb",
          "...........1111................bb",
          "..........119111...............6",
          ".........1111111...............6",
          "........11e111191..............6",
          ".......11111111111.............6",
          "......1111119111e11............6",
          "....99999999999999999..........6",
          ".........ffeeeeeeff............6",
          ".........eeeeeeeeee............6",
          "........6ef0eeef0ee6...........6",
          ".........eeee66eeee............6",
          ".........eeeeeeeeee............6",
          "........ffffffffffff.........ee6",
          ".......fff7ffffffff7f.5555555ee6",
          "...55555ff7f4444ff7f555555555..6...7..7",
          "55555555ffffffff7fff55555555...6..7..7",
          "555555555ff7fffff7f555555555...6...7..7",
          "555555555fffff7fff5555555555...6..888888",
          "5555555555fff7fff55555555555...6..877778",
          "55555555555ff7ff555555555555...6..877778",
          "555555555555fff5555555555555...6...8888",
          "5555555555555f55555555555555...6",
          "5555555555555555555555555555...6",
      },
      20);
}

}  // namespace world
