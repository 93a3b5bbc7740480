// The island: its harbour, its main street and the boat back to the
// mainland.

#include <string_view>

#include "world/island/island.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Links two rooms, the harbour and the main street, with each other and with the world outside.
// Each room's table refers to the other room, so both are declared here before either is defined.
// Inside the island the moves use these objects directly, while the boat leaves for the mainland
// by location name. The main street also leads into a small menu, which returns to it, and to the
// library, which runs as a routine.
extern const Room kInselhafen, kInselmainstreet;

// ---- the island ----

Next BoatTrip(Visit&) {
  ShowHeader();
  DoorWriteLn("[DAS BOOT] Du bist auf dem Boot das dich nach Hause bringt");
  DoorWriteLn("Dir wird fuerchterlich Schlecht...UAARRRRGGHHHH");
  PressEnter();
  return MoveTo("Hafen");
}

// The groups are tried in order, so the whole line GO BOOT is caught before the object table is
// asked. This table puts GO last, unlike the usual order, so the first cell answers USE. The row
// of the boat has five cells and none for GO, which is why GO 1 does not travel; the row of
// INSELSTREET has a sixth, and GO 2 leads to the main street.
constexpr Room kInselhafen{
    .Location = "Inselhafen",
    .Description =
        {
            "[HAFEN] Du stehst im Hafen. Du siehst das Boot (1) das zum Festland faehrt.",
            "Hinter einem Kran kannst du die Inselstreet (2) sehn. Du siehst einige Kisten",
            "mit der Aufschrift: \"Bitte nicht mit Wasser vermischen. Zuckerwattemunition",
            "sonst unbrauchbar.\"",
        },
    .Map = ShowMapIsland,
    .Commands =
        {
            {.Lines = {{{"GO BOOT"}, Scene(BoatTrip)}}},
            Globals({EXIT, MENU, LIST, KARTE, STATUS, HILFE}),
            // GO BOOT travels (above), GO 1 does not.
            {.Verbs = {"USE", "TALK", "LOOK", "TAKE", "PUSH", "GO"},
             .Objects =
                 {
                     {1, {"BOOT"},
                      {Scene(BoatTrip), TalkReply("das Boot"), LookReply("das Boot"), TakeReply(), PushReply()}},
                     {2, {"INSELSTREET"},
                      {UseReply(), TalkReply("die Mainstreet"), LookReply("die Mainstreet"), TakeReply(), PushReply(),
                       To(kInselmainstreet)}},
                 }},
        },
};

// The small personal menu behind the makers' door: only the way back works.
Next PersonalMenu(Visit&) {
  for (;;) {
    ShowHeader();
    DoorWriteLn("Persoenliches Menue - Rommilf");
    DoorNewLine();
    for (std::string_view l : {"1. Daten abrufen", "2. Flirt with Computer", "3. Zezo aergern !!", "4. Zurueck"})
      DoorWriteLn(l);
    // Keys 2 and 3 show the notice and 4 leaves; another key changes nothing. Except for 4, each
    // ends with the menu drawn again by the loop.
    switch (door::DoorReadByte()) {
      case 2:
      case 3: ShowNotAvailable(); break;
      case 4: return MoveTo(kInselmainstreet);
      default: break;
    }
  }
}

// Works with whole command lines and has no object table, so a number on the signpost means
// something just where a line spells it out: GO 3 and GO HAFEN go to the harbour, GO 2 and GO ZB
// open the personal menu. A new verb for a place needs a line of its own.
constexpr Room kInselmainstreet{
    .Location = "Inselmainstreet",
    .Description =
        {
            "[INSEL MAiNSTREET] Du siehst eine menge Laeden, die aber alle",
            "geschlossen. Ausser dem Souvenier Laden. In der Weite siehst du",
            "einen Wegweiser:",
            "",
            "              BUCHSTRASSE - 20m Noerdlich       (1)",
            "         ZIM BROTTEL (ZB) - 10m Westlich        (2)",
            "              HAFEN       - Hinter dir, Trottel (3)",
            "             STADTAUSGANG - 30m vor dir!        (4)",
        },
    .Map = ShowMapIsland,
    // The signpost's numbers 1 and 4 are no commands.
    .Commands =
        {
            {.Lines = {{{"GO HAFEN", "GO 3"}, To(kInselhafen)}}},
            Globals({EXIT, LIST, STATUS, HILFE, TALKTO, SAY, MENU, KARTE}),
            {.Lines = {
                {{"GO BUCHSTRASSE"}, NotAvailable()},
                {{"GO ZIM BROTTEL", "GO ZB", "GO 2"}, Scene(PersonalMenu)},
                {{"TALK ZIM BROTTEL", "TALK ZB", "TALK 2"}, TalkReply("das ZB HQ")},
                {{"TALK MAINSTREET"}, TalkReply("die Mainstreet Sued")},
                {{"GO LADEN", "GO STADTAUSGANG"}, NotAvailable()},
            }},
            // The library that the island map shows at the end of the closed
            // Buchstrasse.
            {.Lines = {{{"GO BIBLIOTHEK", "GO BIBELOTHEK"}, Run(Routine::Bibelothek)}}},
        },
};

// The list that IslandRooms hands out. A further room in this file has to be entered here to be
// among them.
constexpr const Room* kRooms[] = {&kInselhafen, &kInselmainstreet};

}  // namespace
}  // namespace world

// The span does not own the rooms; it points into kRooms, which lives as long as the program, so
// the caller may keep it.
std::span<const engine::Room* const> world::IslandRooms() { return world::kRooms; }
