// South of the town centre: the temple, which is Qoz's pharmacy with its
// potions, the rave street with the rubbish heap and the tired cleaning
// woman, and the disco.

#include <initializer_list>
#include <string_view>

#include "world/regions.h"
#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

// Four rooms and their scenes: a pharmacy that sells healing, a street, a rubbish heap and a
// disco. The rooms are declared ahead of their definitions because the street points to the heap
// and the disco, and both point back to it. The tables bind scenes to verbs; a scene writes its
// screen, waits for a key and returns Stay() or MoveTo() to say where the player is next. What
// they share is the player in gSession: one flag opens the small door, another empties the disco,
// and the potions change hit points and money. TempleRooms hands the four tables out.
extern const Room kTempel, kRavestrasse, kImMuell, kDisco;

// ---- the temple: Qoz's pharmacy ----

void QozSays(std::initializer_list<std::string_view> lines) {
  // The picture must come first, since QozPicture clears the screen and would wipe out lines
  // written before it.
  CallRoutine(Routine::QozPicture);
  DoorWriteLines(lines);
}

// The reply to LOOK at Qoz; talking to him runs PotionDialogue instead.
Next QozPortrait(Visit&) {
  door::DoorClrScr();
  QozSays({"Qoz, ein wuerdevoller alter Mann, ist ein abenteuerlicher Wanderer, ein",
           "kraftvoller Kaempfer und Magister. Nun hat er sein Wissen in diese Apotheke",
           "gebracht, um machtvolle Traenke fuer junge Abenteurer zu brauen."});
  DoorNewLine();
  PressEnter();
  return Stay();
}

// The passage behind the small door: the makers' pharmaceutical
// laboratory (routine 61), which returns here.
Next SmallDoor(Visit&) {
  ShowHeader();
  // Only the value 1 opens the passage; with any other value Qoz shouts and the player stays in
  // the shop. The flag is read and not changed here, so the door works again for as long as it
  // remains 1.
  if (gSession.Player.Flags[Flag::BookWaiting] != 1) {
    DoorWriteLn("Qoz schreit dich an: \"Bleib da gef\x84lligst weg!\".");
    DoorNewLine();
    PressEnter();
    return Stay();
  }
  DoorWriteLn("Du gehst durch einen dunkelen Gang und bist wieder in dem Zunda Klax Pharma");
  DoorWriteLn("labor.");
  DoorNewLine();
  PressEnter();
  // The second argument goes along with the room, so that the laboratory can tell this entrance
  // from others.
  return MoveTo(RoutineRoom(Routine::Pharmalabor), LabDoor::FromPharmacy);
}

// One potion on sale: the price in credits, the function that heals, and the two lines shown
// before it takes effect.
struct Potion {
  int32_t Price;
  void (*Effect)();
  std::string_view Drops[2];
};

// Effect takes no arguments, so a fixed amount needs a small function of its own around Heal.
// HealFully has the right form already and stands in the table directly.
void LightWounds() { Heal(15); }
void HeavyWounds() { Heal(25); }

// The order is that of answers 1 to 3 in PotionDialogue. The prices 8, 16 and 20 are repeated by
// hand in the text of the sign in kTempel, so change both together. The literals are broken after
// \xe1 because a hex escape swallows every hex digit that follows: the e of "en" would become part
// of the character code. After \x81 no break is needed, as h is not a hex digit.
constexpr Potion kPotions[3] = {
    {8, LightWounds,
     {"Qoz murmelt etwas vor sich hin, dann schie\xe1" "en ein paar Feuertropfen aus seinen",
      "Fingern auf dich zu, und du f\x81hlst dich Augenblicklich besser."}},
    {16, HeavyWounds,
     {"Qoz murmelt etwas vor sich hin, dann schie\xe1" "en ein paar Feuertropfen aus seinen",
      "Fingern auf dich zu, und du f\x81hlst dich Augenblicklich besser."}},
    {20, HealFully,
     {"Qoz murmelt etwas vor sich hin, dann schie\xe1" "en ein paar Wassertropfen aus",
      "seinen Fingern auf dich zu, und du f\x81hlst dich Augenblicklich besser."}},
};

