// The derelict railway station south of the town centre, boarded up until
// the boards are broken open with the pipe from the rubble, and the big
// car park at the end of the canal, which takes one command at a time.

#include <string>
#include <string_view>

#include "base/text.h"
#include "platform/clock.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/station/station.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

using base::CenterText;

// Builds five rooms as constant tables of texts and commands, together with the functions that
// their cells run. Such a function writes its screens and then returns where the player goes next:
// Stay() keeps the room, MoveTo() names another. The rooms share one piece of state,
// gSession.Run.StationOpen, which BreakIn sets and EnterFront reads. Functions name rooms and
// rooms name functions, so the rooms are declared here first and defined further down.
// StationRooms() at the end hands out the list of them.
extern const Room kVorDemBahnhof, kBahnhof, kAmSchalter, kDraisine, kParkplatz;

// ---- Vor dem Bahnhof ----

// Once the boards are broken, the front leads straight into the hall
// (until Mainstreet West is entered again).
Next EnterFront(Visit&) { return gSession.Run.StationOpen ? MoveTo(kBahnhof) : Stay(); }

// Answers GO EINGANG with the closed sign and leaves the player outside. It does not test
// StationOpen, because EnterFront has already sent on a player who arrives with the boards broken.
Next BuildingWorks(Visit&) {
  ShowHeader();
  DoorNewLine();
  DoorWriteLn(CenterText("WEGEN BAUARBEiTEN GESCHLOSSEN"));
  DoorNewLine();
  PressEnter();
  return Stay();
}

// The pipe breaks the boards and is thrown away: nothing for the inventory.
Next BreakIn(Visit&) {
  // Stores what the player is doing in place of a room name. Toilet does the same but ends in
  // Stay() and so has to put the name back itself; this function leaves by MoveTo.
  StoreLocation("Bricht in den Bahnhof ein");
  // Has to be true before the player next comes to the front, since EnterFront tests it there and
  // then leads straight to kBahnhof. It is kept in gSession.Run, not in gSession.Player, and
  // nothing is saved here.
  gSession.Run.StationOpen = true;
  ShowHeader();
  DoorWriteLn("Du benutzt das Rohr um die Bretter abzubrechen. Leider wird das Rohr");
  DoorWriteLn("total verbogen. Du schmeisst es in eine Ecke und betrittst den Bahnhof.");
  PressEnter();
  return MoveTo(kBahnhof);
}

// The cells of an object stand in the order of .Verbs, and that order differs between rooms: here
// TAKE and PUSH come before TALK, in kBahnhof after it. Change both together. An input can match
// more than one command group, and the groups then act in the order written, so moving or merging
// them changes what KARTE and MENU show. TAKE 3 runs BreakIn just as USE 3 WITH 2 does, while USE
// 3 alone gets the usual reply.
constexpr Room kVorDemBahnhof{
    .Location = "Vor dem Bahnhof",
    .OnEntry = EnterFront,
    .Picture = ShowPictureStation,
    .Description =
        {
            "[VORM BAHNHOF] Du stehst vor einem zugenageltem Bahnhofseingang (1). Die",
            "Bretter (2) sehen sehr stabil aus. Warscheinlich brauchst du ein Werkzeug um",
            "sie aufbrechen. Unter einem Haufen Schutt kannst du ein Rohr (3) erkennen.",
            "Hinter dir ist die Mainstreet (4)...",
        },
    .Map = ShowMapSectorB,
    .Commands =
        {
            // KARTE shows the ANSI map and then the map screen; MENU opens
            // the player menu twice.
            {.Lines = {{{"KARTE"}, Run(Routine::MapSectorB)}}},
            Globals({HILFE, TALKTO, SAY, MENU}),
            {.Lines = {{{"GO EINGANG", "GO BAHNHOF", "GO 1"}, Scene(BuildingWorks)}}},
            Globals({EXIT, LIST, STATUS, KARTE, MENU}),
            {.Verbs = {"GO", "USE", "TAKE", "PUSH", "TALK", "LOOK"},
             .Objects =
                 {
                     {4, {"MAINSTREET"},
                      {To("Mainstreet Sued"), UseReply(), TakeReply(), PushReply(), TalkReply("die Mainstreet"),
                       LookReply("die Mainstreet")}},
                 }},
            {.Lines = {
                {{"USE BRETTER", "USE 2"}, {Text, {"Du ruettelst an den Brettern, bekommst sie aber nicht ab."}}},
                {{"USE ROHR WITH BRETTER", "USE 3 WITH 2", "USE BRETTER WITH ROHR", "USE 2 WITH 3", "TAKE ROHR",
                  "TAKE 3"},
                 Scene(BreakIn)},
                {{"USE ROHR", "USE 3"}, UseReply()},
            }},
        },
};

