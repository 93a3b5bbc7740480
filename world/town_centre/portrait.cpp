// The player's own portrait and his choices in the dialogues.
#include "world/town_centre/portrait.h"

#include "door/door.h"
#include "players/player_record.h"
#include "session/state.h"
#include "world/routines.h"
#include "world/town_centre/town_centre.h"

namespace world {

using door::DoorWriteLn;
using session::gSession;

void ShowPortrait() {
  if (gSession.Player.Flags[1] == 1)
    CallRoutine(32);
  else
    ShowPictureMalePortrait();
}

uint8_t PlayerChoice(std::initializer_list<std::string_view> lines, uint8_t lo, uint8_t hi) {
  for (;;) {
    ShowPortrait();
    for (std::string_view l : lines) DoorWriteLn(l);
    const uint8_t n = door::DoorReadByte();
    if (n >= lo && n <= hi) return n;
  }
}

}  // namespace world
