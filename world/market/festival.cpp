// The festival ground of the yearly MUD festival: the temporary teleporter,
// the slot machines, the waterworks' stand, the drunken clown, the shuttle
// service and the small cinema that shows one of four films.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/random.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/streets/streets.h"

namespace world {
namespace {

// Runs the festival ground and its cinema as two rooms that lead into each other. Typed commands
// pick a cell of the room's table, which prints a reply, runs a routine shared with other places,
// or starts one of the scenes here. A scene draws its own screens and returns either a stay or a
// move. The cinema differs in that its entry hook draws a film into the visit's state, and its
// screen function reads it from there. Both rooms are declared first because scenes and tables
// refer to them before they are defined.
extern const Room kFestplatz, kMinikino;

// ---- the festival teleporter ----

Next FestivalTeleporter(Visit&) {
  for (;;) {
    ShowHeader();
    DoorWriteLn("Mit diesen hier nur Zeitweise aufgestellten Teleportern kannst du nur eine");
    DoorWriteLn("bestimmte Reichweite beammn. Aber das reicht im Normalfall auch.");
    DoorNewLine();
    DoorNewLine();
    for (std::string_view d : {"1. Mainstreet", "2. Hafen", "3. ZuNDA KLaX HQ", "4. Leerstrasse", "0. Exit"})
      DoorWriteLn("                " + std::string(d));
    // The digit arrives as a number, so the cases are plain values and match the labels printed
    // above.
    switch (door::DoorReadByte()) {
      // Exit leaves the player where he is, on the festival ground.
      case 0: return Stay();
      // Rooms defined elsewhere are addressed by their location name. It can differ from the
      // label: "ZuNDA KLaX HQ" on the screen leads to "ZK Zentrale".
      case 1: return MoveTo("Mainstreet");
      case 2: return MoveTo("Hafen");
      case 3: return MoveTo("ZK Zentrale");
      case 4: return MoveTo("Leerstrasse");
      // Leaves only the switch; the loop then draws the menu again.
      default: break;
    }
  }
}

// LOOK TELEPORTER: its picture, long enough to be seen.
Next LookTeleporter(Visit&) {
  CallRoutine(Routine::TeleporterPicture);
  PressEnter();
  return Stay();
}

// ---- the drunken clown ----

void ClownSays(std::initializer_list<std::string_view> lines, bool header = true) {
  // Without the header the new lines go below what is already on the screen, which keeps a quick
  // exchange together.
  if (header) ShowHeader();
  // Drawn for each thing he says, since the header before it clears the last picture.
  CallRoutine(Routine::DrunkenClownPicture);
  DoorWriteLines(lines);
  PressEnter();
}

// The counterpart of ClownSays, with the player's portrait in place of the clown's picture. The
// two alternate, each waiting for Enter, and that gives the dialogue its pace.
void PlayerSays(std::string_view line, bool header = true) {
  if (header) ShowHeader();
  ShowPortrait();
  DoorWriteLn(line);
  PressEnter();
}

// Every answer but one leaves him on the festival ground; "no thanks" to
// his bottle starts the talk again.
Next ClownDialogue(Visit&) {
  // Prepared once and returned by every farewell below.
  const Next back = MoveTo(kFestplatz);
  // The outer loop starts over from the greeting, while the inner one only repeats the questions.
  // After "Wer sind sie?" the player is back at the four answers; after refusing the bottle he
  // hears "Hallo!" again.
  for (;;) {
    PlayerSays("Hallo!");
    ClownSays({"W..w..waas willlss`u?"});
    for (bool again = false; !again;) {
      // Five lines but four answers, because the third one wraps. The limits 1 and 4 count
      // answers, not lines.
      switch (PlayerChoice({"1. Wer sind sie?", "2. Was machen sie hier?",
                            "3. Sie sollten wirklich nicht trinken, dass ist schlecht fuer",
                            "   ihre Gesundheit!", "4. Schon gut..."},
                           1, 4)) {
        case 1:
          ClownSays({"Isch? Isch bin n Clown .... blub...."});
          break;
        case 2:
          ClownSays({"N..na was wohhl? Isch`rinke... n..na unn ... iss`och niss d..dabei!"});
          // A second switch inside the first: its breaks lead to the end of this case, not out of
          // the questions.
          switch (PlayerChoice({"1. Ja...", "2. Naja eigentlich sollten sie ja nicht trinken...",
                                "3. Auf wiedersehen..."},
                               1, 3)) {
            case 1:
              ClownSays({"G..gut! Wills`u a..auch was?"});
              // Answer 2 leaves at once; answer 1 carries on to the restart below.
              if (PlayerChoice({"1. Aehh, nein danke...", "2. Ich geh dann lieber"}, 1, 2) == 2) {
                ClownSays({"Schuuuess..."});
                return back;
              }
              ClownSays({"N..naa gut... d..d..dann nisch."});
              // A break cannot leave the inner loop from within two switches, so the flag ends it
              // at its next test.
              again = true;
              break;
            case 2:
              ClownSays({"Sp..sp..sp..spinns`u? Biss`u etwa v..von den A..AAs? O..oder von",
                         "G..G.... Gesunheisamm? H..Hau ab!!!"});
              // This reply and the clown's next one stay on the same screen as his outburst. The
              // similar exchange under answer 3 starts a new screen for each speaker.
              PlayerSays("Na wenn sie meinen...", false);
              ClownSays({"J..j..jaa!"}, false);
              return back;
            // Stands for answer 3, the goodbye.
            default:
              ClownSays({"B..Biss bald..."});
              return back;
          }
          // Reached only after the refused bottle, as the other answers have returned. Without it
          // control would run on into the next case and the clown would throw the player out.
          break;
        case 3:
          ClownSays({"Sp..sp..sp..spinns`u? Biss`u etwa v..von den A..AAs? O..oder von",
                     "G..G.... Gesunheisamm? H..Hau ab!!!"});
          PlayerSays("Nc wenn sie meinen...");
          ClownSays({"J..j..jaa!"});
          return back;
        default:
          ClownSays({"B..Biss bald..."});
          return back;
      }
    }
  }
}

// The location is also the name by which the shuttle journey and the waterworks' stand send the
// player here, so it must not be changed alone. The cells follow this room's own verb order, which
// starts with USE and GO; a row copied from a market street would have to be rearranged. The
// cinema opens on GO only, while most attractions react to USE as well.
constexpr Room kFestplatz{
    .Location = "Festplatz",
    .Description =
        {
            "Du bist auf einem relativ vollem Platz, wo die MUD-Festspiele stattfinden. Du",
            "siehst einen Teleporter (1) vor dir, einen Automaten (2) mit \"Vozo-Kill\", einen",
            "Stand von den hiesigen Wasserwerken (3), einen besoffenden Clown (4), einen",
            "Shuttleservice (5) und ein Minikino (6)",
        },
    .Read = Input::UpperCase,
    // The map of sectors C and D, then a wait (without it the room's screen
    // would cover the map at once).
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, MENU, LIST, STATUS, KARTE}),
            {.Verbs = {"USE", "GO", "LOOK", "TAKE", "TALK", "PUSH"},
             .Objects =
                 {
                     {1, {"TELEPORTER"},
                      {Scene(FestivalTeleporter), Scene(FestivalTeleporter), Scene(LookTeleporter), TakeReply(),
                       TalkReply("die Teleporter"), PushReply()}},
                     {2, {"AUTOMATEN"},
                      {Run(Routine::SlotMachines), Run(Routine::SlotMachines), LookReply("die Automaten"),
                       TakeReply(), TalkReply("die Automaten"), PushReply()}},
                     {3, {"WASSERWERKE"},
                      {Run(Routine::Wasserwerksstand), Run(Routine::Wasserwerksstand),
                       LookReply("der Wasserwerksstand"), TakeReply(), TalkReply("der Wasserwerksstand"),
                       PushReply()}},
                     // Neither USE nor GO on the clown.
                     {4, {"CLOWN"},
                      {Nothing(), Nothing(),
                       {TextNl, {"Der Clown ist sternhagelvoll. Er sitzt, an eine Wand gelehnt, auf dem",
                                 "Boden und lallt irgendwas von \"frueher, im grossen Zirkus...\". Sein",
                                 "Kostuem hat auch schon bessere Tage gesehen: Die Rueschen sind grau, die",
                                 "Pluderhose hat Loecher und die rote Nase haengt nur noch am Gummiband. In",
                                 "der Hand haelt er eine halbleere Flasche \"Clownsfreude - Doppelkorn\". Ein",
                                 "paar Kinder stehen um ihn herum und starren ihn mit grossen Augen an. Eins",
                                 "fragt, ob er auch Luftballontiere machen kann. Der Clown ruelpst und macht",
                                 "aus seiner Flasche eine... Flasche."}},
                       TakeReply(), Scene(ClownDialogue), PushReply()}},
                     {5, {"SHUTTLESERVICE"},
                      {Run(Routine::ShuttleService), Run(Routine::ShuttleService), LookReply("der Shuttleservice"),
                       TakeReply(), TalkReply("der Shuttleservice"), PushReply()}},
                     {6, {"MINIKINO"},
                      {UseReply(), To(kMinikino), LookReply("das Minikino"), TakeReply(), TalkReply("das Minikino"),
                       PushReply()}},
                 }},
        },
};

