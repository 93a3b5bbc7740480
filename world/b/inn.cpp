// The first case of the agent mission solved in Niberun's inn: the drunk
// who answers the pass phrase, the cellar with and without its rats, and
// the trade of a book for the rat spray. The second case ends in the
// laboratory under the town: the sketches at step 5, the shrunk man at
// step 11.
#include "world/b/inn.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "door/door.h"
#include "engine/dispatch.h"
#include "engine/items.h"
#include "engine/maps.h"
#include "engine/pictures.h"
#include "engine/room.h"
#include "modules/modules.h"
#include "players/player_record.h"
#include "session/screen.h"
#include "session/state.h"

namespace world {
namespace {

using namespace engine;
using door::DoorNewLine;
using door::DoorWriteLn;
using session::gSession;
using session::PressEnter;
using session::ShowHeader;

// The rooms and scenes refer to each other in a circle: the drunk sends the player to kGasthaus,
// its door leads to kKeller, and RatFight leads to both. The names must therefore be known before
// the definitions.
extern const Room kGasthaus, kKeller, kLabor;

// The item's name is its key: BookTrade hands it out, and RatFight looks for it and removes it.
// Sharing one constant keeps the spellings equal; with a different one the spray would not be
// found in the cellar.
constexpr std::string_view kSpray = "Anti-RKKR-Spray";

// ---- the drunk ----

void DrunkSays(std::initializer_list<std::string_view> lines) {
  // Routine 26 is called where PlayerSays draws the portrait, before the first line of text.
  modules::CallRoutine(26);
  for (std::string_view l : lines) DoorWriteLn(l);
  PressEnter();
}

// Same order as DrunkSays: picture, lines, Enter. One call is one page of the dialogue.
void PlayerSays(std::initializer_list<std::string_view> lines) {
  ShowPortrait();
  for (std::string_view l : lines) DoorWriteLn(l);
  PressEnter();
}

// Tests for exactly 2, not for 2 and above. Once the rats are dead the step is 3, and the phrase
// disappears from the menus again.
bool KnowsThePassPhrase() { return gSession.Player.Mission == 2; }

// A menu of the drunk's dialogue: its lines, the pass phrase as the last
// one at step 2. Its number is accepted at every step.
uint8_t DrunkMenu(std::initializer_list<std::string_view> lines, std::string_view passPhrase) {
  // The number of the pass phrase is one more than the count of ordinary lines: four lines give 5,
  // two lines give 3. The digit inside the passPhrase text has to agree with this, since it is
  // written by hand.
  const uint8_t last = static_cast<uint8_t>(lines.size() + 1);
  // An answer of 0 or above last draws the whole menu again. Callers can rely on a result from 1
  // to last, which is why their default branch means the pass phrase and nothing else.
  for (;;) {
    ShowPortrait();
    for (std::string_view l : lines) DoorWriteLn(l);
    // Only the display depends on the step. Someone who types the number without seeing the line
    // still gets it returned, and PassPhrase sorts that case out.
    if (KnowsThePassPhrase()) DoorWriteLn(passPhrase);
    const uint8_t n = door::DoorReadByte();
    if (n >= 1 && n <= last) return n;
  }
}

// Answer 1 in all three menus ends here. It returns Stay, while Dismissal and the accepted pass
// phrase return a move to the inn.
Next Complaint() {
  DrunkSays({"Vergiss es! Es ist ein scheiss Tag... mein Job ist gekuendigt, bloss weil so",
             "ein Sesselpupser im Amt meint, der oeffentliche Dienst muss sparen. Und da",
             "wern natuerlich zuerst die Kindergaertner entlassen.... *ZENSiERT*er *ZENSiERT*"});
  PlayerSays({"Oh.. aehm.. .Tut mir leid..."});
  return Stay();
}

// The player's own way out of the talk, chosen with the last ordinary line of each menu.
Next Dismissal() {
  DrunkSays({"Zisch schon ab, man!"});
  return MoveTo(kGasthaus);
}

// Used from the first menu, where the question ends the talk. SecondMenu shows the same words but
// goes on to ThirdMenu, so it cannot call this function.
Next NothingGoingOn() {
  DrunkSays({"Garnichts ist los ... das isses ja ..."});
  return Stay();
}

// The pass phrase at step 2; at any other step its number does nothing.
Next PassPhrase() {
  if (!KnowsThePassPhrase()) return Stay();
  // The drunk gives a hint and nothing more: the step stays 2. It becomes 3 in RatFight.
  DrunkSays({"Ahja... du musst der Typ sein von dem mir Maaril erzaehlt hat...",
             "Gut, die Faesser mit dem Zeug stehen unten im Keller..."});
  return MoveTo(kGasthaus);
}

// The last and shortest menu, without the question already asked in SecondMenu. With two ordinary
// lines, the pass phrase is number 3.
Next ThirdMenu() {
  switch (DrunkMenu({"1. Toller Tag heute, ne?!?", "2. Is mir entfallen... cya!"}, "3. Geld stinkt nicht")) {
    case 1: return Complaint();
    case 2: return Dismissal();
    default: return PassPhrase();
  }
}

// Follows the offer of a drink and leaves that offer out. Three ordinary lines make the pass
// phrase number 4, against 5 in the first menu.
Next SecondMenu() {
  switch (DrunkMenu({"1. Toller Tag heute, ne?!?", "2. Was is hier so los, mann?", "3. Is mir entfallen... cya!"},
                    "4. Geld stinkt nicht")) {
    case 1: return Complaint();
    case 2:
      // The question is answered here and the talk goes on, with a menu that no longer contains
      // it.
      DrunkSays({"Garnichts ist los ... das isses ja ..."});
      return ThirdMenu();
    case 3: return Dismissal();
    default: return PassPhrase();
  }
}

// The talk narrows from menu to menu. Answer 2 here leads to SecondMenu, and answer 2 there leads
// to ThirdMenu; the other answers end the talk. The pass phrase can be given at each stage, as 5,
// 4 and 3. No branch changes the player record.
Next DrunkDialogue(Visit&) {
  ShowHeader();
  DoorWriteLn("Du sprichst den Betrunkenen an....");
  PressEnter();
  DrunkSays({"Was willst du den?"});
  switch (DrunkMenu({"1. Toller Tag heute, ne?!?", "2. Wolln wir eine Runde kippen?", "3. Was is hier so los, mann?",
                     "4. Is mir entfallen... cya!"},
                    "5. Geld stinkt nicht")) {
    case 1: return Complaint();
    case 2:
      DrunkSays({"Haeh? Was bist du den fuer einer? Ein Bulle oder was???"});
      // The bounds 0 and 255 cover the whole range of a byte, so any number is taken as an answer.
      // The result is dropped, because all four lines say the same thing.
      PlayerChoice({"1. Oehm .. .noe...", "2. Eigentlich nicht!", "3. Soweit ich weiss, nicht.", "4. Aehm... nein!"}, 0,
                   255);
      DrunkSays({"Ahja... in letzter Zeit wuseln hier jede Menge Bullen rum, und wollen",
                 "irgentjemanden schnappen ... was weiss ich ...."});
      return SecondMenu();
    case 3: return NothingGoingOn();
    case 4: return Dismissal();
    default: return PassPhrase();
  }
}

// ---- Gasthaus ----

const Room kGasthaus{
    .Location = "Gasthaus",
    .Description =
        {
            "Du betrittst das Gasthaus. Eine Wolke aus Rauch und dem Geruch verschiedener",
            "Alkoholischer Getraenke schwallen dir entgegen. Einige Leute stehen herum,",
            "eine kleinere Gruppe spielt Billard. Ein Barkeeper (1) steht hinter einem",
            "Tresen, der aussieht, als haette er sich seit Jahren nicht mehr gewaschen.",
            "Ein Mann (2), sehr betrunken, sitzt allein an einem Tisch... Es gibt zwei",
            "Tueren hier... natuerlich den Ausgang (3) und eine Tuer zum Keller (4) wo du",
            "besser nicht hingehen solltest, wenn dir der Wirt nicht den Kopf einschlagen",
            "soll.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE}),
            Objects({"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH"},
                    {
                        {1, {"BARKEEPER"},
                         {NoNeed(), UseReply(), TakeReply(), Routine(62), Routine(18), PushReply()}},
                        {2, {"MANN"},
                         {NoNeed(), UseReply(), TakeReply(), Scene(DrunkDialogue), LookReply("der Mann"),
                          PushReply()}},
                    }),
            // MENU is tested between the exit's USE and TAKE lines.
            Objects({"GO", "USE"}, {{3, {"AUSGANG"}, {To("In Niberun"), UseReply()}}}),
            Globals({MENU}),
            Objects({"TAKE", "TALK", "LOOK", "PUSH"},
                    {{3, {"AUSGANG"},
                      {TakeReply(), TalkReply("der Ausgang"), LookReply("der Ausgang"), PushReply()}}}),
            Objects({"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH"},
                    {
                        {4, {"KELLER"},
                         {To(kKeller), UseReply(), TakeReply(), TalkReply("der Keller"), LookReply("der Keller"),
                          PushReply()}},
                    }),
        },
};

// ---- Keller ----

bool RatsThere() { return gSession.Player.Mission < 3; }
// A function of its own because When takes a condition to call. As the exact opposite of RatsThere
// it ensures that one of the two LOOK FAESSER lines applies and not both: rats at step 2, the
// smuggled barrels from step 3 on.
bool RatsGone() { return !RatsThere(); }

// Asks the same condition as the command table of kKeller, so the text on the screen and the
// commands that work agree. Changing the step at which the rats vanish is done in RatsThere alone.
void CellarScreen(Visit&) {
  ShowHeader();
  if (RatsThere()) {
    DoorWriteLn("Als du in den Keller gehst, sind vor dir jede Menge Riesen-Killer-Keller-");
    DoorWriteLn("Ratten (RKKR) und schauen dich sehr aergerlich an.... du solltest besser");
    DoorWriteLn("abhaun (1)....");
  } else {
    DoorWriteLn("Es ist ein normaler Keller mit einigen Leeren Faessern, die ziemlich verstaubt");
    DoorWriteLn("aussehn... hinter dir ist die Kellertuer (1) zum Gasthaus");
  }
  DoorNewLine();
}

// The spray kills the rats (step 3, saved, the cellar anew); without it
// the player flees (Flags[8], saved).
Next RatFight(Visit&) {
  auto& p = gSession.Player;
  // The spray comes from BookTrade. Having it decides the fight; the mission step is not asked
  // here, because the commands leading to this scene exist only while RatsThere holds.
  if (HasItem(kSpray)) {
    ShowHeader();
    DoorWriteLn("Du benutzt mal eben das Anti-Riesen-Killer-Keller-Ratten-Spray mit den (nicht");
    DoorWriteLn("schon wieder) Riesen-Killer-Keller-Ratten, diese Fallen Tot um und sind erst-");
    DoorWriteLn("mal ne Runde erledigt....");
    DoorNewLine();
    PressEnter();
    // The spray is used up before the save, so the stored record holds the lost item together with
    // the new step.
    DropItem(kSpray);
    // Sets 3 from whichever lower step the player had, since RatsThere holds for all of them. From
    // now on the man in the harbour takes the report.
    p.Mission = 3;
    players::SavePlayer();
    // The player is sent into the room he is already in, so that the cellar is shown again, now
    // with the text for step 3.
    return MoveTo(kKeller);
  }
  ShowHeader();
  DoorWriteLn("Da du dich den Ratten nicht zu wehr setzen kannst, haust du doch lieber ab...");
  // The step is left alone, so the rats are still there on the next visit. Flags[8] records the
  // flight, and BookTrade clears it when the spray is handed over.
  p.Flags[8] = 1;
  players::SavePlayer();
  PressEnter();
  return MoveTo(kGasthaus);
}

// The text depends on the step, so the room has a Screen function instead of a fixed Description.
// The rats' commands stand inside When and go with them; KILL exists for them alone, and USE, GO
// and KILL all start RatFight. The rats have 0 where the exit has 1, the number shown in the text.
const Room kKeller{
    .Location = "Keller",
    .Screen = CellarScreen,
    .Read = Input::UpperCase,
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, MENU, EXIT, LIST, STATUS, KARTE}),
            When(RatsThere, Lines({{{"LOOK FAESSER"}, LookReply("die Faesser")}})),
            When(RatsGone, Lines({{{"LOOK FAESSER"},
                                   Text({"Aha... da ist das Schmugglergut also.... nichts wie wieder zu deinem Auftrags-",
                                         "geber, und Report machen..."})}})),
            Lines({
                {{"TALK FAESSER"}, TalkReply("die Faesser")},
                {{"TAKE FAESSER"}, TakeReply()},
                {{"PUSH FAESSER"}, PushReply()},
                {{"USE FAESSER"}, UseReply()},
                {{"GO FAESSER"}, NoNeed()},
            }),
            When(RatsThere,
                 Objects({"TALK", "LOOK", "TAKE", "PUSH", "USE", "GO", "KILL"},
                         {
                             {0, {"RKKR", "RIESEN-KILLER-KELLER-RATTEN"},
                              {TalkReply("die Riesen-Killer-Keller-Ratten"), LookReply("die Riesen-Killer-Keller-Ratten"),
                               TakeReply(), PushReply(), Scene(RatFight), Scene(RatFight), Scene(RatFight)}},
                         })),
            Objects({"TALK", "LOOK", "TAKE", "PUSH", "USE", "GO"},
                    {
                        {1, {"AUSGANG"},
                         {TalkReply("der Ausgang"), LookReply("der Ausgang"), TakeReply(), PushReply(), UseReply(),
                          To(kGasthaus)}},
                    }),
        },
};

