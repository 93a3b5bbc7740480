// The player's own portrait and his choices in the dialogues.
#include "world/town_centre/portrait.h"

#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {

// Draws the player's portrait, picked by one flag, and puts his numbered choices or his spoken
// lines beneath it.
void ShowPortrait() {
  if (gSession.Player.Flags[Flag::Female] == 1)
    CallRoutine(Routine::FemalePortrait);
  else
    ShowPictureMalePortrait();
}

uint8_t PlayerChoice(std::initializer_list<std::string_view> lines, uint8_t lo, uint8_t hi) {
  for (;;) {
    ShowPortrait();
    DoorWriteLines(lines);
    const uint8_t n = door::DoorReadByte();
    // Any number outside lo..hi draws portrait and lines again, so callers need no check.
    if (n >= lo && n <= hi) return n;
  }
}

void PlayerSays(std::initializer_list<std::string_view> lines) {
  ShowPortrait();
  DoorWriteLines(lines);
  PressEnter();
}

}  // namespace world