// Sold only to a player who has more than the price.
void SellPotion(const Potion& potion) {
  CallRoutine(Routine::QozPicture);
  // The strong potion costs 16, so the test asks for 17: a player with exactly 16 is refused, one
  // with 17 buys it and keeps 1.
  if (CanPay(potion.Price + 1)) {  // more than the price
    DoorWriteLn(potion.Drops[0]);
    DoorWriteLn(potion.Drops[1]);
    // The healing has to come before Pay, which does the saving; the other way round, that save
    // would hold the old hit points.
    potion.Effect();
    Pay(potion.Price);  // saved with the hit points
  } else {
    DoorWriteLn("Du kannst es dir nicht leisten.");
    DoorNewLine();
  }
  // Sale and refusal both wait here, so the caller need not wait again.
  PressEnter();
}

// The order of screens is question, choice, Qoz's offer of his own brew with the player's polite
// refusal, and then a sale, an excuse or a goodbye. Each path ends in Stay(), so leaving the shop
// is left to the exit door.
Next PotionDialogue(Visit&) {
  ShowHeader();
  QozSays({"Hi! Ich bin Qoz wie du ja schon weisst... hm .. was m\x94" "chtest du den?"});
  PressEnter();
  // The result lies in 1 to 6, so the tests below need upper bounds only.
  const uint8_t choice = PlayerChoice({"1. Was gegen Leichte Wunden.", "2. Was gegen Starke Wunden.",
                                       "3. Was gegen Halbtod (?).", "4. Was gegen Schlaflosigkeit.",
                                       "5. Was gegens Einschlafen.", "6. Aehm... lieber nichts...bis dann..."},
                                      1, 6);
  // Answers 1 to 5 ask for a remedy and get the offer first; 6 wants nothing and skips it.
  if (choice <= 5) {
    QozSays({"Willst du nicht lieber ein Opf...aehm ein tolles selbstgebrautes Mittel von", "mir ausprobieren?"});
    DoorNewLine();
    PressEnter();
    ShowPortrait();
    DoorWriteLn("Aehm.. nein Danke... besser nicht.");
    DoorNewLine();
    PressEnter();
  }
  if (choice <= 3) {
    // Answers count from 1 and the table from 0: answer 2 sells kPotions[1], 25 points for 16
    // credits. The lower limit of 1 in PlayerChoice keeps the index from becoming -1.
    SellPotion(kPotions[choice - 1]);
    return Stay();
  }
  // Only 4, 5 and 6 get this far. For 4 and 5 Qoz has run out, and nothing is charged; 6 is the
  // goodbye.
  if (choice <= 5)
    QozSays({"Tut mir leid, ist ausgegangen, und die Zutaten bekomme ich erst \x81" "bermorgen."});
  else
    QozSays({"Oh.. schade.. aber gut.. Auf Wiedersehn.."});
  DoorNewLine();
  PressEnter();
  return Stay();
}

// The two doors are told apart by word as well as number: TUER is the small one and runs
// SmallDoor, AUSGANGSTUER leads out to the street.
constexpr Room kTempel{
    .Location = "Tempel",
    .Description =
        {
            "Die Apotheke ist ein kleiner und dunkler Raum. An allen Waenden stehen Regale",
            "mit vielen tausenden Flaschen mit vielen farbenfroehlichen Fuellungen herrum.",
            "Am anderen Ende des Ladens kannst du eine Figur ausmachen die vor einem",
            "Topf aus dem graue Wolken aufsteigen herrumhampel. Sie kommt auf dich zu und",
            "gibt sich als Qoz (1) aus. An der linken Wand kannst du eine kleine Tuer (2)",
            "ausmachen. Hinterdir ist die alte, aus Eiche mit vielen Verziehrungen gemachte",
            "Ausgangstuer (3). An der Wand neben dir ist ein Schild (4) mit Zahlen.",
        },
    .Prompt = kPromptDu,
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({HILFE, EXIT, MENU, LIST, STATUS, KARTE, TALKTO, SAY}),
            {.Objects = {
                {1, {"QOZ"},
                 {NoNeed(), UseReply(), Scene(PotionDialogue), Scene(QozPortrait), TakeReply(), PushReply()}},
                {2, {"TUER"},
                 {Scene(SmallDoor), UseReply(), TalkReply("die Tuer"), {TextNl, {"Eine kleine, kaum zu sehende Tuer."}},
                  TakeReply(), {TextNl, {"Die Tuer ist zu."}}}},
                {3, {"AUSGANGSTUER"},
                 {To("Mainstreet Sued"), UseReply(), TalkReply("die Ausgangtuer"),
                  {TextNl, {"Eine sehr alte, hoelzerne, mit verziehrungen beschnitzte Tuer halt."}}, TakeReply(),
                  {TextNl, {"Die Tuer ist zu."}}}},
                {4, {"SCHILD"},
                 {NoNeed(), UseReply(), TalkReply("das Schild"),
                  {TextNl, {"Du liest das Schild:", "", "   Traenke               Kosten",
                            "----------------        --------", "Leichte Wunden heilen......8 C",
                            "Starke Wunden heilen......16 C", "Halbtod (?) heilen........20 C",
                            "Was-gegen-Schlaflosigkeit..2 C", "Was-gegens-Einschlafen.....2 C"}},
                  TakeReply(), PushReply()}},
            }},
        },
};