// ---- Bahnhof ----

Next Toilet(Visit&) {
  // Both GO KLO and USE KLO come here. The stored text stands in for the room name while the sign
  // is shown. As the function ends in Stay(), the name must be stored again before it returns, or
  // the player would still be listed on the toilet while standing in the hall.
  StoreLocation("Haengt aufm Klo");
  ShowHeader();
  DoorWriteLn("Am Klo haengt ein Schild:");
  DoorNewLine();
  DoorNewLine();
  DoorWriteLn(CenterText("WEGEN UeBERSCHWEMMUNG GESCHLOSSEN !"));
  DoorNewLine();
  DoorNewLine();
  DoorWriteLn("Na toll... wo du doch jetzt so noetig musst. Also Reissverschluss auf");
  DoorWriteLn("und am Bein in einen Papierkorb rieseln lassen....;)");
  PressEnter();
  StoreLocation(kBahnhof.Location);  // back in the hall
  return Stay();
}

// Fixed text, printed row by row whatever the day is; the date above it is the part that is worked
// out. The rows line up by their spaces alone. Under 15:00, the seventh time, Monday has its
// seventh entry, "normal", and the ditto marks carry that down to Sunday.
constexpr std::string_view kTimetable[] = {
    "                | 9:00 | 10:00 | 11:00 | 12:00 | 13:00 | 14:00 | 15:00 | 20:00",
    "  Montag     :   gestr.  gestr.  gestr.  gestr.  gestr.  gestr.  normal  gestr.",
    "  Dienstag   :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  ",
    "  Mittwoch   :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  ",
    "  Donnerstag :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  ",
    "  Freitag    :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  ",
    "  Samstag    :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  ",
    "  Sonntag    :    -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-     -\"-  ",
};

// The timetable of today, then the ghost train until J or N.
Next Timetable(Visit&) {
  // Read once, so that day, month and year come from the same moment. The numbers are printed
  // without leading zeros: day 5 of month 3 begins as "5.3.".
  const platform::Date today = platform::GetDate();
  ShowHeader();
  DoorWriteLn("[ABFAHRTTABELLE] Du siehst dir den Plan an.");
  DoorWriteLn(CenterText("ABFAHRTSPLAN vom " + std::to_string(today.Day) + "." + std::to_string(today.Month) + "." +
                         std::to_string(today.Year)));
  DoorNewLine();
  DoorWriteLn("  Abfahrtszeiten:");
  for (std::string_view row : kTimetable) DoorWriteLn(row);
  DoorWriteLn(CenterText("Sonderzug nach ^^$^$%&^*"));
  DoorWriteLn(CenterText("Du kannst den Namen des Ortes nicht mehr entziffern..."));
  DoorNewLine();
  PressEnter();
  // N and J are the two ways out of this loop. Any other key falls through both tests, and the
  // header and the question are drawn again.
  for (;;) {
    ShowHeader();
    DoorWriteLn("Als du dich umdrehst steht ein Zug vor dir. Das muss der Sonderzug sein.");
    DoorWriteLn("Nur sieht er etwas durchsichtig aus. Und der Zugfuehrer kann seine blassrote");
    DoorWriteLn("Haut auch nicht verbergen. Er zwinkert dir zu. Er scheint auf deine Beine zu");
    DoorWriteLn("stehen. Willst du in diesen Ekthoplasmischen Zug einsteigen? (J/N)");
    // Makes a one-character string of the key and puts it in upper case, so that "j" counts as "J"
    // and "n" as "N" in the tests below.
    const std::string key = door::UpCase(std::string(1, static_cast<char>(door::DoorReadKey())));
    if (key == "N") {
      ShowHeader();
      DoorWriteLn("Der Fahrer sieht betruebt aus, weil du nicht mitwillst. Aber er");
      DoorWriteLn("faehrt los.....");
      PressEnter();
      // Refusing goes to kBahnhof by MoveTo although this is already the hall's own command,
      // whereas the ride below ends in Stay(). Both leave the player in the hall.
      return MoveTo(kBahnhof);
    }
    if (key == "J") {
      ShowHeader();
      DoorWriteLn("Du gehst am Fahrer vorbei, der pfeift dir hinterher. Du ignorierst ihn");
      DoorWriteLn("und steigst in den Zug ein. Du siehst ein Schild auf dem steht :");
      DoorNewLine();
      DoorWriteLn("1879 - ZK-278 Dampflok \"ERMA\" - Zugfuehrer: Der Coole Sam");
      PressEnter();
      // No ShowHeader() after the key: this line and the start of the ride share one screen.
      // GhostTrainRide writes on from the cursor and draws its own header after its first wait, so
      // a header added here would change how the ride opens.
      DoorWriteLn("Du setzt dich hin, und schaust aus dem Fenster......");
      DoorNewLine();
      CallRoutine(Routine::GhostTrainRide);
      return Stay();  // the ride ends in the hall
    }
  }
}

