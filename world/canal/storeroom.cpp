// The makers' dusty storeroom behind the canal's sign.

#include "base/text.h"
#include "world/canal/canal.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Describes a side room of the canal almost wholly as data: a table of objects and verbs selects
// fixed replies, moves or the one scripted scene, Books. Nothing here changes the player or the
// mission, so the replies are the same on each visit. StoreroomRooms hands the finished table out.
extern const Room kAbstellkammer;

// ---- the makers' storeroom ----

Next Books(Visit&) {
  // Reached by LOOK on object 1. The page starts under a fresh header and waits for a key, then
  // Stay leaves the player in the storeroom.
  ShowHeader();
  DoorWriteLn("[BUECHER] Du nimmst dir einen dicken Waelzer und guckst hinein. Du");
  DoorWriteLn("findest eine Liste mit gescheiterten ZK Projekten: Das VozoQuaelNetzwerk, das");
  DoorWriteLn("ausser FLiMMoR keine Sau interessiert hat, ein Betriebssystem mit eingebauter");
  DoorWriteLn("Kaffeemaschine, das Spiel \"DUUM * The Ultimate Vozo-Grill *\" und noch 'ne");
  DoorWriteLn("Menge anderer Schrott. Auf der letzten Seite hat jemand angefangen, die");
  DoorWriteLn("neuesten Geruechte aufzuschreiben:");
  DoorNewLine();
  // The rumours are centred by CenterText at run time, so their strings carry no padding of their
  // own.
  DoorWriteLn(base::CenterText("vOZO iST KLUG"));
  DoorWriteLn(base::CenterText("vOZO KLAUTE 300 BAUD MODEM"));
  PressEnter();
  return Stay();
}

// Kept as a named cell because GO and LOOK on the machines give the same text; a change here
// reaches both.
constexpr Cell kMachines = {Text, {
    "[MASCHiNEN] Die merkwuerdigen Maschinen sind gescheiterte ZK Erfindungen.",
    "Du siehst: einen Doppellaeufigen Bananenschnitzler, die VozoQuaelmaschine",
    "den Sandfaerber, den Rfinder, das Tastenlose Telefon und einen Kissenvor-",
    "waermer fuer kalte Naechte....",
}};

// The cells follow this room's own verb order, GO, LOOK, TALK, USE, TAKE, PUSH, which differs from
// the laboratory's, so rows cannot be copied between the two unchanged. For the door both the
// first cell (GO) and the fourth (USE) lead to the main canal. The numbers 1 to 3 have to agree
// with those in the description.
constexpr Room kAbstellkammer{
    .Location = "ZK Abstellkammer",
    .Description =
        {
            "[ZuNDa KLaX ABSTELLKAMMER] Du betritts die total verstaubte Abstellkammer",
            "von ZuNDa KLaX. In einem Regal siehst ein paar Buecher (1) die von Spinnen-",
            "weben umgeben sind. In einem anderen ein paar fremdartig aussehende",
            "Maschinen (2). Hinter dir ist die Tuer (3) zur Kanalisation",
        },
    .Map = ShowMapCanal,
    .Commands =
        {
            Globals({KARTE, HILFE, TALKTO, SAY, EXIT, LIST, STATUS}),
            {.Verbs = {"GO", "LOOK", "TALK", "USE", "TAKE", "PUSH"},
             .Objects =
                 {
                     {1, {"BUECHER", "BUCH"},
                      {NoNeed(), Scene(Books), TalkReply("die Buecher"), UseReply(), TakeReply(), PushReply()}},
                     {2, {"MASCHINE", "MASCHINEN"},
                      {kMachines, kMachines, TalkReply("die Maschine"), UseReply(), TakeReply(), PushReply()}},
                     {3, {"TUER"},
                      {To("Hauptkanal"), LookReply("die Tuer"), TalkReply("die Tuer"), To("Hauptkanal"), TakeReply(),
                       PushReply()}},
                 }},
        },
};

// The list behind StoreroomRooms; a room left out of it would not be handed out.
constexpr const Room* kRooms[] = {&kAbstellkammer};

}  // namespace
}  // namespace world

// Returns a view of the static array, so the caller has nothing to free.
std::span<const engine::Room* const> world::StoreroomRooms() { return world::kRooms; }
