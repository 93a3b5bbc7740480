// The job office: four jobs that turn strength into money. ANSI callers
// get it as a room, the others as a menu; every job ends on Mainstreet
// West with the wage in the pocket and the strength gone.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "world/regions.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {
namespace {

// Lets the player trade strength for credits by way of one table that holds each job's terms and
// story. Both the typed room commands and the numbered menu end up in DoJob, which tests the
// strength, plays the screens, adds the wage and then takes the strength. Entry decides between
// the two forms: ANSI callers stay in the room, while the others remain in the menu loop until a
// choice yields a move. The room is declared ahead because DoJob and the entry hook refer to it
// before its definition.
extern const Room kAuftragsBuero;

struct Job {
  // Lowest strength that is accepted. DoJob refuses smaller values only, so exactly 30 is enough
  // for the first job and 29 is not.
  int8_t MinStrength;
  // Credits added after the story. The wages of 200, 250 and 500 would not fit the 8 bits used for
  // the strength fields.
  int32_t Wage;
  // Strength used up, stored as a positive number and negated by DoJob. No entry costs more than
  // its MinStrength, so an accepted player ends at 0 or above: 30 - 30 = 0, 100 - 99 = 1.
  int8_t Cost;
  // Plays the story and reports nothing back; DoJob settles wage and strength once it returns.
  void (*Screens)();
};

// One screen of a job's story: the header, the lines, Enter.
void Page(std::initializer_list<std::string_view> lines) {
  ShowHeader();
  DoorWriteLines(lines);
  // The wait belongs to the page: without it the header of the next one would wipe the text before
  // it could be read.
  PressEnter();
}

void Stonemason() {
  Page({"[BUS] Du steigst in den Bus ein. Er ist hoffnungslos ueberfuellt.",
        "Lauter Leute in schwarzen Rollkragenpullis und weissen Baskenmuetzen, alle",
        "mit Pinseln, Meisseln und sehr wichtigen Gesichtern. Einer erklaert dir,",
        "warum ein schwarzes Bild auf weissem Grund die Welt veraendern wird."});
  Page({"[BUS] Als du nach stundenlanger Fahrt aussteigst, entpuppt sich das", "Kuenstlerlager als Steinbruch."});
  Page({"[STEiNBRUCH] Du siehst dich im Steinbruch um, und entdeckst Vozo an einer",
        "Kette, die an einem riesigen Felsen festgemacht ist. Daneben steht FLiMMoR",
        "mit einer Peitsche und bruellt \"SCHNELLER! DAS IST KUNST!\". Du kriegst auch",
        "gleich einen Meissel in die Hand gedrueckt... Nach einer laaangen Woche",
        "Steineklopfen drueckt dir FLiMMoR deinen Lohn in die wunde Hand und meint,",
        "fuer die Rueckfahrt waere leider kein Geld mehr da. Also latschst du den",
        "ganzen Weg zu Fuss zurueck zur Mainstreet."});
}

void Disarmament() {
  Page({"[HUBSCHRAUBER] Du steigst in einen Hubschrauber der dich zu ein",
        "paar abgelegenen Feldern bringt. Kaum seid ihr in der Luft, drueckt dir ein",
        "Oberst einen Fallschirm und einen Minensucher in die Hand, grinst breit",
        "und schubst dich mit einem \"Viel Glueck, Soldat!\" aus der offenen Tuer."});
  Page({"[iM FREiEM FALL] Leider weisst du nicht, wie man einen Fallschirm benutzt",
        "Du findest einen Zettel am Gurt: \"BETRiEBSANLEiTUNG FUER DEN FALLSCHiRM",
        "XZ-212-ZK... Schritt 1: Vor dem Absprung gruendlich lesen.\" Toll. Waehrend",
        "du noch nach Schritt 2 suchst, kommt der Boden naeher. Zum Glueck landest",
        "du in einem ausgebrannten Haus, dessen morsches Dach deinen Fall bremst...",
        "und dessen Keller dann den Rest erledigt."});
  Page({"[MiNENSUCHER] Unter einem Abruestungsauftrag hattest du dir eigentlich was",
        "anderes vorgestellt. Nach 250 Minen, 712 Verbrennungen und nochmehr Schmer-",
        "zen erreichst du die Mainstreet."});
}

// The story has the wage paid in advance, but the credits are added by DoJob after Enter.
void Butcher() {
  Page({"[FLEiSCHER LADEN] In einem Verrauchten Laden entdeckst du mehrere",
        "Fleischer mit blutigen Schuerzen. Auf dem Hackklotz liegt... Vozo! Der Chef",
        "drueckt dir ein Beil in die Hand und zahlt dir den Lohn schonmal im voraus.",
        "\"Los, mach ihn fertig, heute gibts Vozo-Gulasch!\" Als du dich weigerst,",
        "verpruegeln dich die Fleischer nach allen Regeln der Kunst. Du wachst mit",
        "dicken Beulen auf der Mainstreet auf... das Geld hast du aber noch!"});
}

void Cleaner() {
  Page({"[SAUBERMANN & SOEHNE] Ein Mann drueckt dir ein paar Gummistiefel,",
        "eine Klobuerste und eine Flasche mit der Aufschrift \"ZK-KANALREiNER\" in",
        "die Hand. \"Hohes Gehalt, hab ich gesagt, nicht hohe Lage!\" Er grinst,",
        "hebt einen Gullideckel an und schubst dich kopfueber in den Kanal.",
        "Der Deckel knallt ueber dir zu. Es riecht... naja, es riecht eben nach",
        "Kanal. Du machst dich an die Arbeit."});
  // The same header, text and wait as in Page, written out here for the blank line before the
  // wait.
  ShowHeader();
  DoorWriteLn("[KANAELE] Nachdem du saemtliche Abwasserkanaele der Stadt gereinigt");
  DoorWriteLn("hast, tauchst du irgentwo auf der Mainstreet wieder auf...");
  DoorNewLine();
  PressEnter();
}

// The order is the numbering: entry 0 is job 1 in the menu, in the room text and in Job1. Strength
// and wage also appear as plain text in JobMenu and in the room's description, so a change here
// has to be made there too.
constexpr Job kJobs[4] = {
    {30, 200, 30, Stonemason},
    {10, 50, 10, Disarmament},
    {50, 250, 50, Butcher},
    {100, 500, 99, Cleaner},
};

// Too weak: the office again, without a word. Otherwise the story, the
// wage and the strength; not saved here.
Next DoJob(int n) {
  // Expects n from 1 to 4 and does not check it; the menu filters its input and the wrappers pass
  // constants. Job 4 reads kJobs[3].
  const Job& job = kJobs[n - 1];
  auto& p = gSession.Player;
  // Tested before the story, so a refused player has neither earned nor lost anything.
  if (p.Strength < job.MinStrength) return MoveTo(kAuftragsBuero);
  job.Screens();
  // The strength has not been taken yet at this point; saving now would store the wage without its
  // cost.
  Earn(job.Wage, Save::Later);
  // The cost goes in as a negative change. A player with 120 who cleans the canals is left with
  // 120 - 99 = 21.
  p.Strength = Wrapped(p.Strength, -job.Cost);
  return MoveTo("Mainstreet");
}

// Scene takes a function that gets only the visit, so each job number needs its own small wrapper.
Next Job1(Visit&) { return DoJob(1); }
Next Job2(Visit&) { return DoJob(2); }
Next Job3(Visit&) { return DoJob(3); }
Next Job4(Visit&) { return DoJob(4); }

// The menu form, for callers without ANSI: the offers, then the player's
// answer to the one he picked.
Next JobMenu() {
  for (;;) {
    CallRoutine(Routine::CounterScreen);
    DoorWriteLn("Such dir was aus....");
    DoorWriteLn("1. Steinbildhauerei im Kuenstlerlager.       (Kraft: min. 30    Lohn: 200C)");
    DoorWriteLn("2. Abruestungsprojekt - Fuer PaziFisten      (Kraft: min. 10    Lohn: 50C)");
    DoorWriteLn("3. Metzgereiunternehmen sucht Mitarbeiter    (Kraft: min. 50    Lohn: 250C)");
    DoorWriteLn("4. Reinigungsmangager gesucht - hohes Gehalt (Kraft: min. 100   Lohn: 500C)");
    DoorWriteLn("5. Ab zur Strasse");
    // The answer is compared as a number, not as a character: 5 here is the value five.
    const uint8_t n = door::DoorReadByte();
    // Has to come before the range check, which would treat 5 as a wrong answer and draw the menu
    // again.
    if (n == 5) return MoveTo(RoutineRoom(Routine::Parkstrasse));
    if (n < 1 || n > 4) continue;
    // Declining leads out to the street, not back to the list of offers.
    if (PlayerChoice({"1. Ich will", "2. Ich will nicht arbyten!"}, 1, 2) == 2)
      return MoveTo(RoutineRoom(Routine::Parkstrasse));
    return DoJob(n);
  }
}

Next EnterJobOffice(Visit&) {
  if (AnsiCaller()) return Stay();
  // Recorded before the menu takes over, since JobMenu loops until it can return a move.
  StoreLocation(kAuftragsBuero.Location);
  return JobMenu();
}

// A keyword and its number start the same scene, so STEINE and 1 are equal. For the street, the
// six cells follow the order of Verbs: the first answers GO, the last LOOK. Reordering one list
// without the other would attach replies to the wrong verbs.
constexpr Room kAuftragsBuero{
    .Location = "Auftrags Buero",
    .OnEntry = EnterJobOffice,
    .Description =
        {
            "[AUFTRAGSAGENTUR] Angebote:",
            "",
            "Steinbildhauerei im Kuenstlerlager.",
            "Kraft: min. 30      Lohn: 200 C",
            "Stichwort: STEiNE (1)",
            "",
            "Abruestungsprojekt - Fuer PaziFisten & Experten",
            "Kraft: min. 10      Lohn: 50 C",
            "Stichwort: FRiEDEN (2)",
            "",
            "Metzgereiunternehmen sucht kompetente Mitarbeiter",
            "Kraft: min. 50       Lohn: 250 C",
            "Stichwort: FLEiSCHER (3)",
            "",
            "Reinigungsmangager gesucht - hohes Gehalt",
            "Kraft: min. 100      Lohn: 500",
            "Stichwort: SAUBER (4)",
        },
    // The door to the street is named after the message check.
    .Prompt = "Hinter dir ist die Tuer zur STRASSE (5)\r\nWas willste nu? ",
    .Read = Input::UpperCase,
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, KARTE}),
            {.Lines = {
                {{"STEINE", "1"}, Scene(Job1)},
                {{"FRIEDEN", "2"}, Scene(Job2)},
                {{"FLEISCHER", "3"}, Scene(Job3)},
                {{"SAUBER", "4"}, Scene(Job4)},
            }},
            {.Verbs = {"GO", "USE", "TAKE", "PUSH", "TALK", "LOOK"},
             .Objects =
                 {
                     {5, {"STRASSE"},
                      {Run(Routine::Parkstrasse), UseReply(), TakeReply(), PushReply(), TalkReply("die Strasse"),
                       LookReply("die Strasse")}},
                 }},
            Globals({LIST, MENU, STATUS}),
        },
};

constexpr const Room* kRooms[] = {&kAuftragsBuero};

}  // namespace
}  // namespace world

// Hands out a view of the static array above, so nothing is copied and the view stays valid while
// the program runs.
std::span<const engine::Room* const> world::JobOfficeRooms() { return world::kRooms; }
