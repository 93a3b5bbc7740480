// The room routines of the spaceport behind Kuhdorf: 2 "Weltraumhafen"
// (reached by the flying saucer's yellow button and by the underground
// under the Lowmemsquare) and 51 "Ausreisebuero" (its emigration office,
// where nobody ever gets a stamp).
#include <initializer_list>
#include <string_view>

#include "engine/art.h"
#include "world/america/america.h"
#include "world/america/art/rocket.ans.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {

namespace {

// ShowHeader, the lines, an empty line, PressEnter.
void Told(std::initializer_list<std::string_view> lines) {
  // Shared by the scenes that tell one block of text and then leave, SaucerHome and
  // UndergroundToTown. It returns nothing, so the caller still has to say where the player goes.
  ShowHeader();
  // The strings are written during the call and not kept: the array behind an initializer_list
  // lives only as long as the caller's expression.
  DoorWriteLines(lines);
  DoorNewLine();
  // Holds the text on the screen until the player confirms; both callers move on directly
  // afterwards.
  PressEnter();
}

// ---- Weltraumhafen ----

// The dented rocket on its pad beside the launch tower, the saucer on its
// yellow landing circle, the stars above and the grass of Kuhdorf.
void RocketPicture() {
  // Runs as the .Picture of kWeltraumhafen. It passes on the one rocket picture without choosing
  // between a plain and a coloured version, unlike the village map, which is given as a pair.
  DoorWriteText(Art(art::america::kRocket));
}

// The rocket never starts: the countdown stops at the missing stamp.
Next Countdown(Visit&) {
  // Writes its own screen instead of using Told, because the text falls into three blocks with
  // empty lines between them and a single pause at the end. No flag or stamp is looked up: the
  // launch is broken off on each attempt, whatever the player did in the office before.
  ShowHeader();
  DoorWriteLines({"[COUNTDOWN] Du kletterst die Leiter hoch und quetschst dich in die Rakete.",
              "Drin riecht es nach Benzin und Leberwurstbrot. Eine Blechstimme zaehlt:"});
  DoorNewLine();
  // The empty string in the middle is a line of its own and sets the fizzle apart from the count,
  // which stops at 2.
  DoorWriteLines({"      10... 9... 8... 7... 6... 5... 4... 3... 2...", "", "      *PFFFFFFT*"});
  DoorNewLine();
  DoorWriteLines({"\"Countdown abgebrochen. Grund: Passagier ohne Ausreisestempel. Bitte wenden",
              "sie sich an das Ausreisebuero. Wir danken fuer ihr Verstaendnis.\"",
              "Du kletterst wieder runter. Ein Techniker klebt schon mal das naechste Loch zu."});
  DoorNewLine();
  PressEnter();
  // The player climbs down again, so the scene ends where it began, on the spaceport.
  return Stay();
}

// The saucer of the little green man waits on its circle: back to the field.
Next SaucerHome(Visit& v) {
  Told({"[RUECKFLUG] Das gruene Maennchen sitzt in der offenen Luke und futtert Popcorn.",
        "\"Schon genug vom Weltall, Erdling? Hihi!\" Es winkt dich rein, drueckt auf",
        "einen Knopf und *WUSCH* ... Sekunden spaeter steht ihr wieder im Maisfeld",
        "von Kuhdorf. Ein paar Kuehe gucken verstoert."});
  // Run builds the same kind of cell the command tables hold, and Perform carries it out at once.
  // The saucer is thus entered through its routine and not by a place name, and whatever that cell
  // yields becomes the result of this scene. Perform needs the Visit, which is why the parameter
  // has a name here and not in the neighbouring scenes.
  return Perform(Run(Routine::Ufo), v);
}

// Down the escalator and by the underground into town.
Next UndergroundToTown(Visit&) {
  Told({"[U1] Die Rolltreppe faehrt nur nach oben, also laeufst du runter. Unten wartet",
        "schon die U-Bahn. Du steigst ein, die Tueren knallen zu und die Bahn rumpelt",
        "los. Nach fuenf Minuten quietscht sie in einen Bahnhof: \"Lowmemsquare.",
        "Endstation. Bitte alle aussteigen, und nehmen sie ihren Muell mit.\""});
  // The destination is given as the object kUnderground; MoveTo also takes a name, as the bus ride
  // does with "Busstation Main".
  return MoveTo(kUnderground);
}

// The LOOK answer of the ANZEIGETAFEL, kept apart so that the room table stays readable. The
// columns are aligned by spaces alone: times start in column 4, destinations in 13 and remarks in
// 37, so a longer destination needs fewer spaces behind it. Mars takes 20 and "Mond (Rueckseite)"
// 7, both filling 24. Empty strings make the blank lines.
constexpr Cell kDepartures =
    {Text, {"Du schaust auf die Anzeigetafel:", "",
            "   ABFLUG   ZIEL                    BEMERKUNG",
            "   -----------------------------------------------------------------",
            "   08:15    Mars                    GESTRICHEN",
            "   09:30    Mond (Rueckseite)       VERSPAETET (ca. 3 Wochen)",
            "   12:00    Pluto                   IST KEIN PLANET MEHR",
            "   13:37    Galbar                  BITTE DEN TELEPORTER BENUTZEN",
            "   16:00    Alpha Centauri          BUTTERBROTE SELBST MITBRINGEN",
            "   ??:??    ZOX!ZUB 2               IN PLANUNG", "",
            "Alle Fluege nur mit gueltigem Ausreisestempel!"}};

}  // namespace

