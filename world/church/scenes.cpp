// The routines of the cemetery church: the sub-priest's answer without a
// donation (4), the church's entry screen (5) and the sub-priest's
// portrait (28).
#include "engine/pixels.h"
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
    DrawPixels(
        {
            "...........................ee",
            "..........................eeeee",
            ".........................ee.e",
            "..........................eeee",
            "...........................e.ee",
            ".........................eeeee",
            "...........................ee",
            "..........................c444",
            ".........................c44444",
            "........................c4444444",
            ".......................c444444444",
            "......................877777777778",
            "......................87779bb97778",
            "............c4444444448779bffb9778444444444c",
            ".........c4444444444448779bffb9778444444444444c",
            "......c44444444444444487779bb97778444444444444444c",
            "...c444444444444444444877766667778444444444444444444c",
            "...87777777777777777778776666667787777777777777777778",
            "...87777997777799777778766606666787777799777779977778",
            "...87779ce97779ce9777787666066667877779ce97779ce97778",
            "...87779ec97779ec97777876660e6667877779ec97779ec97778",
            "...87779ce97779ce9777787666066667877779ce97779ce97778",
            "...87777777777777777888866666666888877777777777777778",
            ".888888888888888888888888888888888888888888888888888888",
        },
        10);
    DoorNewLine();
    DoorWriteLn("\x1b[1;35m                        +++ CHURCH OF BAAL +++\x1b[0m");
    DoorWriteLn("\x1b[0;35m           Spenden werden gerne genommen - Kreditkarten auch!\x1b[0m");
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
  DrawPixels(
      {
          "..............666666666666",
          "............6eeeeeeeeeeeee6",
          "...........6eeeefeeeeeeeeee6",
          "..........66eeeeeeeeeeeeeeee66",
          "..........6eeeeeeeeeeeeeeeeee6",
          "..........6e0000000ee0000000e6",
          "..........6e0bbbbb0ee0bbbbb0e6",
          ".........e6e0bb0bb0000bb0bb0e6e",
          ".........e6e0bbbbb0ee0bbbbb0e6e",
          "..........6e0000000ee0000000e6",
          "..........6eeeeeeee66eeeeeeee6",
          "...........6eeeeeeeeeeeeeeee6",
          "...........6eeeee4444444eeeee6",
          "............6eeeeeeeeeeeeee6",
          ".............66eeeeeeeeee66",
          "...........888886eeeeee688888",
          ".......88888888888ffff88888888888",
          ".....888888888888ffffff888888888888",
          "....88888888888888ffff88888888888888",
          "...8888888888888888ff88888888888888888",
          "...888888888888888888888888887777777777",
          "...88888888888888888888888ee7aaaaaaaa7",
          "...8888888888888888888888eee77777777777",
          "...888888888888888888888eeee7878787877",
      },
      18);
  DoorNewLine();
}

}  // namespace world
