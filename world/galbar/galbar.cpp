// Galbar, the land the public teleporter reaches: the forest clearing and
// the land map that is travelled by number (with the hidden teleporter
// back to Mainstreet West). Its town, Castle Niberun, is world/niberun/.

#include <initializer_list>
#include <string>
#include <string_view>

#include "world/galbar/galbar.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

extern const Room kLichtung, kLandkarte;

// The land map: its text form, or the ANSI one.
void LandMap() { ShowMapGalbar(); }

// ---- the clearing ----

// The long arrival text belongs to the first visit in a call; the visit
// keeps its form while it lasts.
bool FirstForm(const Visit& v) { return v.State[0] == 1; }

Next EnterClearing(Visit& v) {
  v.State[0] = gSession.SessionFlags[Switch::ClearingSeen] ? 2 : 1;
  return Stay();
}

void ClearingScreen(Visit& v) {
  ShowHeader();
  if (FirstForm(v)) {
    DoorWriteLines({"Der blaue Teleporterstrahl huellt dich ein. Sekunden spaeter stehst du auf",
                "einer kleinen Waldlichtung. Ein Tier, das irgendwas zwischen einem Rehkitz",
                "und einem Stinktier ist, springt erschrocken ins Gebuesch und hinterlaesst",
                "dir zur Begruessung eine Duftwolke, die dir die Traenen in die Augen treibt.",
                "Als du wieder was sehen kannst, entdeckst du eine Landkarte, die hier fuer",
                "Wanderer aufgestellt wurde. Ein nicht allzuoft benutzter Weg (1) fuehrt von",
                "der Lichtung weg. Ansonsten siehst du nicht besonderes."});
    gSession.SessionFlags[Switch::ClearingSeen] = true;
  } else {
    DoorWriteLines({"Du betrittst die Waldlichtung. Im Schatten der grossen Baeume steht eine",
                "Landkarte. Ein nicht allzuoft benutzter Weg (1) fuehrt von der Lichtung weg."});
  }
  DoorNewLine();
}

Next ClearingAround(Visit& v) {
  ShowHeader();
  if (FirstForm(v))
    DoorWriteLines({"Der Wald sieht etwas anders aus als du es gewohnt bist. Die Baeume haben",
                "blaue Rinde, und die Pilze am Boden summen leise ein Lied vor sich hin.",
                "Irgendwo kichert ein Vogel. Der Gestank des Rehkitz-Stinktiers haengt",
                "immer noch in der Luft. Du haeltst dir die Nase zu, atmest dann doch",
                "tief durch und besinnst dich wieder auf deine eigentliche Aufgabe."});
  else
    DoorWriteLines({"Die Baeume sind hochgewachsen. Der Wind rauscht in den Baumkronen und einige",
                "Blaetter fallen herunter. Ein schimmernder Glanz haftet an ihnen. Du hebst",
                "ein Blatt auf und der schimmernde Glanz verschwindet."});
  PressEnter();
  return Stay();
}

// LOOK KARTE: the land map, under the land map's location while it is shown.
Next MapLook(Visit& v) {
  StoreLocation(kLandkarte.Location);
  LandMap();
  PressEnter();
  StoreLocation(v.Where->Location);
  return Stay();
}

// GO WEG: on the first visit the player copies the map first (one line,
// whatever it says).
Next TakeThePath(Visit& v) {
  if (FirstForm(v)) {
    DoorWriteLn("Bevor du die Lichtung verlaesst schreibst du dir die Karte ab.");
    door::DoorReadLn();
  }
  return MoveTo(kLandkarte);
}

// DEBUG, on later visits only: straight back to Mainstreet West.
Next DebugWay(Visit& v) { return FirstForm(v) ? Stay() : MoveTo("Mainstreet"); }

constexpr Room kLichtung{
    .Location = "Lichtung",
    .OnEntry = EnterClearing,
    .Screen = ClearingScreen,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, MENU, STATUS}),
            {.Lines = {
                {{"LOOK AROUND"}, Scene(ClearingAround)},
                {{"LOOK KARTE", "LOOK LANDKARTE"}, Scene(MapLook)},
                {{"GO WEG", "GO 1"}, Scene(TakeThePath)},
                {{"DEBUG"}, Scene(DebugWay)},
            }},
        },
};

// ---- the land map and its travel ----

void LandMapScreen(Visit&) {
  LandMap();
  DoorNewLine();
}

// The start of every journey on the land map.
void Travelling() {
  ShowHeader();
  DoorWriteLn("Du bekommst ein kribbliges Gefuehl im Magen und dir wird kurz schlecht. Als");
  DoorWrite("es dir besser geht bemerkst du das du ");
}

void Arrive(std::string_view line) {
  DoorWriteLn(line);
  DoorNewLine();
  PressEnter();
}

Next ToCastle(Visit&) {
  Travelling();
  Arrive("in Niberun bist.");
  return MoveTo("Castle Niberun");
}

Next ToRestHouse(Visit& v) {
  Travelling();
  Arrive("vor einem Rasthaus bist.");
  return Perform(Run(Routine::Rasthaus), v);
}

Next ToClearing(Visit&) {
  Travelling();
  Arrive("wieder am Ankunftsort bist.");
  return MoveTo(kLichtung);
}

Next ToCave(Visit& v) {
  Travelling();
  Arrive("in einer Hoehle bist.");
  return Perform(Run(Routine::Hoehle), v);
}

Next Nowhere(Visit&) {
  Travelling();
  ShowNotAvailable();
  return Stay();
}

// The hidden teleporter: two destinations, asked until one is chosen.
Next NiberunTeleporter(Visit&) {
  Travelling();
  DoorWriteLn("auf einer Transporterplattform stehst.");
  PressEnter();
  uint8_t choice = 0;
  while (choice != 1 && choice != 2) {
    ShowHeader();
    DoorWriteLn("[NIBERUN TELEPORTER] Du betrittst einen Versteckten Teleporter hier");
    for (int i = 0; i < 4; ++i) DoorNewLine();
    DoorWriteLn("Wohin willst du ?");
    DoorWriteLn(std::string(23, ' ') + "1: Castle Niberun");
    DoorWriteLn(std::string(23, ' ') + "2: Mainstreet");
    if (AnsiCaller()) CallRoutine(Routine::TeleporterPanel);
    choice = door::DoorReadByte();
  }
  Travelling();
  if (choice == 1) {
    Arrive("in Niberun bist.");
    return MoveTo("Castle Niberun");
  }
  Arrive("auf der Mainstreet stehst.");
  return MoveTo("Mainstreet");
}

constexpr Room kLandkarte{
    .Location = "In Niberun",
    .Screen = LandMapScreen,
    .Prompt = "Wohin nu? (nur die Zahl)\r\n",
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, MENU}),
            {.Lines = {
                {{"1", "GO 1"}, Scene(ToCastle)},
                {{"2", "GO 2"}, Scene(ToRestHouse)},
                {{"3", "GO 3"}, Scene(ToClearing)},
                {{"4", "GO 4"}, Scene(ToCave)},
                {{"5", "GO 5", "6", "GO 6"}, Scene(Nowhere)},
                {{"7", "GO 7"}, Scene(NiberunTeleporter)},
            }},
        },
};

constexpr const Room* kRooms[] = {&kLichtung, &kLandkarte};

}  // namespace
}  // namespace world

std::span<const engine::Room* const> world::GalbarRooms() { return world::kRooms; }
