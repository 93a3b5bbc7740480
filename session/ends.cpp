// The ends of a session: the farewell, with or without saving, and the
// fatal errors.
#include "session/ends.h"

#include <string>

#include "door/door.h"
#include "nodes/node_record.h"
#include "platform/halt.h"
#include "session/state.h"
#include "screen/screen.h"
#include "session/title.h"

namespace session {

using door::DoorClrScr;
using door::DoorNewLine;
using door::DoorSetColor;
using door::DoorWrite;
using door::DoorWriteLn;
using screen::PauseMs;
using screen::ShowHeader;

namespace {
// Steps 2 to 7 of the farewell: before the player record is saved.
void FarewellFirstHalf() {
  ShowHeader();
  DoorWriteLn(kBanner1);
  DoorWriteLn(kBanner2);
  DoorNewLine();
  DoorSetColor(11, 0);
  DoorWriteLn("Thanx for Playing ZOX!ZUB");
  DoorNewLine();
  DoorSetColor(12, 0);
  door::LocalWrite("Bye!");
  PauseMs(500);
  DoorClrScr();
  for (int i = 0; i < 6; ++i) DoorNewLine();
  DoorWriteLn(
      "\x1b[24C\x1b[1;32mK\x1b[0;32momm\x1b[1m m\x1b[0;32mal\x1b[1m b\x1b[0;32mald\x1b[1m "
      "w\x1b[0;32mieda\x1b[1m !\x1b[0m");
  DoorSetColor(7, 0);
  for (int i = 0; i < 9; ++i) DoorNewLine();
  DoorWriteLn("NO CARRIER");
  PauseMs(1000);
  DoorWriteLn("<Reingelegt>");
  PauseMs(900);
}

// Steps 9 and 10: the closing bar, then the end of the process.
[[noreturn]] void FarewellSecondHalf() {
  DoorSetColor(7, 0);
  DoorClrScr();
  DoorSetColor(1, 0);
  DoorWriteLn(std::string(79, '\xdb'));
  DoorWrite(std::string(65, '\xdf') + " ");
  DoorSetColor(7, 0);
  DoorWrite("ZOX!ZUB");
  DoorSetColor(1, 0);
  DoorWriteLn(" \xdf\xdf\xdf\xdf\xdf");
  platform::Halt(0);
}
}  // namespace

void QuitGame() {
  nodes::NodeLogout();
  // Saved before the farewell: a caller who hangs up during it (it plays
  // for two seconds and fakes a hang-up) keeps his game.
  SavePlayer();
  FarewellFirstHalf();
  FarewellSecondHalf();
}

void QuitWithoutSave() {
  FarewellFirstHalf();
  FarewellSecondHalf();
}

void FatalError(int code) {
  door::LocalWrite("\xfe FATAL ERROR ");
  switch (code) {
    case 1:
      door::LocalWrite("Kann nicht ZOX!ZUB.CFG Lesen/Schreiben");
      break;
    case 2:
      door::LocalWrite("Kann nicht USERS.MUD Lesen/Schreiben");
      break;
    case 3:
      door::LocalWrite("Kann NODEINFO.MUD nicht oeffnen. Setup Ausfuehren.");
      break;
    default:
      break;
  }
  platform::Halt(0);
}

}  // namespace session
