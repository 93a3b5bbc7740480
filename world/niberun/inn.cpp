// The first case of the agent mission solved in Niberun's inn: the drunk
// who answers the pass phrase, the cellar with and without its rats, and
// the trade of a book for the rat spray. (The second case ends in the
// laboratory under the town: world/canal/labor.cpp.)
#include "world/niberun/niberun.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Carries the first case by the step in gSession.Player.Mission. At Step::KnowsContact the drunk's
// menus also show the pass phrase, and below Step::RatsDead the cellar has its rats, with other
// text and other commands. BookTrade, run from the talk with the barkeeper, swaps the book for the
// spray, and RatFight uses that spray up and sets the next step. Inn and cellar lead to each
// other, so both rooms are declared before their tables.
extern const Room kGasthaus, kKeller;

// The item's name as the inventory calls below use it. The barkeeper's talk spells the same name
// out in its own check, so the two must stay equal.
constexpr std::string_view kSpray = "Anti-RKKR-Spray";

// ---- the drunk ----

void DrunkSays(std::initializer_list<std::string_view> lines) {
  CallRoutine(Routine::DrunkPicture);
  DoorWriteLines(lines);
  PressEnter();
}

// Tests for the exact step, not for a minimum: once RatFight has set Step::RatsDead, the phrase is
// gone from the menus again.
bool KnowsThePassPhrase() { return gSession.Player.Mission == Step::KnowsContact; }

// A menu of the drunk's dialogue: its lines, the pass phrase as the last
// one at step 2. Its number is accepted at every step.
uint8_t DrunkMenu(std::initializer_list<std::string_view> lines, std::string_view passPhrase) {
  // The highest number accepted, one more than the fixed lines. The first menu has four lines, so
  // 5 is the pass phrase; ThirdMenu has two, so there it is 3.
  const uint8_t last = static_cast<uint8_t>(lines.size() + 1);
  for (;;) {
    ShowPortrait();
    DoorWriteLines(lines);
    if (KnowsThePassPhrase()) DoorWriteLn(passPhrase);
    const uint8_t n = door::DoorReadByte();
    // Any other number draws portrait and menu again, so callers only ever get 1 to last.
    if (n >= 1 && n <= last) return n;
  }
}

Next Complaint() {
  DrunkSays({"Vergiss es! Es ist ein scheiss Tag... mein Job ist gekuendigt, bloss weil so",
             "ein Sesselpupser im Amt meint, der oeffentliche Dienst muss sparen. Und da",
             "wern natuerlich zuerst die Kindergaertner entlassen.... *ZENSiERT*er *ZENSiERT*"});
  PlayerSays({"Oh.. aehm.. .Tut mir leid..."});
  return Stay();
}

Next Dismissal() {
  DrunkSays({"Zisch schon ab, man!"});
  // Moves to the very room the talk takes place in, where Complaint and NothingGoingOn stay
  // instead.
  return MoveTo(kGasthaus);
}

Next NothingGoingOn() {
  DrunkSays({"Garnichts ist los ... das isses ja ..."});
  return Stay();
}

// The pass phrase at step 2; at any other step its number does nothing.
Next PassPhrase() {
  // Needed because DrunkMenu accepts the phrase's number even when its line was not shown. Without
  // this test, typing 5 in the first menu would play the contact scene at any step.
  if (!KnowsThePassPhrase()) return Stay();
  DrunkSays({"Ahja... du musst der Typ sein von dem mir Maaril erzaehlt hat...",
             "Gut, die Faesser mit dem Zeug stehen unten im Keller..."});
  // The step is left as it is here; it is RatFight that moves it on.
  return MoveTo(kGasthaus);
}

// In all three menus the default case can only be the pass phrase, since the numbers before it
// have cases and DrunkMenu returns nothing higher.
Next ThirdMenu() {
  switch (DrunkMenu({"1. Toller Tag heute, ne?!?", "2. Is mir entfallen... cya!"}, "3. Geld stinkt nicht")) {
    case 1: return Complaint();
    case 2: return Dismissal();
    default: return PassPhrase();
  }
}

Next SecondMenu() {
  switch (DrunkMenu({"1. Toller Tag heute, ne?!?", "2. Was is hier so los, mann?", "3. Is mir entfallen... cya!"},
                    "4. Geld stinkt nicht")) {
    case 1: return Complaint();
    // The same question ends the talk when asked in the first menu, through NothingGoingOn; here
    // it leads on to ThirdMenu.
    case 2:
      DrunkSays({"Garnichts ist los ... das isses ja ..."});
      return ThirdMenu();
    case 3: return Dismissal();
    default: return PassPhrase();
  }
}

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
      // The choice is not looked at: whichever denial the player picks, the drunk gives the same
      // answer and SecondMenu follows.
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

constexpr Room kGasthaus{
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
            {.Verbs = {"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH"},
             .Objects =
                 {
                     {1, {"BARKEEPER"},
                      {NoNeed(), UseReply(), TakeReply(), Run(Routine::TalkToBarkeeper),
                       Run(Routine::LookAtBarkeeper), PushReply()}},
                     {2, {"MANN"},
                      {NoNeed(), UseReply(), TakeReply(), Scene(DrunkDialogue), LookReply("der Mann"),
                       PushReply()}},
                 }},
            // MENU is tested between the exit's USE and TAKE lines.
            {.Verbs = {"GO", "USE"}, .Objects = {{3, {"AUSGANG"}, {To("In Niberun"), UseReply()}}}},
            Globals({MENU}),
            {.Verbs = {"TAKE", "TALK", "LOOK", "PUSH"},
             .Objects =
                 {{3, {"AUSGANG"},
                   {TakeReply(), TalkReply("der Ausgang"), LookReply("der Ausgang"), PushReply()}}}},
            {.Verbs = {"GO", "USE", "TAKE", "TALK", "LOOK", "PUSH"},
             .Objects =
                 {
                     {4, {"KELLER"},
                      {To(kKeller), UseReply(), TakeReply(), TalkReply("der Keller"), LookReply("der Keller"),
                       PushReply()}},
                 }},
        },
};

