// Four quiet places: the underground waterfall off Mainstreet West, the town
// park, the makers' dusty storeroom behind the canal's sign, and the island
// with its harbour, its main street and the boat back to the mainland.

#include <string_view>

#include "base/text.h"
#include "door/door.h"
#include "engine/dispatch.h"
#include "engine/maps.h"
#include "engine/pictures.h"
#include "engine/replies.h"
#include "engine/room.h"
#include "session/screen.h"

namespace world {
namespace {

using namespace engine;
using door::DoorNewLine;
using door::DoorWriteLn;
using session::PressEnter;
using session::ShowHeader;

// Describes five rooms that consist mostly of fixed replies, with a few scenes between them. The
// waterfall, the park and the storeroom stand alone and lead back to rooms named by text, while
// the island harbour and the island main street lead to each other through their constants. Those
// two are why the rooms are declared before the tables, as is PersonalMenu, which returns to a
// room defined after it. BoatTrip is the way off the island.
extern const Room kWasserfall, kPark, kAbstellkammer, kInselhafen, kInselmainstreet;

// ---- the waterfall ----

const Room kWasserfall{
    .Location = "\xdb\xdb ZENSiERT \xdb\xdb",
    .Description =
        {
            "[WASSERFALL] Du stehst vor dem Unterirdischem Wasserfall. Das Grass (1) ist",
            "schoen weich, und es ist ein guter Platz zum Schlafen oder Meditiern... Der",
            "Wasserfall verlaeuft weiter ins Dickicht, und verschwindet dann in einigen",
            "Nebel... Die Voegel zwitschern....hinter dir geht ein Weg (2) zurueck zur",
            "Mainstreet",
        },
    .Map = ShowMapSectorB,
    // No LOOK at all, and neither MENU nor STATUS.
    .Commands =
        {
            Lines({
                {{"SHOT VOEGEL"}, Text({"Du knallts mal wieder Voegel ab...:)"})},
            }),
            Objects({"GO", "TALK", "PUSH", "USE", "TAKE", "SIT"},
                    {
                        // USE leaves like GO.
                        {2, {"WEG"}, {To("Mainstreet"), TalkReply("der Weg"), PushReply(), To("Mainstreet"), TakeReply()}},
                        {1, {"GRASS"}, {NoNeed(), TalkReply("das Grass"), PushReply(), UseReply(), TakeReply(), SitReply()}},
                    }),
            Globals({EXIT, HILFE, TALKTO, SAY, LIST, KARTE}),
        },
};

// ---- the town park ----

Next SunTooFar(Visit&) {
  // Only GO SONNENUNTERGANG or GO 7 leads here. The scene changes nothing and leaves the player in
  // the park.
  ShowHeader();
  DoorWriteLn("Die Sonne ist vielzuweit weg, um hinzugehn....");
  PressEnter();
  return Stay();
}

// Rows may be shorter than the list of seven verbs; the verbs at the end then have no action. The
// trees stop after LOOK, so PUSH and SIT do nothing for them. A gap in the middle has to be filled
// with Nothing(): on the bench it holds the PUSH column so that SitReply falls under SIT, the one
// place in the park to sit down. Only() narrows an action to the lines it lists, whatever names
// the row carries. The rows need not follow the numbers, since each states its own.
const Room kPark{
    .Location = "Park",
    .Picture = ShowPicturePark,
    .Description =
        {
            "[STADTPARK] Du stehst im Park und siehst dich um. Ein kleiner Teich (1)",
            "ist das Zentrum des Parks, ein Weg mit Parkbaeken fuehrt um den",
            "Teich herum. Du siehst auch einige Statuen (2) der Gruender der Stadt.",
            "Der Rest des Parks scheint aus Bauemen (3) aller Art zu bestehen. Du",
            "endeckst einen Jungen (4), der gerade damit beschaeftigt ist eine der",
            "Statuen mit einem Stift zu bemalen. Auf einer der Baenke (5) sitzt ein",
            "Paerchen (6) und schaut den Sonnenuntergang (7) an (der zuuufaellig gerade ",
            "stattfindet). Hinter dir ist der Ausgang (8) des Parks.",
        },
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({EXIT, HILFE, TALKTO, SAY, LIST, KARTE, MENU}),
            Objects({"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH", "SIT"},
                    {
                        // USE knows the trees under another spelling (BAUEME), not as BAEUME.
                        {3, {"BAUM", "BAEUME"},
                         {NoNeed(), Only({"USE BAUM", "USE BAUEME", "USE 3"}, UseReply()), TakeReply(),
                          TalkReply("den Baeumen"), LookReply("der Baum")}},
                        {7, {"SONNENUNTERGANG"},
                         {Scene(SunTooFar), Nothing(), Nothing(), TalkReply("der Sonnenuntergang"),
                          LookReply("der Sonnenuntergang")}},
                        {1, {"TEICH"}, {NoNeed(), UseReply(), Nothing(), TalkReply("dem Teich"), LookReply("der Teich")}},
                        {2, {"STATUEN"},
                         {NoNeed(), UseReply(), Nothing(), TalkReply("den Statuen"), LookReply("die Statuen"),
                          PushReply()}},
                        {5, {"BANK"},
                         {NoNeed(), UseReply(), Nothing(), TalkReply("den Baenken"), LookReply("die Bank"), Nothing(),
                          SitReply()}},
                        {6, {"PAAR", "PAERCHEN"},
                         {NoNeed(), UseReply(), Nothing(), TalkReply("das Paerchen"), LookReply("das Paerchen"),
                          PushReply()}},
                        {4, {"JUNGE"},
                         {NoNeed(), UseReply(), TakeReply(), TalkReply("der Junge"), LookReply("der Junge"),
                          PushReply()}},
                        {8, {"AUSGANG"},
                         {To("Mainstreet Sued"), UseReply(), TakeReply(), TalkReply("der Ausgang"),
                          LookReply("der Ausgang"), PushReply()}},
                    }),
        },
};

// ---- the makers' storeroom ----

Next Books(Visit&) {
  // Stands in the LOOK column of the books; USE and TAKE get the stock replies. Nothing is picked
  // up, although the text has the player take a volume from the shelf.
  ShowHeader();
  DoorWriteLn("[BUECHER] Du nimmst dir einen dicken Waelzer und guckst hinein. Du");
  DoorWriteLn("findest eine Liste mit gescheiterten ZK Projekten: Das VozoQuaelNetzwerk, das");
  DoorWriteLn("ausser FLiMMoR keine Sau interessiert hat, ein Betriebssystem mit eingebauter");
  DoorWriteLn("Kaffeemaschine, das Spiel \"DUUM * The Ultimate Vozo-Grill *\" und noch 'ne");
  DoorWriteLn("Menge anderer Schrott. Auf der letzten Seite hat jemand angefangen, die");
  DoorWriteLn("neuesten Geruechte aufzuschreiben:");
  DoorNewLine();
  DoorWriteLn(base::CenterText("vOZO iST KLUG"));
  DoorWriteLn(base::CenterText("vOZO KLAUTE 300 BAUD MODEM"));
  PressEnter();
  return Stay();
}

// Kept as a constant because GO and LOOK share it, so the text exists once. It has to stand above
// kAbstellkammer: constants are initialised from top to bottom, and the table uses its value, not
// just its address, while being built.
const Action kMachines = Text({
    "[MASCHiNEN] Die merkwuerdigen Maschinen sind gescheiterte ZK Erfindungen.",
    "Du siehst: einen Doppellaeufigen Bananenschnitzler, die VozoQuaelmaschine",
    "den Sandfaerber, den Rfinder, das Tastenlose Telefon und einen Kissenvor-",
    "waermer fuer kalte Naechte....",
});

// LOOK comes second here, not near the end as in the park, so rows cannot be copied between the
// two rooms without sorting them anew. The door leads to the canal with both GO and USE. Things
// are listed in singular and plural where players may type either, such as BUCH and BUECHER. There
// is no MENU among the global commands.
const Room kAbstellkammer{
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
            Objects({"GO", "LOOK", "TALK", "USE", "TAKE", "PUSH"},
                    {
                        {1, {"BUECHER", "BUCH"},
                         {NoNeed(), Scene(Books), TalkReply("die Buecher"), UseReply(), TakeReply(), PushReply()}},
                        {2, {"MASCHINE", "MASCHINEN"},
                         {kMachines, kMachines, TalkReply("die Maschine"), UseReply(), TakeReply(), PushReply()}},
                        {3, {"TUER"},
                         {To("Hauptkanal"), LookReply("die Tuer"), TalkReply("die Tuer"), To("Hauptkanal"), TakeReply(),
                          PushReply()}},
                    }),
        },
};