// ---- Labor ----

// Step 11: the shrunk man is made big again (step 12, saved). Entered from
// the canal the player is back there afterwards; entered from the
// dispatcher he goes on into the ordinary laboratory.
Next EnterLabor(Visit& v) {
  // Runs on entry, ahead of the room's description. For a player at any step but 11 it does
  // nothing and returns Stay, which lets the ordinary laboratory follow.
  auto& p = gSession.Player;
  if (p.Mission != 11) return Stay();
  // The scene stores the location itself, before its first screen and before the save further
  // down. EnterJobOffice does the same ahead of its menu.
  StoreLocation(kLabor.Location);
  ShowHeader();
  DoorWriteLn("Du kommst in das Labor. Aufeinmal hoerst du eine Piepsige Stimme, die dich an-");
  DoorWriteLn("schreit. Du gehst zum Schreibtisch, der jetzt nicht mehr durch den Schild ge-");
  DoorWriteLn("schuetzt ist. Du siehst einen Menschen im weissen Kittel. Er piepst dir zu");
  DoorWriteLn("das du den Schalter unterm Tisch umlegen sollst, damit er wieder gross wird.");
  DoorWriteLn("Du drueckst natuerlich den Schalter (wie solltes auch anders sein?!?!)");
  PressEnter();
  // Raising the step before the save also closes this scene: the next entry fails the test for 11.
  // At step 12 the contact man in the harbour pays for the case.
  p.Mission = 12;
  players::SavePlayer();
  modules::CallRoutine(40);
  // A set Mover is the entry from the canal and hands control back; an empty one is the entry from
  // the dispatcher and goes on into the room.
  return v.Mover ? GiveBack() : Stay();
}