// ---- the rave street ----

Next CleaningWoman(Visit&) {
  // Zero is neither J nor N, so the question is put at least once.
  uint8_t key = 0;
  while (key != 'J' && key != 'N') {
    // The screen is built inside the loop, so a wrong key brings the whole question back.
    ShowHeader();
    door::DoorWrite("Willst diese arme, vom Leben gebeutelte Frau wirklich ansprechen? (J/N) ");
    DoorNewLine();
    key = ReadUpperKey();
  }
  ShowHeader();
  // Both answers end in the same place; only the sentence differs and nothing is stored.
  DoorWriteLn(key == 'J' ? "Du sprichst sie an, sie dich nicht.. tja.." : "Das ist auch besser so..");
  PressEnter();
  return Stay();
}

// Disco and heap are given as rooms of this file, the Mainstreet by its name and the Lowmemsquare
// by its routine.
constexpr Room kRavestrasse{
    .Location = "Ravestrasse",
    .Picture = ShowPictureStreet,
    .Description =
        {
            "[RAVESTRASSE] Du stehst recht allein auf der Ravestrasse...von einer",
            "mit Neonfarben ueberfluteten Disco (1) hoerst du haemmernde Rythmen....",
            "Ueberall liegt Muell (2) herum.....eine Putze (3) sitzt abgenervt in einer",
            "Ecke. An einem Ende dieser Strasse ist die Mainstreet (4) und am anderen",
            "Ende der Lowmemsquare (5).....",
        },
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({LIST, STATUS, KARTE, MENU, HILFE, EXIT}),
            {.Objects = {
                Usual(1, "DISCO", To(kDisco), "die Disco"),
                // LOOK goes to the heap as GO does.
                {2, {"MUELL"},
                 {To(kImMuell), UseReply(), TalkReply("der Muell"), To(kImMuell), TakeReply(), PushReply()}},
                {3, {"PUTZE"},
                 {NoNeed(), UseReply(), Scene(CleaningWoman),
                  {Text, {"Du schaust die Putze an und fragst dich was mit ihr passiert ist."}}, TakeReply(),
                  PushReply()}},
                Usual(4, "MAINSTREET", To("Mainstreet Sued"), "die Mainstreet"),
                Usual(5, "LOWMEMSQUARE", Run(Routine::Lowmemsquare), "der Lowmemsquare"),
            }},
        },
};

// ---- the rubbish heap ----

// The heap never runs out: one more key for every look, kept in memory
// until the next save.
Next TheKey(Visit&) {
  ShowHeader();
  DoorWriteLn("[SCHLUESSEL]");
  DoorWriteLn("Ein grosser, rostiger Schluessel. Du nimmst ihn auf alle Faelle");
  DoorWriteLn("erstmal mit... man weiss ja nie... :)");
  DoorNewLine();
  PressEnter();
  GiveItem("Schluessel");
  return Stay();
}

