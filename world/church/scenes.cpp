// The routines of the cemetery church: the sub-priest's answer without a
// donation (4), the church's entry screen (5) and the sub-priest's
// portrait (28).
#include "engine/art.h"
#include "world/church/art/entry.ans.h"
#include "world/church/art/sub_priest.ans.h"
#include "world/church/church.h"
#include "world/scene.h"

namespace world {

void SubPriestWithoutDonation() {
  if (engine::AnsiCaller())
    CallRoutine(Routine::SubPriestPicture);
  else
    ShowHeader();
  DoorWriteLn("Der Unterpriester tippt auf seinem Taschenrechner herum und schaut nicht mal");
  DoorWriteLn("auf: \"Fragen kosten extra, Bruder. Der Spendenautomat steht gleich da hinten.");
  DoorWriteLn("Und denk dran: Wer mehr gibt, dem wird auch laenger zugehoert.\"");
  PressEnter();
}

// Drawn before every entry; the room's own screen follows at once, so the
// facade stays a moment without waiting for a key.
void ChurchEntryScreen() {
  DoorClrScr();
  if (engine::AnsiCaller()) {
    DoorWriteText(Art(art::church::kEntry));
  } else {
    DoorWriteLn("[FRIEDHOFSKIRCHE] Ueber dem Portal blinkt ein Schild aus Neonroehren:");
    DoorNewLine();
    DoorWriteLn("                        +++ CHURCH OF BAAL +++");
    DoorWriteLn("           Spenden werden gerne genommen - Kreditkarten auch!");
    DoorNewLine();
    DoorWriteLn("Aus einem Lautsprecher dudelt leise Orgelmusik. Du trittst ein...");
  }
  screen::PauseMs(1500);
}

void SubPriestPicture() {
  DoorClrScr();
  if (!engine::AnsiCaller()) return;
  DoorWriteText(Art(art::church::kSubPriest));
}

}  // namespace world