// The way out leads to Mainstreet Sued and not to kVorDemBahnhof. With StationOpen set, EnterFront
// would send the player straight back into this hall. Rooms of this unit are given to To() as
// objects, those of other units by their location name, so such a name must match the other room's
// .Location letter for letter.
constexpr Room kBahnhof{
    .Location = "Bahnhof",
    .Description =
        {
            "[BAHNHOF] Du stehst in der Eingangshalle des Bahnhofes... es sieht",
            "nicht so aus als waere jemand in den letzten 20 Jahre hiergewesen.",
            "Du siehst ein Klo (1), einen Fahrkartenschalter (2), eine Tabelle (3) mit den",
            "Abfahrtszeiten, und eine Draisine (4), der ein Rad fehlt. Hinter dir ist",
            "der Ausgang (5)",
        },
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({EXIT, MENU, KARTE, HILFE, TALKTO, SAY, LIST, STATUS}),
            {.Verbs = {"GO", "USE", "TALK", "TAKE", "PUSH", "LOOK"},
             .Objects =
                 {
                     {1, {"KLO"},
                      {Scene(Toilet), Scene(Toilet), TalkReply("das Klo"), TakeReply(), PushReply(),
                       LookReply("das Klo")}},
                     {2, {"SCHALTER"},
                      {To(kAmSchalter), UseReply(), TalkReply("der Schalter"), TakeReply(), PushReply(),
                       LookReply("der Schalter")}},
                     // The timetable cannot be pushed.
                     {3, {"TABELLE"},
                      {Scene(Timetable), UseReply(), TalkReply("die Tabelle"), TakeReply(), Nothing(),
                       Scene(Timetable)}},
                     // USE only talks; PUSH and LOOK ride.
                     {4, {"DRAISINE"},
                      {To(kDraisine), TalkReply("die Draisine"), TalkReply("die Draisine"), TakeReply(),
                       To(kDraisine), To(kDraisine)}},
                     {5, {"AUSGANG"},
                      {To("Mainstreet Sued"), UseReply(), TalkReply("der Ausgang"), TakeReply(), PushReply(),
                       LookReply("der Ausgang")}},
                 }},
        },
};

// ---- Am Schalter ----

constexpr Room kAmSchalter{
    .Location = "Am Schalter",
    .Description =
        {
            "[SCHALTER] Du guckst in einen Verbarikadierten Fahrkartenschalter",
            "Es ist nicht viel zu sehn .. ausser einer Ratte (1)... hinter dir",
            "ist der Rest des Verfallenden Bahnhofs (2)",
        },
    .Commands =
        {
            // KARTE: the ANSI map alone, without a wait.
            {.Lines = {{{"KARTE"}, Run(Routine::MapSectorB)}}},
            Globals({HILFE, TALKTO, SAY, LIST, STATUS, EXIT, MENU}),
            {.Lines = {
                {{"GO BAHNHOF", "GO 2"}, To(kBahnhof)},
                {{"TALK BAHNHOF", "TALK 2"}, TalkReply("der Bahnhof")},
                {{"TALK RATTE", "TALK 1"}, TalkReply("die Ratte")},
                {{"TAKE RATTE", "TAKE 1"},
                 {Text, {"Schon der Gedanke, eine Ratte in deine Taschen zu stecken,",
                         "ruft bei dir Uebelkeit hervor... UAEERRKKS"}}},
            }},
        },
};

// ---- Auf der Draisine ----