// ---- the island ----

Next BoatTrip(Visit&) {
  // Reached by GO BOOT, USE BOOT and USE 1.
  ShowHeader();
  DoorWriteLn("[DAS BOOT] Du bist auf dem Boot das dich nach Hause bringt");
  DoorWriteLn("Dir wird fuerchterlich Schlecht...UAARRRRGGHHHH");
  PressEnter();
  // The harbour on the mainland. The island's own harbour also calls itself HAFEN in its
  // description, but its location is "Inselhafen"; mixing up the two names would bring the boat
  // back to where it started.
  return MoveTo("Hafen");
}

// GO is the last verb here, so its action stands in the sixth place: the INSELSTREET row has one,
// the BOOT row ends after PUSH. That is why the boat needs the separate line at the top for GO.
// The global commands leave out TALKTO and SAY, which the island main street does have.
const Room kInselhafen{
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
            Lines({{{"GO BOOT"}, Scene(BoatTrip)}}),
            Globals({EXIT, MENU, LIST, KARTE, STATUS, HILFE}),
            // GO BOOT travels (above), GO 1 does not.
            Objects({"USE", "TALK", "LOOK", "TAKE", "PUSH", "GO"},
                    {
                        {1, {"BOOT"}, {Scene(BoatTrip), TalkReply("das Boot"), LookReply("das Boot"), TakeReply(), PushReply()}},
                        {2, {"INSELSTREET"},
                         {UseReply(), TalkReply("die Mainstreet"), LookReply("die Mainstreet"), TakeReply(), PushReply(),
                          To(kInselmainstreet)}},
                    }),
        },
};

