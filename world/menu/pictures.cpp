// Pictures of the player menu: its entries (47) and the character form
// (60).
#include <string>
#include <string_view>

#include "world/menu/menu.h"
#include "world/scene.h"

namespace world {

using door::DoorGotoXY;

void PlayerMenuPicture() {
  static constexpr std::string_view kEntries[13] = {
      "HiLFE",     "STATUS",        "LiST",           "CHECK MSG",     "BEFEHLE",
      "FREE SPEECH", "KiLL ME!",    "PWD AENDERN",    "SAVE YOUR GAME", "CHARAKTER NEUERSCHAFFEN",
      "ENTER MESSi", "WHOiSON",     "EXiT",
  };
  const std::string indent = "\x1b[19C";
  DoorWriteLn(indent + "\x1b[1;34m\xc9" + std::string(38, '\xcd') + "\xbb\x1b[0m");
  DoorWriteLn(indent + "\x1b[1;34m\xba\x1b[1;37;44m         DEIN PERSOENLICHES MENUE     \x1b[0;1;34m\xba\x1b[0m");
  DoorWriteLn(indent + "\x1b[1;34m\xcc" + std::string(38, '\xcd') + "\xb9\x1b[0m");
  for (int i = 0; i < 13; ++i) {
    const std::string number = std::to_string(i + 1);
    std::string text = std::string(kEntries[i]);
    const size_t pad = 33 - text.size();
    const std::string colour = i == 6 ? "\x1b[1;31m" : "\x1b[0;36m";
    DoorWriteLn(indent + "\x1b[1;34m\xba \x1b[1;33m" + std::string(number.size() < 2 ? " " : "") + number +
                "\x1b[0;34m. " + colour + text + std::string(pad, ' ') + "\x1b[1;34m\xba\x1b[0m");
  }
  DoorWriteLn(indent + "\x1b[1;34m\xc8" + std::string(38, '\xcd') + "\xbc\x1b[0m");
  DoorWrite(indent + "\x1b[1;37mDeine Wahl: \x1b[0m");
}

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
