// The room routine 14 "Lazarett": the old hospital on the Parkstrasse, the
// second place besides Qoz's pharmacy where hit points are bought back.
// The head nurse sells three treatments; each is paid in cash and saved
// at once.
#include <initializer_list>
#include <string_view>

#include "base/text.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

namespace {

// Sells healing for cash in a hospital room. The room's table sends USE and TALK on the nurse to
// TalkToNurse, which offers a menu and turns the answer into an index into kTreatments. Treat then
// checks the money, prints the entry's text, calls its effect and takes the price, in that order.
// The player in gSession is the state they all work on. An entry of this type holds what Treat
// needs, so a treatment is changed in the table and not in the code.
struct Treatment {
  // In C, the unit of the menu and the price board; passed unchanged to CanPay and Pay.
  int32_t Price;
  // Takes no argument, so an effect with an amount needs a small function of its own, such as
  // Plaster. HealFully fits as it is.
  void (*Effect)();
  // Up to three lines of text; an unused one is "" and is skipped when printed.
  std::string_view Done[3];
};

// The 15 and the 25 below are also written on the price board in kLazarett, which is plain text
// and has to be changed by hand along with them.
void Plaster() { Heal(15); }
void Bandage() { Heal(25); }

// The order is that of the menu in TalkToNurse: answer 1 is entry 0. The prices 6, 14 and 25
// appear three times, here, in the menu and on the price board, but the ones here are those
// charged.
constexpr Treatment kTreatments[3] = {
    {6, Plaster,
     {"Die Oberschwester klatscht dir ein Pflaster auf die Backe, dass es nur so",
      "knallt. Komisch, aber du fuehlst dich wirklich besser.", ""}},
    {14, Bandage,
     {"Ein Verband um den Kopf, eine Spritze in den Hintern (AUUUAA!) und zum",
      "Schluss ein Lolli. Du fuehlst dich gleich viel besser.", ""}},
    {25, HealFully,
     {"Du wirst auf eine Trage geschnallt und im Laufschritt durch drei Flure",
      "geschoben. Als du wieder aufwachst, bist du wie neu. Nur dein Geldbeutel",
      "ist ein bissel leichter."}},
};

// Paid only with the whole price in cash; hit points and money are saved
// at once.
void Treat(const Treatment& t) {
  // A reference, not a copy, so the hit points printed at the end are those after the treatment.
  auto& p = gSession.Player;
  ShowHeader();
  // Tested before anything else happens: a player who cannot pay gets the refusal, and neither hit
  // points nor money change.
  if (!CanPay(t.Price)) {
    DoorWriteLines({"\"Kein Geld, keine Behandlung. Das hier is n Lazarett und kein Wohlfahrts-",
                "verein!\" Die Oberschwester zeigt auf die Preistafel."});
  } else {
    // Skips the padding, which would otherwise print as a blank line: the plaster prints two
    // lines, the full treatment three.
    for (std::string_view l : t.Done)
      if (!l.empty()) DoorWriteLn(l);
    // Must come before Pay, which does the saving. The other way round, the save would hold the
    // lower money but not yet the new hit points.
    t.Effect();
    Pay(t.Price);  // saved with the hit points
    DoorNewLine();
    DoorWriteLn("Deine HitPoints: " + base::IntToStr(p.HitPoints));
  }
  DoorNewLine();
  PressEnter();
}

Next TalkToNurse(Visit&) {
  ShowHeader();
  DoorWriteLines({"[OBERSCHWESTER] Die Oberschwester guckt dich ueber ihre Brille an:",
              "\"Na, wo tuts denn weh? Und haste ueberhaupt Geld dabei?\""});
  DoorNewLine();
  PressEnter();
  // The bounds 1 and 4 match the four answers. The lower one matters for the index below, as an
  // answer of 0 would reach in front of the table.
  const uint8_t choice = PlayerChoice({"1. Nur n Kratzer... n Pflaster waer nett.          (6 C)",
                                       "2. Ich bin ziemlich zerdeppert.                   (14 C)",
                                       "3. Ich bin halbtot! Einmal alles, bitte!          (25 C)",
                                       "4. Aehm... nix, ich wollt nur mal gucken."},
                                      1, 4);
  // Answers 1 to 3 are treatments: 2 gives kTreatments[1], the bandage for 14 C. One talk sells
  // one treatment; for another the player has to speak to her again.
  if (choice <= 3) {
    Treat(kTreatments[choice - 1]);
    return Stay();
  }
  // Reached with answer 4 alone, which costs nothing.
  ShowHeader();
  DoorWriteLines({"\"Gucken is umsonst. Noch.\" Die Oberschwester wendet sich wieder ihrem",
              "Kreuzwortraetsel zu."});
  DoorNewLine();
  PressEnter();
  return Stay();
}

// One cell shared by USE and SIT on the beds. It is text only: despite its words the player is not
// moved out of the room, and lying down heals nothing.
constexpr Cell kLieDown = {TextNl, {"Du legst dich in ein freies Bett. Die Oberschwester bruellt quer durch den",
                                  "Saal: \"RAUS DA! Liegen kostet extra!\" Du bist schneller draussen als",
                                  "du reingekommen bist."}};

}  // namespace