// The spaceport and the office refer to each other, which works because america.h declares both
// before either is defined. Both definitions have to stay outside the unnamed namespace to match
// those declarations. The cells answer GO, USE, TALK, LOOK, TAKE and PUSH in turn: PUSH RAKETE
// reaches the sixth, the shouting technician, while GO RAKETE and USE RAKETE both start Countdown.
// The yellow button in the saucer names this place by the string in .Location, so the two have to
// be changed together.
constexpr Room kWeltraumhafen{
    .Location = "Weltraumhafen",
    .Picture = RocketPicture,
    .Description =
        {
            "[WELTRAUMHAFEN] Du stehst auf dem Weltraumhafen hinter Kuhdorf. Er besteht",
            "eigentlich nur aus einer Startrampe mit einer ziemlich verbeulten Rakete (1),",
            "einer Anzeigetafel (2) und einem Landeplatz fuer Untertassen (3). In einem",
            "Container mit Fenster ist das Ausreisebuero (4), und eine Rolltreppe (5)",
            "fuehrt runter zur U-Bahn in die Stadt.",
        },
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] Ueber der Startrampe kreisen ein paar Moewen, die sich verflogen",
                           "haben. Ein Techniker im Overall flickt die Rakete mit Paketband. Hinter dem",
                           "Zaun grasen die Kuehe von Kuhdorf und glotzen, wie nur Kuehe glotzen",
                           "koennen. Ein Schild am Zaun: \"Weltraumhafen Kuhdorf - Tor zu den Sternen",
                           "(Sterne nur bei gutem Wetter)\"."}}},
            }},
            {.Objects = {
                {1, {"RAKETE"},
                 {Scene(Countdown), Scene(Countdown), TalkReply("die Rakete"),
                  {Text, {"Eine Rakete aus Blech, zusammengenietet und mehrfach geflickt. Vorne steht",
                          "\"ZK-1\", hinten hat jemand mit Filzstift dazugeschrieben: \"Zum Mars und",
                          "zurueck (vielleicht)\"."}},
                  TakeReply(),
                  {Text, {"Du drueckst gegen die Rakete. Sie wackelt bedenklich. Der Techniker bruellt:",
                          "\"FINGER WEG! Die is vollgetankt!\""}}}},
                {2, {"ANZEIGETAFEL", "TAFEL"},
                 {NoNeed(), UseReply(), TalkReply("die Anzeigetafel"), kDepartures, TakeReply(), PushReply()}},
                {3, {"LANDEPLATZ", "UNTERTASSE", "UFO"},
                 {Scene(SaucerHome), Scene(SaucerHome), TalkReply("die Untertasse"),
                  {Text, {"Ein gelber Kreis auf dem Beton mit einem grossen U in der Mitte. Die Unter-",
                          "tasse des gruenen Maennchens parkt darauf, quer ueber zwei Plaetze."}},
                  TakeReply(), PushReply()}},
                Usual(4, {"AUSREISEBUERO", "BUERO", "CONTAINER"}, To(kAusreisebuero), "das Ausreisebuero"),
                {5, {"ROLLTREPPE", "U-BAHN", "UBAHN"},
                 {Scene(UndergroundToTown), Scene(UndergroundToTown), TalkReply("die Rolltreppe"),
                  {Text, {"Ueber der Rolltreppe haengt ein Schild: \"UNDERGROUND - Linie U1 -",
                          "Lowmemsquare\". Die Rolltreppe faehrt nur nach oben. Runter musst du laufen."}},
                  TakeReply(), PushReply()}},
            }},
        },
};