// TheKey fills both the look and the take slot, so TAKE hands out a key just as LOOK does. The
// scene stays at the heap, which allows it again at once.
constexpr Room kImMuell{
    .Location = "Im Muell",
    .Description =
        {
            "[MUELL]",
            "Du schaust dir den Muell an und suchst nach brauchbaren Gegenstaenden.",
            "Genauer gesagt steckst du deinen Ruessel in den Muell. Du riechst leere",
            "Coladosen, gebrauchte Gebisse, abgeluschte Geschmackskondome (Erdbeer)",
            "und einen riesigen, schimmeligen Schluessel (1). Hinter dir ist der Rest",
            "der vermuelluen Strasse (2).",
        },
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({LIST, STATUS, EXIT, KARTE, HILFE, TALKTO, SAY, MENU}),
            {.Objects = {
                {1, {"SCHLUESSEL"},
                 {NoNeed(), UseReply(), TalkReply("der Schluessel"), Scene(TheKey), Scene(TheKey), PushReply()}},
                Usual(2, "STRASSE", To(kRavestrasse), "die Stasse"),
            }},
        },
};

// ---- the disco ----

// Flag::DiscoDoorFree is set when the player fled from the rats of the inn's cellar:
// the disco is empty then.
bool DiscoEmpty() { return gSession.Player.Flags[Flag::DiscoDoorFree] == 1; }
// Written as the opposite of DiscoEmpty, so that exactly one of the two conditional groups in
// kDisco holds at a time.
bool DiscoFull() { return !DiscoEmpty(); }

// The disco uses a screen function in place of a fixed description because its text depends on the
// flag. The number (1) means the door in the empty disco and the group of people in the full one,
// so the texts must follow the same test as the object groups below.
void DiscoScreen(Visit&) {
  ShowHeader();
  if (DiscoEmpty()) {
    DoorWriteLn("Du bist in einer stickigen Disco, wo pausenlos wummernde Musik spielt. Sie");
    DoorWriteLn("ist vollkommen leer. Du kannst durch den Nebel eine Tuer (1) erkennen.");
    DoorWriteLn("Hinter dir ist die Tuer, die zur Strasse (2) fuehrt.");
  } else {
    DoorWriteLn("Du bist in einer stickigen Disco, wo pausenlos wummernde Musik spielt. Ein");
    DoorWriteLn("paar Typen (1) stehen vor einer Tuer...Um dich herrum wird ziehmlich viel");
    DoorWriteLn("geredet; du kannst aber nicht verstehen worum`s geht. Hinter dir ist die Tuer,");
    DoorWriteLn("die zur Strasse (2) fuehrt.");
  }
  DoorNewLine();
}

// With the flag at 1, object 1 is TUER; with 0 it is TYPEN. The last group has no condition, so
// the way back to the street (2) works in both cases.
constexpr Room kDisco{
    .Location = "Disco",
    .Screen = DiscoScreen,
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, LIST, STATUS, EXIT, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {Text, {"[VOR DER DiSCO]", "Du begutachtest die Muellhaufen vor der Disco. Scheinbar stammen",
                         "sie von den Leuten, die hier jede Nacht bis zum Morgengrauen abhotten und",
                         "ihre leeren Dosen, Kippen und Flyer einfach fallen lassen. Zwischen dem",
                         "Neonlicht, dem Nebel und den wummernden Baessen hast du das Gefuehl,",
                         "dass die Waende mitwippen. Das scheint hier die ganz normale",
                         "Reizueberflutung zu seien... Cool"}}},
            }},
            {.When = DiscoEmpty, .Objects = {
                                    {1, {"TUER"},
                                     {NotAvailable(), NotAvailable(), TalkReply("die Tuer"), LookReply("die Tuer"),
                                      TakeReply(), PushReply()}},
                                }},
            {.When = DiscoFull, .Objects = {
                                   {1, {"TYPEN"},
                                    {NoNeed(), UseReply(), TalkReply("die Typen"), LookReply("die Typen"), TakeReply(),
                                     PushReply()}},
                               }},
            {.Objects = {Usual(2, "STRASSE", To(kRavestrasse), "die Strasse")}},
        },
};

constexpr const Room* kRooms[] = {&kImMuell, &kRavestrasse, &kTempel, &kDisco};

}  // namespace
}  // namespace world

// The span points into kRooms, which lives as long as the program, so callers may keep it. It
// takes its length from the array, so a new room needs only an entry there.
std::span<const engine::Room* const> world::TempleRooms() { return world::kRooms; }