// ---- Keller ----

bool RatsThere() { return gSession.Player.Mission < Step::RatsDead; }
// The exact opposite of RatsThere, as a function of its own because .When takes a condition to
// call. Exactly one of the cellar's two LOOK FAESSER lines applies at any step.
bool RatsGone() { return !RatsThere(); }

// The cellar has a screen function in place of a fixed description because its text depends on the
// step.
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
// the player flees (Flag::DiscoDoorFree, saved).
Next RatFight(Visit&) {
  auto& p = gSession.Player;
  // Only owning the spray counts: GO, USE and KILL on the rats all come here and end the same way.
  if (HasItem(kSpray)) {
    ShowHeader();
    DoorWriteLn("Du benutzt mal eben das Anti-Riesen-Killer-Keller-Ratten-Spray mit den (nicht");
    DoorWriteLn("schon wieder) Riesen-Killer-Keller-Ratten, diese Fallen Tot um und sind erst-");
    DoorWriteLn("mal ne Runde erledigt....");
    DoorNewLine();
    PressEnter();
    // Spray and step change together before the one save, so the saved player never has the rats
    // dead and the used spray still in hand.
    DropItem(kSpray);
    p.Mission = Step::RatsDead;
    SavePlayer();
    // Enters the cellar again so that CellarScreen, now past RatsDead, shows the empty room.
    return MoveTo(kKeller);
  }
  ShowHeader();
  DoorWriteLn("Da du dich den Ratten nicht zu wehr setzen kannst, haust du doch lieber ab...");
  // Set on every flight without the spray; BookTrade clears it again.
  p.Flags[Flag::DiscoDoorFree] = 1;
  SavePlayer();
  PressEnter();
  return MoveTo(kGasthaus);
}

// Answers belong to the verbs by position, and the order here differs from the inn's, which starts
// with GO. For the rats the list is TALK, LOOK, TAKE, PUSH, USE, GO, KILL, so the fifth to seventh
// answers are the three RatFight entries. That group applies only while RatsThere holds. The
// barrels can be addressed at every step, but what LOOK says about them depends on the rats.
constexpr Room kKeller{
    .Location = "Keller",
    .Screen = CellarScreen,
    .Read = Input::UpperCase,
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, MENU, EXIT, LIST, STATUS, KARTE}),
            {.When = RatsThere, .Lines = {{{"LOOK FAESSER"}, LookReply("die Faesser")}}},
            {.When = RatsGone,
             .Lines = {{{"LOOK FAESSER"},
                        {Text, {"Aha... da ist das Schmugglergut also.... nichts wie wieder zu deinem Auftrags-",
                                "geber, und Report machen..."}}}}},
            {.Lines = {
                {{"TALK FAESSER"}, TalkReply("die Faesser")},
                {{"TAKE FAESSER"}, TakeReply()},
                {{"PUSH FAESSER"}, PushReply()},
                {{"USE FAESSER"}, UseReply()},
                {{"GO FAESSER"}, NoNeed()},
            }},
            {.When = RatsThere,
             .Verbs = {"TALK", "LOOK", "TAKE", "PUSH", "USE", "GO", "KILL"},
             .Objects =
                 {
                     {0, {"RKKR", "RIESEN-KILLER-KELLER-RATTEN"},
                      {TalkReply("die Riesen-Killer-Keller-Ratten"), LookReply("die Riesen-Killer-Keller-Ratten"),
                       TakeReply(), PushReply(), Scene(RatFight), Scene(RatFight), Scene(RatFight)}},
                 }},
            {.Verbs = {"TALK", "LOOK", "TAKE", "PUSH", "USE", "GO"},
             .Objects =
                 {
                     {1, {"AUSGANG"},
                      {TalkReply("der Ausgang"), LookReply("der Ausgang"), TakeReply(), PushReply(), UseReply(),
                       To(kGasthaus)}},
                 }},
        },
};

// Both rooms must be listed, as InnRooms() returns just this array.
constexpr const Room* kRooms[] = {&kGasthaus, &kKeller};

}  // namespace

// Does not check for the book and does not save. The caller, TalkToBarkeeper, tests HasItem first
// and calls SavePlayer afterwards, and a new caller would have to do both.
void BookTrade() {
  ShowHeader();
  ShowPortrait();
  DoorWriteLn("Es war eine ganzschoene Rennerei das Teil zu bekommen....");
  PressEnter();
  // The picture changes with the speaker: the player's lines follow ShowPortrait, the barkeeper's
  // follow this one.
  ShowPictureContact();
  DoorWriteLn("Also, du bekommst jetz von mir dieses Insekten- und Nagervernichtungsset.");
  DoorWriteLn("Ich denke damit sind wir dann Quitt?!");
  PressEnter();
  ShowPortrait();
  DoorWriteLn("Okidoki...");
  PressEnter();
  ExchangeItem("The Book", kSpray);
  // Takes back what a flight from the rats has set. The change is in memory only until the caller
  // saves.
  gSession.Player.Flags[Flag::DiscoDoorFree] = 0;
  PressEnter();
}

}  // namespace world

// Defined outside the namespace block by its qualified name; the returned span refers to the
// static array and copies no room.
std::span<const engine::Room* const> world::InnRooms() { return world::kRooms; }
