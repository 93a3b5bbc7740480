// The player menu, the self-kill and the re-creation of the character.
#include "world/menu/menu.h"

#include <string_view>

#include "base/text.h"
#include "engine/help.h"
#include "nodes/node_record.h"
#include "session/ends.h"
#include "session/login.h"
#include "world/scene.h"

namespace world {

using session::ChangePassword;
using session::QuitGame;

namespace {

// Draws a numbered menu until a valid choice comes in, then hands it to a routine elsewhere or to
// one of the two further down. The self-kill answers with a move of its own, while the other
// choices end in Stay(). KillMe and RecreateCharacter both write to gSession.Player, the first
// just before the session ends, the second by replacing the whole record and saving it. The
// numbers in the entry texts must match the cases of the switch in PlayerMenu.
constexpr std::string_view kEntries[13] = {
    "1. HiLFE",         "2. STATUS",       "3. LiST",
    "4. CHECK MSG",     "5. BEFEHLE",      "6. FREE SPEECH",
    "7. KiLL ME!",      "8. PWD AENDERN",  "9. SAVE YOUR GAME",
    "10. CHARAKTER NEUERSCHAFFEN",         "11. ENTER MESSi",
    "12. WHOiSON",      "13. EXiT",
};

constexpr std::string_view kTunnel[7] = {
    "Du stehst in mitten von Finsternis. Als du dich umdrehst siehst du einen",
    "langen, dunklen Tunnel, an dessen Ende ein warmes, helles Licht leuchtet.",
    "Langsam schwebst du darauf zu... Engelsgesang ertoent, alles wird gut...",
    "Doch kurz bevor du das Licht erreichst, huepft eine kleine Gestalt, die",
    "verdaechtig nach FLiMMoR aussieht, mit einem Vorschlaghammer hervor und",
    "haut die Lampe kaputt. *KLIRR* Es wird wieder stockfinster. Ob das so",
    "geplant war? Wir koennen dir versichern:",
};

}  // namespace

engine::Next PlayerMenu() {
  uint8_t n = 0;
  for (;;) {
    do {
      ShowHeader();
      if (!engine::AnsiCaller()) {
        // The longest entry has 27 characters, so padding to 30 gives every line the same width
        // and the centred numbers line up in one column.
        for (std::string_view e : kEntries) DoorWriteLn(base::CenterText(base::PadRight(e, 30)));
      } else {
        CallRoutine(Routine::PlayerMenuPicture);
      }
      n = door::DoorReadByte();
    } while (n < 1 || n > 13);
    // EXIT in the overview opens this menu again; what its entry then does
    // ends both (a loop, so that menu and overview never nest deeper).
    if (n != 5 || !engine::RunCommandOverview()) break;
  }
  // Case 5 is reached only when the overview returned false, and 13 falls to the default.
  switch (n) {
    case 1: engine::RoomHelp(); break;
    case 2: players::StatusScreen(gSession.Player, gSession.RecordIndex); break;
    case 3: players::UserList(); break;
    case 4: nodes::CheckNewMessages(gSession.Player.Location); break;
    case 5: break;  // the overview has ended
    case 6: CallRoutine(Routine::FreeSpeech); break;
    case 7: return KillMe();
    case 8: ChangePassword(); break;
    case 9: SavePlayer(); break;
    case 10: RecreateCharacter(); break;
    case 11: nodes::SendNodeMessage(); break;
    case 12: nodes::WhoIsOn(); break;
    default: break;
  }
  return engine::Stay();
}

engine::Next KillMe() {
  DoorWriteLn("WiLLST DU WiRKLiCH VOM ZOX!ZUB ABSCHiED NEMHNEN?????");
  DoorWrite(base::CenterText("J/N"));
  const uint8_t key = door::DoorReadKey();
  if (key != 'J' && key != 'j') return MoveTo("Mainstreet");
  engine::StoreLocation("Killt sich gerade");
  ShowHeader();
  DoorWriteLn("1. Der Dunkle Tunnel");
  for (std::string_view line : kTunnel) DoorWriteLn(line);
  DoorNewLine();
  DoorWriteLn(base::CenterText("DAS IST DAS ENDE"));
  door::WaitForKey();
  CallRoutine(Routine::SelfKillLastScene);
  // Answers the prompt that SelfKillLastScene leaves open. The number is thrown away; the read
  // only keeps the scene on the screen.
  door::DoorReadByte();
  // Set before QuitGame, which must not come back: no return value follows it.
  gSession.Player.Flags[Flag::Killed] = 1;
  QuitGame();
}

void RecreateCharacter() {
  CallRoutine(Routine::CharacterForm);
  door::DoorGotoXY(10, 10);
  DoorWrite("Name [" + std::string(28, '\xfa') + "]");
  // Column 16 is the first dot of the field, as the text starts at column 10 and "Name [" takes
  // six characters.
  door::DoorGotoXY(16, 10);
  const std::string name = door::DoorReadLn().substr(0, 60);
  door::DoorGotoXY(10, 11);
  DoorWrite(name + ", der ");
  const std::string calling = door::DoorReadLn().substr(0, 20);
  // The old record goes in because the new one takes its kept values from it.
  gSession.Player = players::RecreatedCharacter(gSession.Player, name, calling);
  SavePlayer();
}

}  // namespace world
