// The places of Niberun that are external routines: the well (6), the
// tower seen from the street (21) and the harbour of Niberun (29).
#include <string_view>

#include "engine/art.h"
#include "platform/random.h"
#include "world/niberun/art/tower.ans.h"
#include "world/niberun/niberun.h"
#include "world/scene.h"

namespace world {

namespace {

// ---- the well of Niberun ----

void WellPicture() { CallRoutine(Routine::MapNiberun); }

// USE BRUNNEN: a credit for a wish.
Next ThrowCoin(Visit&) {
  // Each answer has room for two lines; the first one needs only one and leaves the second empty,
  // which the loop below skips. No answer may promise the credit back, since nothing refunds it:
  // even the frog that spits it out snaps it up again in the same text.
  static constexpr std::string_view kWishes[4][2] = {
      {"Aus der Tiefe ertoent ein Gurgeln: \"Wunsch notiert. Bearbeitungszeit: 7 Jahre.\"", ""},
      {"Es passiert... nichts. Ausser dass du jetzt einen Credit weniger hast.", "Toller Wunsch."},
      {"Ein Frosch streckt den Kopf aus dem Wasser, spuckt deinen Credit wieder aus und",
       "meint: \"Falsche Waehrung, Kumpel.\" ...dann schnappt er ihn sich doch."},
      {"Fuer einen kurzen Moment glaubst du, dass dein Wunsch in Erfuellung geht. Dann",
       "faellt dir ein, dass du dir gar nichts gewuenscht hast."},
  };
  // Written before the branch, so the player with an empty purse gets the header too.
  ShowHeader();
  // The check has to come before Pay. If it fails, nothing is taken and no wish is drawn. The
  // price stands in three places that must agree: here, in the call of Pay, and in the text about
  // one credit.
  if (!CanPay(1)) {
    DoorWriteLn("Du kramst in deinen Taschen, findest aber nicht mal einen einzigen Credit.");
    DoorWriteLn("Wuenschen ist hier wohl nur was fuer Reiche...");
  } else {
    // The credit is taken before the answer is drawn, so all four outcomes cost the same.
    Pay(1);
    DoorWriteLn("Du wirfst einen Credit in den Brunnen und wuenschst dir was... *PLING*");
    DoorNewLine();
    // The range of the loop is evaluated once, so Random is called once and both lines come from
    // the same row. With a 0 the first line is written and the empty second one skipped; with a 2
    // both lines about the frog appear. As with the jokes, the 4 has to equal the number of rows.
    for (std::string_view l : kWishes[platform::Random(4)])
      if (!l.empty()) DoorWriteLn(l);
  }
  // From here on both branches share the ending, so the refusal waits for the player just as the
  // wish does.
  DoorNewLine();
  PressEnter();
  return Stay();
}

}  // namespace

// This room gives no .Verbs for its objects, so the cells rely on the order the room type brings
// along. The answers show it: go, use, talk, look, take, push. ThrowCoin in second place is
// therefore the answer to USE, and the joke about jumping in belongs to GO. Objects are tied to
// the description by number, not by place in the text, where the bucket (2) is named before the
// shaft (1). The name in .Location is also the one listed in kLocations for this routine.
constexpr Room kBrunnen{
    .Location = "Brunnen",
    .Picture = WellPicture,
    .Description =
        {
            "[BRUNNEN] Du stehst am alten Brunnen von Niberun. Er ist aus grauen Steinen",
            "gemauert und ueber und ueber mit Moos bewachsen. An einer rostigen Kette",
            "haengt ein Holzeimer (2) ueber dem dunklen Schacht (1). Auf dem Rand hat",
            "jemand eingeritzt: \"Wirf eine Muenze und wuensch dir was!\" Hinter dir ist",
            "die Strasse (3).",
        },
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Rund um den Brunnen ist das Pflaster ganz ausgetreten. Eine alte Frau",
                           "holt Wasser, zwei Kinder werfen Steine hinein und horchen, wie lange es dauert,",
                           "bis es *PLATSCH* macht. Von hier aus siehst du den Markt, den Hafen und ganz",
                           "hinten den Leuchtturm von Niberun. Vor der Stadtverwaltung bruellt ein",
                           "Ausrufer: \"Der KOENIG haelt Audienz! Wer zum Koenig will, der gehe hinein!\""}}},
            }},
            {.Objects = {
                {1, {"BRUNNEN", "SCHACHT"},
                 {{TextNl, {"Du willst in den Brunnen springen? Das ist nicht dein Ernst. Da unten ist es",
                            "dunkel, nass und voller Froesche."}},
                  Scene(ThrowCoin),
                  {TextNl, {"Du rufst in den Brunnen: \"HALLO?\"", "\"...ALLO ...LLO ...LO ...O\"",
                            "Ein echter Gespraechspartner. Er sagt wenigstens nichts Falsches."}},
                  {TextNl, {"Der Schacht ist tief und dunkel. Ganz unten glitzert es: lauter Muenzen,",
                            "die andere Leute reingeworfen haben. Rankommen tust du da aber nicht."}},
                  TakeReply(), PushReply()}},
                {2, {"EIMER"},
                 {NoNeed(),
                  {TextNl, {"Du ziehst den Eimer hoch und nimmst einen kraeftigen Schluck. Das Wasser",
                            "schmeckt nach Eisen, Moos und ein ganz klein bisschen nach Frosch. Aber",
                            "es ist schoen kalt."}},
                  TalkReply("der Eimer"), LookReply("der Eimer"),
                  {TextNl, {"Der Eimer haengt an einer Kette, die am Brunnen festgeschmiedet ist.",
                            "Den kriegst du hier nicht weg."}},
                  {TextNl, {"Du gibst dem Eimer einen Schubs. Er saust in die Tiefe... *PLATSCH*...",
                            "Keuchend kurbelst du ihn wieder hoch. Das war ja spannend."}}}},
                Usual(3, "STRASSE", To("Castle Niberun"), "die Strasse"),
            }},
        },
};