// ---- Ausreisebuero ----

namespace {

// The clerk behind the counter: the counter (routine 42, which clears the
// screen), his lines, PressEnter.
void ClerkSays(std::initializer_list<std::string_view> lines) {
  // Takes the place of ShowHeader in Told. As it runs anew for each speech, the clerk's earlier
  // lines are gone before the next ones appear under the counter.
  CallRoutine(Routine::CounterScreen);
  DoorWriteLines(lines);
  DoorNewLine();
  PressEnter();
}

// An application to leave the planet: whatever the player brings, the
// clerk finds a reason. The player is back in the office.
Next Application(Visit&) {
  // Reached by GO or USE on the SCHALTER and by TALK on the BEAMTER. The number of speeches
  // depends on the answers: 4 gives two, 1 followed by 2 gives three, and 3 followed by 1 gives
  // four, each with its own pause.
  ClerkSays({"Der Beamte guckt von seiner Uhr weg und seufzt: \"Naechster! ... Ausreise?",
             "Ins Weltall? Na, wohin solls denn gehn?\""});
  // The last two arguments are the lowest and highest answer and have to agree with the numbered
  // lines. A fifth answer would need the upper bound 5 and a decision below, or it would be
  // treated like Mars and the moon.
  const uint8_t where =
      PlayerChoice({"1. Zum Mars.", "2. Zum Mond.", "3. Egal wohin, Hauptsache weg hier!",
                    "4. Aehm... ich wollt nur mal gucken."},
                   1, 4);
  // Just looking ends the talk here, before the question about the papers.
  if (where == 4) {
    ClerkSays({"\"Gucken kostet nix. Noch nicht. NAECHSTER!\""});
    return Stay();
  }
  // Answer 3 earns one extra remark and then joins answers 1 and 2 at the demand for the forms;
  // there is no return here.
  if (where == 3) ClerkSays({"\"Das sagen sie alle.\""});
  ClerkSays({"\"Dafuer brauchen sie das Formular A-38/Weltraum in dreifacher Ausfertigung,",
             "eine Geburtsurkunde ihrer Oma, ein Gesundheitszeugnis vom Lazarett und den",
             "Nachweis, dass sie schwindelfrei sind. Haben sie das alles dabei?\""});
  // With the bounds 1 and 2, the else branch stands for answer 2. Both branches refuse the player
  // and differ in the text alone.
  if (PlayerChoice({"1. Klar, hier!", "2. Aehm... nee."}, 1, 2) == 1) {
    ClerkSays({"Der Beamte nimmt deinen Zettel, haelt ihn gegen das Licht und schnueffelt",
               "dran. \"Das ist ein Hotdog-Papier von Vozo. ABGELEHNT!\" *RUMMS* Auf dem",
               "Zettel prangt jetzt ein roter Stempel. Leider der falsche."});
  } else {
    ClerkSays({"\"Dann kommen sie wieder, wenn sie alles haben. Bearbeitungszeit: zwei- bis",
               "dreihundert Jahre. NAECHSTER!\""});
  }
  // Neither a flag nor an item is changed on the way, so the next application starts from the
  // beginning and the rocket still finds no stamp.
  return Stay();
}

// USE UHR: the clock on twelve.
constexpr Cell kLunchBreak =
    {TextNl, {"Du stellst die Wanduhr heimlich auf zwoelf. Der Beamte springt auf, ruft",
              "\"MAHLZEIT!\" und ist weg. Nach einer Minute kommt er zurueck, stellt die Uhr",
              "wieder auf fuenf vor zwoelf und guckt dich strafend an."}};

}  // namespace