// The first page is shown to everyone who looks at the wall. What follows it depends on the step,
// so the sketches can be read at any time without moving the mission.
Next Sketches(Visit&) {
  auto& p = gSession.Player;
  ShowHeader();
  DoorWriteLn("Du trittst an die Wand und betrachtest die Skizzen, allerdings wirst du");
  DoorWriteLn("daraus nicht schlau. Scheinbar sinnlose Zahlenkolonen sind darauf ge-");
  DoorWriteLn("druckt worden. Ein einigen Raendern wurden ein paar Anmerkungen ge-");
  DoorWriteLn("macht.");
  PressEnter();
  // The exact test for 5 keeps the mission from running backwards. A player at step 12 who looks
  // again sees the text and keeps 12; with a looser test he would be put back to 6.
  if (p.Mission == 5) {
    ShowHeader();
    DoorWriteLn("Du schreibst dir die Skizzen auf ein Teil abgerissene Bluemchentapete auf,");
    DoorWriteLn("und nimmst den Fetzen mit... vielleicht kann man ihn ja nochmal verwenden.");
    PressEnter();
    p.Mission = 6;
    players::SavePlayer();
  }
  return Stay();
}

// OnEntry may keep the player from ever seeing this description, as it does at step 11 when he
// comes from the canal. The exit names its target "Hauptkanal" by its location text, so that
// spelling has to match the room's; To accepts a Room as well, as the cellar door shows.
const Room kLabor{
    .Location = "Labor",
    .OnEntry = EnterLabor,
    .Description =
        {
            "[LABOR] Du betrittst das Labor in der Kanalisation, es ist vollkommen",
            "verwahrlost. Ein Grossteil der Einrichtung wurde fachgerecht zerlegt",
            "und auf dem Boden verstreut. Bis auf einige Skizzen an der Wand scheinen",
            "keine Papiere mehr da zu sein. Im hinteren Teil des Labors steht ein",
            "Schreibtisch. Hinter dir ist der Ausgang (1) zur Kanalisation.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapCanal,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            Objects({"TALK", "LOOK", "TAKE", "PUSH", "USE", "GO"},
                    {
                        {1, {"AUSGANG"},
                         {TalkReply("der Ausgang"), LookReply("der Ausgang"), TakeReply(), PushReply(), UseReply(),
                          To("Hauptkanal")}},
                    }),
            Lines({
                {{"LOOK SKIZZEN"}, Scene(Sketches)},
                {{"LOOK SCHREIBTISCH"},
                 Text({"Der Schreibtisch ist der Zerstoerungswut, der der Rest des Labors zum",
                       "Opfer gefallen ist, entgangen. Um ihn herum liegt ein blaeulicher Schimmer",
                       "in der Luft, der leise summt. Als du die Hand nach der Schublade ausstreckst,",
                       "wird sie sanft, aber bestimmt zurueckgedrueckt... ein Kraftfeld! Da kommst",
                       "du so nicht ran."})},
                {{"LOOK BODEN"}, Text({"Der Boden ist mit Einrichtungsgegestaenden uebersaeht."})},
                {{"LOOK EINRICHTUNG"},
                 Text({"Es sieht so aus als haette irgendjemand etwas gesucht. Denn ueberall",
                       "liegen ausgekippte Schubladen und aufgerissene Aktenordner herum, aber",
                       "nirgends findest du auch nur einen einzigen Notizzettel. Nur der Schreib-",
                       "tisch im hinteren Teil steht noch voellig unversehrt da."})},
            }),
        },
};