Next TrolleyRide(Visit&) {
  // The whole visit to kDraisine, which has .Run in place of a description and commands. It shows
  // two screens, asks for nothing but a key, and changes neither the player nor the session
  // itself.
  ShowHeader();
  DoorWriteLn("[DRAiSiNE] Du stehst neben einer total verrosteten Draisine. Ein Rad");
  DoorWriteLn("fehlt, aber irgendein Witzbold hat an seiner Stelle einen 30 cm grossen");
  DoorWriteLn("Butterkeks festgeschraubt. Du steigst auf, pumpst wie ein Wahnsinniger am");
  DoorWriteLn("Hebel, und tatsaechlich, das Ding setzt sich quietschend in Bewegung. Die");
  DoorWriteLn("Wilde Fahrt beginnt.....");
  PressEnter();
  ShowHeader();
  DoorWriteLn("Vor dir taucht eine riesige Leuchtschrift auf:");
  DoorNewLine();
  DoorWriteLn(CenterText("Die Draisine is kaputt... du wirst zum Bahnhof zurueckge-"));
  DoorWriteLn(CenterText("schleudert... ;)))"));
  PressEnter();
  // The room has no command table, so this move is the way off the trolley.
  return MoveTo(kBahnhof);
}

// A player saved on the trolley rides again.
constexpr Room kDraisine{
    .Location = "Auf der Draisine",
    .Run = TrolleyRide,
};

// ---- Parkplatz ----

Next CarBreakIn(Visit&) {
  // Run by USE AUTO and BREAK ON AUTO. The attempt yields nothing and costs nothing: no item,
  // money or hit points are touched, and the player just ends up in another street.
  ShowHeader();
  DoorWriteLn("Aufeinmal stehen jede Menge Leute um dich herum");
  DoorWriteLn("Du kannst gerade noch so entkommen.");
  PressEnter();
  // Parkstrasse is a numbered routine, so its room is fetched by RoutineRoom, which requires that
  // the number belongs to a room. A table cell would use Run(Routine::Parkstrasse) for the same
  // goal; a function has to return a Next.
  return MoveTo(RoutineRoom(Routine::Parkstrasse));
}

// One command per entry: the room that led here (the canal) goes on after
// it. The car answers to 2, although the description numbers it 3.
constexpr Room kParkplatz{
    .Location = "Parkplatz",
    .Description =
        {
            "[GROSSER PARKPLATZ] Das Ende stellt sich als Grossparkplatz heraus. Rechts",
            "neben dir ist ein Gullideckel (1) und links ist die Parkstrasse (2)... Bloss",
            "komisch das hier nur ein Auto (3) steht.... (und kein Mensch da ;)",
        },
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, MENU, STATUS}),
            // KARTE: the ANSI map alone, without a wait.
            {.Lines = {
                {{"KARTE"}, Run(Routine::MapSectorCD)},
                {{"GO DECKEL", "GO 1", "USE DECKEL", "USE 1"}, To("Hauptkanal")},
                {{"TALK DECKEL", "TALK 1"}, TalkReply("der Deckel")},
                {{"LOOK DECKEL", "LOOK 1"}, LookReply("der Deckel")},
                {{"TAKE DECKEL", "TAKE 1"}, TakeReply()},
                {{"PUSH DECKEL", "PUSH 1"}, PushReply()},
                {{"GO AUTO", "GO 2"}, NoNeed()},
                {{"USE AUTO", "USE 2", "BREAK ON AUTO", "BREAK ON 2"}, Scene(CarBreakIn)},
                {{"TALK AUTO", "TALK 2"}, TalkReply("das Auto")},
                {{"LOOK AUTO", "LOOK 2"}, LookReply("das Auto")},
                {{"PUSH AUTO", "PUSH 2"}, PushReply()},
            }},
        },
    .OneCommand = true,
};

// Holds the addresses of the rooms, which are constants and last as long as the program. A new
// room of this unit has to be added here as well, or StationRooms() will not include it.
constexpr const Room* kRooms[] = {&kVorDemBahnhof, &kBahnhof, &kAmSchalter, &kDraisine, &kParkplatz};

}  // namespace
}  // namespace world

// The span only points into kRooms and copies nothing, which is sound because that array is
// static. Defined by its qualified name, the function must already be declared in namespace world
// by a header, so a signature that no longer agrees fails to compile.
std::span<const engine::Room* const> world::StationRooms() { return world::kRooms; }