// ---- the harbour of Niberun ----

namespace {

// Gives one of two speeches, drawn anew each time and without remembering which was heard. A
// player may have to ask more than once before the fisherman mentions the boats at night.
Next TalkFisher(Visit&) {
  ShowHeader();
  DoorWriteLn("[FISCHER] Der alte Fischer schaut nicht mal von seinem Netz auf:");
  DoorNewLine();
  // A 0 brings the hint about the cellar of the inn, everything else the refusal to lend the boat,
  // so exactly one speech appears. The hint does not hang on luck alone: looking at the crates (3)
  // names the same cellar.
  if (platform::Random(2) == 0) {
    DoorWriteLn("\"Fische gibts hier kaum noch. Dafuer legen nachts immer Boote ohne Licht an.");
    DoorWriteLn("Die laden Kisten ab und schaffen sie rauf ins Gasthaus. In den Keller, sagt");
    DoorWriteLn("man. Aber ich hab nix gesagt, klar?\"");
  } else {
    DoorWriteLn("\"Wenn du ein Boot willst, geh zum Hafen in deiner eigenen Stadt. Meins");
    DoorWriteLn("kriegst du nicht. Das hat schon mein Grossvater nicht verliehen.\"");
  }
  DoorNewLine();
  PressEnter();
  return Stay();
}

}  // namespace

// This name has no row in kLocations; it stands in kOtherPlaces, and that entry is what lets a
// move to it compile. "Hafen" is a place of its own with its own row, so shortening the name would
// send the player elsewhere. The room has no .Picture. GO on the boat answers with text instead of
// a move, so the lane (4) is the only object here that leads away. The cells follow the same order
// as those of the well.
constexpr Room kHafenNiberun{
    .Location = "Hafen von Niberun",
    .Description =
        {
            "[HAFEN VON NIBERUN] Der Hafen von Niberun ist klein und riecht nach Fisch,",
            "Teer und noch mehr Fisch. Auf der Kaimauer flickt ein alter Fischer (1) seine",
            "Netze, am Steg schaukelt ein Fischerboot (2), und daneben stapeln sich ein",
            "paar Holzkisten (3). Die Gasse (4) fuehrt zurueck in die Stadt.",
        },
    .Map = ShowMapNiberun,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND", "LOOK MEER"},
                 {TextNl, {"[AROUND] Moewen kreischen ueber dem Hafenbecken. Weit draussen auf dem Meer",
                           "siehst du ein kleines Schiff, sonst ist weit und breit nichts los. Ueber",
                           "der Stadt ragt der Leuchtturm von Niberun in den Himmel."}}},
            }},
            {.Objects = {
                {1, {"FISCHER"},
                 {NoNeed(), UseReply(), Scene(TalkFisher),
                  {TextNl, {"Ein wettergegerbter alter Mann mit einer Pfeife im Mundwinkel, die schon",
                            "seit Jahren nicht mehr brennt."}},
                  TakeReply(), PushReply()}},
                {2, {"BOOT", "FISCHERBOOT"},
                 {{TextNl, {"Du willst gerade in das Boot steigen, da bruellt der Fischer: \"FINGER WEG",
                            "VON MEINEM KAHN!\" Du steigst lieber wieder aus."}},
                  UseReply(), TalkReply("das Boot"), LookReply("das Fischerboot"), TakeReply(), PushReply()}},
                {3, {"KISTEN", "HOLZKISTEN"},
                 {NoNeed(), UseReply(), TalkReply("die Kisten"),
                  {TextNl, {"Auf den Kisten steht \"FISCH - GANZ BESTIMMT NUR FISCH\". Darunter, etwas",
                            "kleiner: \"Lieferung: Gasthaus Zum Wilden Eber, Keller\". Fisch im Keller?"}},
                  {TextNl, {"Die Kisten sind zugenagelt und verdammt schwer. Fisch ist das bestimmt",
                            "nicht... es klirrt."}},
                  PushReply()}},
                Usual(4, "GASSE", To("Castle Niberun"), "die Gasse"),
            }},
        },
};

// ---- the tower, seen from the street ----

void TowerView() {
  // Runs as a scene of the routine table (number 21) and not as a cell of a room, so it takes no
  // Visit and returns no Next. It cannot move the player; it only shows its text.
  ShowHeader();
  // The condition covers the picture alone. Callers without ANSI would see its control sequences
  // as stray characters, so they get just the text below, which is written for everyone and has to
  // make sense without the picture.
  if (AnsiCaller())
    DoorWriteText(Art(art::niberun::kTower));
  DoorWriteLn("[LEUCHTTURM] Du legst den Kopf in den Nacken und schaust am Turm hoch. Und");
  DoorWriteLn("hoch. Und noch hoeher. Der Leuchtturm von Niberun ist so hoch, dass oben");
  DoorWriteLn("angeblich schon Schnee liegt. Ganz oben blinkt ein Licht, das den Schiffen");
  DoorWriteLn("den Weg in den Hafen zeigt... und den Moewen den Weg zu deinem Kopf.");
  DoorWriteLn("*PLATSCH* Volltreffer.");
  DoorNewLine();
  // Holds the text on the screen until the player goes on, because control returns to the caller
  // of the routine right afterwards.
  PressEnter();
}

}  // namespace world