// ---- the cinema ----

// The film is drawn on entry and kept for the visit.
Next EnterCinema(Visit& v) {
  // Gives 0 to 3, one value per entry of kFilms. Drawing in the screen function instead would
  // change the film each time the screen is shown.
  v.State[0] = platform::Random(4);
  return Stay();
}

void CinemaScreen(Visit& v) {
  // Each entry finishes the sentence "siehst du" from the line before it, so it brings its own
  // article or quotation marks.
  static constexpr std::string_view kFilms[4] = {
      "\"Kojak der Barbar\".",
      "\"Heyman der Zerstoerer\".",
      "einen Dokumentarfilm ueber FLiMMOR",
      "\"Dependence Day\".",
  };
  ShowHeader();
  DoorWriteLn("Du bist jetzt in einem Dunkelem Saal. Auf der Leinwand vor dir siehst du");
  // Used as an index without a check; it relies on EnterCinema having filled the state first.
  DoorWriteLn(kFilms[v.State[0]]);
  DoorWriteLn("Hinter dir ist der Ausgang (1) zu den MUD-Festspielen.");
  DoorNewLine();
}

// Has a screen function where other rooms have a fixed description, because one line depends on
// the film. The way out works with GO and leads back to the ground.
constexpr Room kMinikino{
    .Location = "Minikino",
    .OnEntry = EnterCinema,
    .Screen = CinemaScreen,
    .Read = Input::UpperCase,
    .Map = ShowMapSectorCD,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, MENU, LIST, STATUS, KARTE}),
            {.Verbs = {"USE", "GO", "LOOK", "TALK", "TAKE", "PUSH"},
             .Objects =
                 {
                     {1, {"AUSGANG"},
                      {UseReply(), To(kFestplatz), LookReply("der Ausgang"), TalkReply("der Ausgang"), TakeReply(),
                       PushReply()}},
                 }},
        },
};

// Both rooms have to be listed here, since FestivalRooms hands out nothing else.
constexpr const Room* kRooms[] = {&kFestplatz, &kMinikino};

}  // namespace
}  // namespace world

std::span<const engine::Room* const> world::FestivalRooms() { return world::kRooms; }
