// Routine 33 "Ufo": the flying saucer at the end of the greenish path out of
// the American village, whose buttons fly to the island, to the empty street
// and to the spaceport.
#include <string_view>

#include "world/america/america.h"
#include "world/scene.h"

namespace world {

// ---- Ufo ----

namespace {

// A flight: the text, and the saucer drops the player at `where`.
Next Flight(std::initializer_list<std::string_view> lines, Place where) {
  // Common ending of the red, green and yellow buttons. It changes nothing but the player's place,
  // so a new destination needs just a text and a Place; the callers pass a plain string, which
  // converts to one.
  ShowHeader();
  DoorWriteLines(lines);
  DoorNewLine();
  // Keeps the flight text readable until the player confirms; the move follows directly.
  PressEnter();
  // The result travels back through Console to whoever ran the scene. Flight itself does not enter
  // the new place, so a caller that dropped this value would leave the player in the saucer.
  return MoveTo(where);
}

// The console's four buttons: the island, the empty street, a round over
// the field, the spaceport.
Next Console(Visit&) {
  // Repeats the whole menu until a known number is entered. The ways out are the returns inside
  // the switch, so nothing has to follow the loop.
  for (;;) {
    ShowHeader();
    DoorWriteLn("[STEUERPULT] Du kletterst ueber die Rampe in die Untertasse und stellst dich");
    DoorWriteLn("vor das Steuerpult. Es hat vier Knoepfe. Das Maennchen grinst erwartungsvoll.");
    DoorNewLine();
    DoorWriteLn("                1. Der rote Knopf (mit einer Palme drauf)");
    DoorWriteLn("                2. Der gruene Knopf (mit einer leeren Strasse drauf)");
    DoorWriteLn("                3. Der blaue Knopf (mit einem Fragezeichen drauf)");
    DoorWriteLn("                4. Der gelbe Knopf (mit einer Rakete drauf)");
    DoorWriteLn("                0. Lieber nix anfassen");
    // The cases are the numbers 0 to 4, not the characters '0' to '4'. A new button needs its menu
    // line above and its case here, as no bounds are passed that would tie the two together.
    switch (door::DoorReadByte()) {
      // Leaves the console without a text or a pause; the player is still at the saucer.
      case 0: return Stay();
      // The text drops the player into the harbour basin, and the place handed over is
      // "Inselhafen" to fit. Text and destination are separate arguments, so changing one means
      // checking the other.
      case 1:
        return Flight({"[ABFLUG] Die Luke schliesst sich zischend. Die Untertasse hebt ab, schiesst",
                       "ueber Kuhdorf hinweg und rast mit dir hinaus aufs Meer. Ueber einer kleinen",
                       "Insel geht ploetzlich eine Klappe unter deinen Fuessen auf... *PLATSCH*",
                       "Du landest im Hafenbecken und kletterst triefend die Kaimauer hoch. Von oben",
                       "hoerst du noch ein leises \"Hihi!\"."},
                      "Inselhafen");
      case 2:
        return Flight({"[ABFLUG] Die Luke schliesst sich zischend. Die Untertasse hebt ab und saust",
                       "ueber Kuhdorf, die Mainstreet und ein paar Haeuserbloecke hinweg. Ueber einer",
                       "voellig leeren Strasse bremst sie, und ein gruener Strahl setzt dich sanft",
                       "auf dem Asphalt ab. Gesehen hat das keiner. Hier is ja auch keiner."},
                      "Leerstrasse");
      // This round ends where it began, so it cannot use Flight, which demands a destination. It
      // writes the same kind of screen itself, with the pause before the return, and then stays.
      case 3:
        ShowHeader();
        DoorWriteLn("[ABFLUG] Die Untertasse hebt ab, dreht drei Runden ueber dem Maisfeld und setzt");
        DoorWriteLn("genau da wieder auf, wo sie vorher stand. Das Maennchen kichert: \"Der is fuer");
        DoorWriteLn("die Kornkreise. Huebsch geworden, was?\"");
        DoorNewLine();
        PressEnter();
        return Stay();
      // Lands on the spaceport, from which SaucerHome leads back to the Ufo routine, so the trip
      // can be made in both directions.
      case 4:
        return Flight({"[ABFLUG] Die Luke schliesst sich zischend. Die Untertasse hebt ab, steigt",
                       "senkrecht in den Himmel, bis Kuhdorf nur noch ein Fliegenschiss ist... und",
                       "landet zwei Minuten spaeter hinter dem naechsten Huegel auf einem Weltraum-",
                       "hafen. Das Maennchen zuckt mit den Fuehlern: \"Weiter fliegt der nicht. Der",
                       "Rest is Sache der Rakete.\""},
                      "Weltraumhafen");
      // The break leaves the switch and not the loop. Entering 7, for example, shows the header
      // and the menu again without any message.
      default: break;
    }
  }
}

}  // namespace

// Console is wired to five cells: GO and USE on the UNTERTASSE, and GO, USE and PUSH on the
// STEUERPULT. PUSH on the UNTERTASSE itself is just a text, since the cells stand for GO, USE,
// TALK, LOOK, TAKE and PUSH in that order. The MAENNCHEN has its own answers for the last four and
// starts no flight. The object words are in capitals, and .Read asks for upper-case input as in
// the shop. The definition stays outside the unnamed namespace to match its extern declaration in
// america.h.
constexpr Room kUfo{
    .Location = "Ufo",
    .Description =
        {
            "[UFO] Am Ende des gruenlich schimmernden Weges steht mitten in einem platt-",
            "gewalzten Maisfeld eine fliegende Untertasse (1). Durch die offene Luke siehst",
            "du ein blinkendes Steuerpult (2). Auf der Rampe sitzt ein kleines gruenes",
            "Maennchen (3) und futtert Popcorn. Die Kornkreise (4) ringsum sehen ver-",
            "daechtig frisch aus. Der Weg (5) fuehrt zurueck ins Dorf.",
        },
    .Read = Input::UpperCase,
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Das Maisfeld ist bis auf die Kornkreise voellig unberuehrt. Die",
                           "Kuehe auf der Weide nebenan haben sich alle mit dem Hintern zum Ufo gestellt.",
                           "Die haben sowas wohl schon oefter gesehn."}}},
            }},
            {.Objects = {
                {1, {"UFO", "UNTERTASSE"},
                 {Scene(Console), Scene(Console), TalkReply("die Untertasse"),
                  {Text, {"Eine echte fliegende Untertasse: silbern, rund und mit lauter bunten Laemp-",
                          "chen am Rand. Hinten klebt ein Aufkleber: \"Mein anderes Raumschiff is ein",
                          "Mutterschiff\"."}},
                  TakeReply(),
                  {Text, {"Du schiebst und schiebst... die Untertasse wackelt ein bissel, und das",
                          "Maennchen guckt dich strafend an."}}}},
                {2, {"STEUERPULT", "PULT"},
                 {Scene(Console), Scene(Console), TalkReply("das Steuerpult"),
                  {Text, {"Vier dicke Knoepfe: ein roter mit einer Palme drauf, ein gruener mit einer",
                          "leeren Strasse, ein blauer mit einem Fragezeichen und ein gelber mit einer",
                          "Rakete. Was daneben steht, kannst du nicht lesen. Is auf Ausserirdisch."}},
                  TakeReply(), Scene(Console)}},
                {3, {"MAENNCHEN", "ALIEN"},
                 {NoNeed(), UseReply(),
                  {TextNl, {"Das Maennchen schluckt sein Popcorn runter und piepst: \"Bring mich zu deinem",
                            "Fuehrer! ... Nee, Quatsch, das sagen wir nur so. Euren Buergermeister haben",
                            "wir uns schon ausgeliehen. Der sitzt grad bei uns daheim und erklaert unseren",
                            "Kindern das Telefon. Kein Anschluss unter dieser Nummer, hihi!\" Dann zeigt",
                            "es auf das Steuerpult: \"Knoepfe druecken is erlaubt. Auf eigene Gefahr.\""}},
                  {Text, {"Ein kleines gruenes Maennchen mit zwei Fuehlern auf dem Kopf und viel zu",
                          "grossen Augen. Es traegt ein T-Shirt mit der Aufschrift \"I LOVE KUHDORF\"."}},
                  {Text, {"Du willst das Maennchen einpacken. Das Maennchen beisst dir in den Finger.",
                          "Aua."}},
                  {Text, {"Das Maennchen kippt von der Rampe, rappelt sich wieder auf und funkelt dich",
                          "an: \"Das merk ich mir, Erdling!\""}}}},
                {4, {"KORNKREISE", "KORNKREIS"},
                 {NoNeed(), UseReply(), TalkReply("die Kornkreise"),
                  {Text, {"Von hier unten siehst du nur plattgedrueckte Halme. Von oben wuerde man wohl",
                          "lesen: \"VOZO WAR HIER\"... oder so aehnlich."}},
                  TakeReply(), PushReply()}},
                Usual(5, "WEG", To("Amerika"), "der Weg"),
            }},
        },
};

}  // namespace world