// The small personal menu behind the makers' door: only the way back works.
Next PersonalMenu(Visit&) {
  // Draws the menu afresh on each round. The only way out is the return under case 4, as the
  // breaks below leave the switch and not the loop.
  for (;;) {
    ShowHeader();
    DoorWriteLn("Persoenliches Menue - Rommilf");
    DoorNewLine();
    // The digits are part of the texts, and the switch below depends on them. Whoever moves an
    // entry has to move its case as well.
    for (std::string_view l : {"1. Daten abrufen", "2. Flirt with Computer", "3. Zezo aergern !!", "4. Zurueck"})
      DoorWriteLn(l);
    // The cases are the numbers 2, 3 and 4, not the characters, so this needs the entry as a
    // value; the character '4' would match none of them. Entry 1 and every other value fall to
    // default and simply bring the menu up again.
    switch (door::DoorReadByte()) {
      case 2:
      case 3: ShowNotAvailable(); break;
      // Leads to the street by name of the constant, since the menu is a scene of that street and
      // not a room of its own.
      case 4: return MoveTo(kInselmainstreet);
      default: break;
    }
  }
}

// Numbers count only within a room: GO 2 leads here from the harbour, but typed here it opens
// PersonalMenu. GO 3 goes back to the harbour. Everything apart from the global commands is
// matched as a whole line, so only the wordings written out work; TALK HAFEN, for one, has no
// entry. The shops and the town exit answer to GO with NotAvailable.
const Room kInselmainstreet{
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
            Lines({{{"GO HAFEN", "GO 3"}, To(kInselhafen)}}),
            Globals({EXIT, LIST, STATUS, HILFE, TALKTO, SAY, MENU, KARTE}),
            Lines({
                {{"GO BUCHSTRASSE"}, NotAvailable()},
                {{"GO ZIM BROTTEL", "GO ZB", "GO 2"}, Scene(PersonalMenu)},
                {{"TALK ZIM BROTTEL", "TALK ZB", "TALK 2"}, TalkReply("das ZB HQ")},
                {{"TALK MAINSTREET"}, TalkReply("die Mainstreet Sued")},
                {{"GO LADEN", "GO STADTAUSGANG"}, NotAvailable()},
            }),
            // The library that the island map shows at the end of the closed
            // Buchstrasse.
            Lines({{{"GO BIBLIOTHEK", "GO BIBELOTHEK"}, Routine(66)}}),
        },
};

// A room missing from this list would still compile and could still be named by To, but
// WaterfallRooms would not hand it out.
constexpr const Room* kRooms[] = {&kWasserfall, &kPark, &kAbstellkammer, &kInselhafen, &kInselmainstreet};

}  // namespace
}  // namespace world

// Passes out pointers to constants with static storage, so the caller may keep the span and has
// nothing to release.
std::span<const engine::Room* const> engine::WaterfallRooms() { return world::kRooms; }