// The order here is the order in which InnRooms hands the rooms out. Each of the three must be
// listed to be part of the result.
constexpr const Room* kRooms[] = {&kGasthaus, &kKeller, &kLabor};

}  // namespace

// The giving side of the rat fight: without this trade RatFight ends in flight. It returns nothing
// and moves nobody, so the calling routine decides where the player goes next.
void BookTrade() {
  ShowHeader();
  ShowPortrait();
  DoorWriteLn("Es war eine ganzschoene Rennerei das Teil zu bekommen....");
  PressEnter();
  ShowPictureContact();
  DoorWriteLn("Also, du bekommst jetz von mir dieses Insekten- und Nagervernichtungsset.");
  DoorWriteLn("Ich denke damit sind wir dann Quitt?!");
  PressEnter();
  ShowPortrait();
  DoorWriteLn("Okidoki...");
  PressEnter();
  // Gives the book away for the spray. The new item is named by kSpray, the same constant RatFight
  // searches for.
  ExchangeItem("The Book", kSpray);
  gSession.Player.Flags[8] = 0;
  PressEnter();
}

}  // namespace world

// A view of the static list above, valid for the whole run of the program; callers must not expect
// a copy of their own.
std::span<const engine::Room* const> engine::InnRooms() { return world::kRooms; }