// SIT is the seventh verb, and the beds and the patient have a seventh cell for it. The nurse and
// the price board stop at six, so a cell added to them lands on SIT. The board's figures repeat
// kTreatments: 6 C for 15 points, 14 C for 25, 25 C for all. The exit uses Run because the
// Parkstrasse is a numbered routine.
constexpr Room kLazarett{
    .Location = "Lazarett",
    .Description =
        {
            "[LAZARETT] Du stehst im alten Lazarett an der Parkstrasse. Es riecht nach",
            "Desinfektionsmittel und Kohlsuppe. Hinter einem Tresen sitzt eine kraeftige",
            "Oberschwester (1), an der Wand haengt eine Preistafel (2). In einem der",
            "Betten (3) liegt ein Patient (4) mit Gipsbein und stoehnt. Der Ausgang (5)",
            "fuehrt zurueck auf die Parkstrasse.",
        },
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Ein langer Saal mit eisernen Betten und grauen Decken. Die Farbe",
                           "blaettert von den Waenden, und in der Ecke steht ein Skelett, von dem keiner",
                           "so genau weiss, ob es zur Einrichtung gehoert oder ein Patient war. Draussen",
                           "hupen die Autos. Ein Krankenwagen kommt hier seit Jahren nicht mehr durch."}}},
            }},
            {.Verbs = {"GO", "USE", "TALK", "LOOK", "TAKE", "PUSH", "SIT"},
             .Objects =
                 {
                     {1, {"OBERSCHWESTER", "SCHWESTER"},
                      {NoNeed(), Scene(TalkToNurse), Scene(TalkToNurse),
                       {Text, {"Die Oberschwester hat Oberarme wie ein Moebelpacker und einen Blick, der",
                               "Tote aufwecken kann. Das soll hier auch schon vorgekommen sein."}},
                       TakeReply(),
                       {TextNl, {"Du schubst die Oberschwester. Sie schubst zurueck. Als du wieder zu dir",
                                 "kommst, klebt dir ein Pflaster auf der Stirn. Auf dem Pflaster steht",
                                 "\"Selber schuld\"."}}}},
                     {2, {"PREISTAFEL", "TAFEL"},
                      {NoNeed(), UseReply(), TalkReply("die Preistafel"),
                       {TextNl, {"Du liest die Preistafel:", "",
                                 "   Behandlung                         Kosten      HitPoints",
                                 "   ------------------------------     ------     ----------",
                                 "   Pflaster drauf ..................    6 C         + 15",
                                 "   Verband mit Spritze .............   14 C         + 25",
                                 "   Generalueberholung ..............   25 C       alle 100", "",
                                 "   Behandelt wird nur gegen bar. Anmeldung bei der Oberschwester!"}},
                       TakeReply(), PushReply()}},
                     {3, {"BETTEN", "BETT"},
                      {NoNeed(), kLieDown, TalkReply("die Betten"),
                       {Text, {"Eiserne Betten, die bei jeder Bewegung quietschen. Ueber jedem haengt ein",
                               "Schild: \"Bettruhe! (ausser beim Bezahlen)\"."}},
                       TakeReply(), PushReply(), kLieDown}},
                     {4, {"PATIENT"},
                      {NoNeed(), UseReply(),
                       {TextNl, {"Der Patient stoehnt: \"Ich hab nur nen Parkplatz in der Parkstrasse",
                                 "gesucht... da is einer rueckwaerts ueber meinen Fuss... und dann noch",
                                 "einer... und dann noch einer... und dann der Abschleppwagen...\""}},
                       {Text, {"Ein Mann mit Gipsbein, Gipsarm und einem Strafzettel am Gips."}}, TakeReply(),
                       {Text, {"Du willst einen Mann mit Gipsbein schubsen? Hast du kein Herz?"}},
                       {Text, {"Du setzt dich zu ihm aufs Bett. Der Gips knirscht, der Patient jault auf.",
                               "Du stehst lieber schnell wieder auf."}}}},
                     Usual(5, "AUSGANG", Run(Routine::Parkstrasse), "der Ausgang"),
                 }},
        },
};

}  // namespace world
