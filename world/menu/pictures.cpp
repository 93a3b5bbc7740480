// Pictures of the player menu: its entries (47) and the character form
// (60).
#include <string>
#include <string_view>

#include "engine/art.h"
#include "world/menu/art/menu.ans.h"
#include "world/menu/menu.h"
#include "world/scene.h"

namespace world {

using door::DoorGotoXY;

// The box with the menu's 13 entries and "Deine Wahl: " below it, where
// the caller types his choice.
void PlayerMenuPicture() { DoorWriteText(Art(art::menu::kMenu)); }

void CharacterForm() {
  DoorClrScr();
  const bool ansi = engine::AnsiCaller();
  const auto colour = [ansi](std::string_view code) { return ansi ? std::string(code) : std::string(); };
  DoorGotoXY(5, 3);
  DoorWrite(colour("\x1b[1;35m") + "\xc9" + std::string(68, '\xcd') + "\xbb");
  for (uint8_t row = 4; row <= 15; ++row) {
    DoorGotoXY(5, row);
    DoorWrite("\xba");
    DoorGotoXY(74, row);
    DoorWrite("\xba");
  }
  DoorGotoXY(5, 16);
  DoorWrite("\xc8" + std::string(68, '\xcd') + "\xbc");
  DoorGotoXY(26, 4);
  DoorWrite(colour("\x1b[1;37m") + "~ CHARAKTER NEUERSCHAFFEN ~");
  DoorGotoXY(8, 6);
  DoorWrite(colour("\x1b[0;36m") + "Neues Leben, neues Glueck! Der Doc hat dich zusammengeflickt");
  DoorGotoXY(8, 7);
  DoorWrite("und will nur wissen, wie du heisst und was du so treibst.");
  DoorGotoXY(8, 13);
  DoorWrite(colour("\x1b[0;35m") + "Deinen Kram, dein Geschlecht und dein Passwort behaeltst du.");
  DoorGotoXY(8, 14);
  DoorWrite("Geld, Kraft und Abenteuer gibt es frisch ab Werk.");
  DoorWrite(colour("\x1b[0m"));
}

}  // namespace world