// TALK on the SCHALTER gives a stock reply; the conversation hangs on the BEAMTER, whose third
// cell is Application, while GO and USE do not start it there. For the WANDUHR the second and
// sixth cells share kLunchBreak, so USE UHR and PUSH UHR tell the same story. The TUER leads back
// through the object kWeltraumhafen, so that exit does not depend on the spelling of a name.
constexpr Room kAusreisebuero{
    .Location = "Ausreisebuero",
    .Description =
        {
            "[AUSREISEBUERO] Du quetschst dich in den Container des Ausreisebueros. Drin",
            "ist es heiss wie in einem Backofen. Hinter einem Schalter (1) sitzt ein Beamter",
            "(2) mit Aermelschonern und starrt auf die Wanduhr (3). Auf einem Tisch liegen",
            "Formulare (4). Die Tuer (5) fuehrt zurueck auf den Weltraumhafen.",
        },
    .Map = ShowMapVillage,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {TextNl, {"[AROUND] An der Wand haengt ein Plakat: \"Wir sind fuer sie da! Mo-Fr von",
                           "11:55 bis 12:00\". Ein Ventilator schiebt die heisse Luft von links nach",
                           "rechts. In der Ecke wartet ein Astronaut schon so lange, dass ihm der Bart",
                           "bis in den Helm gewachsen ist."}}},
            }},
            {.Objects = {
                {1, {"SCHALTER"},
                 {Scene(Application), Scene(Application), TalkReply("der Schalter"), LookReply("der Schalter"),
                  TakeReply(), PushReply()}},
                {2, {"BEAMTER", "BEAMTEN"},
                 {NoNeed(), UseReply(), Scene(Application),
                  {Text, {"Ein Beamter wie aus dem Bilderbuch: Aermelschoner, Halbglatze, Kugelschreiber",
                          "an der Kette. Auf seinem Namensschild steht \"Hr. Stempelmann - Ausreise A-Z\"."}},
                  TakeReply(), {Text, {"Du schubst den Beamten. Er ruehrt sich nicht. Er ist Beamter."}}}},
                {3, {"WANDUHR", "UHR"},
                 {NoNeed(), kLunchBreak, TalkReply("die Wanduhr"),
                  {Text, {"Die Uhr zeigt fuenf vor zwoelf. Sie zeigt immer fuenf vor zwoelf. Um zwoelf",
                          "ist naemlich Mittagspause."}},
                  TakeReply(), kLunchBreak}},
                {4, {"FORMULARE", "FORMULAR"},
                 {NoNeed(), UseReply(), TalkReply("die Formulare"),
                  {Text, {"Formular A-38/Weltraum: \"Antrag auf Erteilung einer Genehmigung zur",
                          "Beantragung eines Antrags auf Ausreise\". Es hat 48 Seiten."}},
                  {Text, {"Du nimmst dir ein Formular. Es ist auf Klingonisch. Du legst es lieber",
                          "wieder hin."}},
                  PushReply()}},
                Usual(5, "TUER", To(kWeltraumhafen), "die Tuer"),
            }},
        },
};

}  // namespace world
