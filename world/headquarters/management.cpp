// The management office behind door 8 of the headquarters: the first
// visit is the registration with the clerk Sonja, which grants the
// teleporter permit; once registered, the waiting room with its jumpy
// priest and the teleporter booklet.

#include <initializer_list>
#include <string_view>

#include "engine/help.h"
#include "platform/args.h"
#include "platform/random.h"
#include "world/headquarters/headquarters.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {
namespace {

// Gates a room on one player flag: kWartezimmer names Registration as its entry hook, which
// returns Stay once the teleporter permit is set and otherwise plays a scene and returns a move to
// the hall. That scene branches on a single key into RandomRefusal, which changes no player data,
// or Interview, which sets the flag and pays credits, so that a later entry gets through. Past the
// gate, the room's command table answers input with fixed texts or with handlers that take the
// Visit; the three priest handlers share State[0] of it. ManagementRooms hands the room out
// through the kRooms table.
constexpr std::string_view kLocation = "MUD Leitung Raum 01";

// ---- the registration visit ----

void Refusal(std::initializer_list<std::string_view> lines) {
  // The entries alternate between speakers, beginning with the player, so the lead-in announces
  // just the first one; a line of narration may close the list. The initializer_list only refers
  // to an array that ends with the caller's full expression, so the lines are printed at once and
  // must not be kept.
  ShowHeader();
  DoorWriteLn("Du antwortest ihr:");
  DoorWriteLines(lines);
}

void RandomRefusal() {
  // The draw picks one of three dialogues: 0 and 1 have their own case, and default takes the
  // remaining value 2. A fourth dialogue needs both a new case and a larger argument to Random.
  switch (platform::Random(3)) {
    case 0:
      Refusal({"\"Nein ... aehh ich wollte nur einen Prospekt haben.\"", "\"Wir haben keine Prospekte, hier.\"",
               "\"Aehh.. nun da geh ich mal wieder... Bis dann!\"", "\"Auf Wiedersehen\"",
               "Du verlaesst das Buero wieder. Das war ein ganz schoen peinlicher Auftritt!"});
      break;
    case 1:
      Refusal({"\"Nein.\"", "\"Warum haben sie dann so lange gewartet?\"", "\"Ich.. Ich..\"",
               "\"Sie wussten garnicht worum es geht, stimmts?\"", "\"Also ich..\"",
               "\"Hoeren sie mal, ich hab nicht den ganzen Tag Zeit...\"", "\"Ich geh dann besser...\"",
               "\"Auf Wiedersehen!\"", "Sag doch beim naechsten Mal einfach JA !"});
      break;
    default:
      Refusal({"\"Nein... mir ist eingefallen das ich noch einen Zahnarzttermin habe.\"",
               "\"Also schoen vielleicht ein anderes Mal.\"", "\"Auf Wiedersehen!\"", "\"Wiedersehen!\""});
      // This closing remark is set off by an empty line, so it is written here instead of being
      // the last entry of the Refusal list as in the other two cases.
      DoorNewLine();
      DoorWriteLn("Das war `ne ziemlich lasche Ausrede, aber sie hats wohl geschluckt.");
      break;
  }
  PressEnter();
}

// The clerk's picture, then her lines.
void Clerk(std::initializer_list<std::string_view> lines) {
  // The picture has to come first because it clears the screen and would wipe out lines already
  // written. It takes 17 lines and the longest text passed in here has four, so 17 + 4 = 21 lines
  // still leave room for the prompt on a 24-line screen.
  ShowPictureClerk();
  DoorWriteLines(lines);
}

// The topics of the interview, which may go round in circles; the form
// ends them.
enum class Topic { Questions, Advantages, WaitingRoom, Costumes, Fighters, Achso, Form };

// Plays the opening, then the topic loop, then a fixed closing sequence that grants the permit. It
// does not check the permit itself: it relies on Registration calling it only while the flag is 0,
// which keeps the 50 credits from being paid again.
void Interview() {
  ShowPortrait();
  DoorNewLine();
  DoorWriteLn("Ja genau das wollte ich.");
  PressEnter();
  ShowPictureClerk();
  DoorNewLine();
  DoorWriteLn("Na schoen also zuerst einmal haben Sie irgendwelche Fragen?");
  PressEnter();
  Topic topic = Topic::Questions;
  // Each pass plays one topic and lets the answer choose the next. For example, the answers 2, 2,
  // 1, 2 lead from Questions to WaitingRoom, Fighters, Achso, Advantages and then Form. Questions
  // is played once, since no topic leads back to it; later rounds go through Achso or Advantages.
  while (topic != Topic::Form) {
    switch (topic) {
      case Topic::Questions:
        switch (PlayerChoice({"1. Ja, welche Vorteile bringt mir eine Anmeldung?",
                              "2. Warum sitzen im Wartezimmer soviele merkwuerdige Leute herum?",
                              "3. Nein, ich bin bereits gut informiert."},
                             1, 3)) {
          case 1: topic = Topic::Advantages; break;
          case 2: topic = Topic::WaitingRoom; break;
          // Stands for answer 3, the last of the range 1 to 3 passed to PlayerChoice. An added
          // option would land here too unless it gets its own case.
          default: topic = Topic::Form; break;
        }
        break;
      case Topic::Advantages:
        Clerk({"Nun es gibt viele Vorteile. Sie koennen die Teleporter benutzen, sie sind",
               "im MUD-Register verzeichnet und so weiter... Aber vor allem koennen sie",
               "dann richtig loslegen. Haben sie weitere Fragen ?"});
        PressEnter();
        topic = PlayerChoice({"1. Warum sitzen im Wartezimmer soviele merkwuerdige Leute herum?",
                             "2. Nein keine weiteren Fragen..."},
                            1, 2) == 1
                   ? Topic::WaitingRoom
                   : Topic::Form;
        break;
      case Topic::WaitingRoom:
        Clerk({"Oh die sind wegen der alljaehrlichen MUD-Festspiele hier... Aber was",
               "meinen sie mit merkwuerdig?"});
        PressEnter();
        // Neither answer leads straight to the form: both replies pass through Achso, which offers
        // the next chance to end the questions.
        topic = PlayerChoice({"1. Na sie tragen diese komischen Kostueme...",
                             "2. Aehmm, sie sehen aus wie Priester, Zauberer und Kaempfer..."},
                            1, 2) == 1
                   ? Topic::Costumes
                   : Topic::Fighters;
        break;
      case Topic::Costumes:
        Clerk({"Aber sie sehen immer so aus."});
        PressEnter();
        topic = Topic::Achso;
        break;
      case Topic::Fighters:
        Clerk({"Aber es sind Priester, Zauberer und Kaempfer !!!"});
        PressEnter();
        topic = Topic::Achso;
        break;
      case Topic::Achso:
        ShowPortrait();
        DoorWriteLn("Achso... ");
        PressEnter();
        Clerk({"Weitere Fragen?"});
        PressEnter();
        topic = PlayerChoice({"1. Ja, welche Vorteile bringt mir eine Anmeldung?", "2. Nein, keine weiteren Fragen..."},
                            1, 2) == 1
                   ? Topic::Advantages
                   : Topic::Form;
        break;
      // Not reached, because the loop condition stops before a pass with Form; the case keeps the
      // switch complete over the enumeration.
      case Topic::Form:
        break;
    }
  }
  Clerk({"Sehr gut, hier ist ein Formular fuer sie..."});
  PressEnter();
  Clerk({"Sie reicht dir ein Formular, du fuellst es aus und gibst es zurueck.",
         "Sie liest es kurz durch, runzelt bei \"Beruf\" die Stirn, murmelt was von",
         "\"Na das kann ja was werden...\" und haut dann einen riesigen Stempel",
         "drauf. *RUMMS* Der ganze Schreibtisch wackelt."});
  PressEnter();
  DoorClrScr();
  Clerk({"Gut also hier ist ein Heft fuer sie. In ihm steht alles drin was sie",
         "ueber die Teleporter wissen muessen. Ihre amtliche Teleporterkarte koennen",
         "sie in ein paar Tagen hier abholen."});
  PressEnter();
  DoorClrScr();
  Clerk({"Sie ueberreicht dir das Heft. Du blaetterst es kurz durch und steckst",
         "es ein. Gerade als du gehen willst, klingelt das Telefon. Sie hebt ab,",
         "hoert kurz zu, macht ganz grosse Augen und legt wieder auf."});
  PressEnter();
  DoorClrScr();
  Clerk({"Ich habe eine tolle Nachricht fuer sie. Sie sind der millionste Mudteil-", "nehmer."});
  PressEnter();
  // The result is dropped on purpose of the joke: all five answers continue with the same lines.
  PlayerChoice({"1. Wirklich ?", "2. Wirklich ??", "3. Wirklich ???", "4. Wirklich ????", "5. Tatsaechlich ?"}, 1, 5);
  DoorClrScr();
  Clerk({"Jaa! Sie haben unser Ueberaschungspaket gewonnen. Es enthaelt 50 Credits",
         "und ein Abendessen mit den Mud-Administratoren. Wir werden sie in den",
         "naechsten Tagen ueber den Termin informieren. Uebrigens, ich heisse",
         "Sonja. Wenn sie weitere Fragen haben koennen sie sich an mich wenden."});
  PressEnter();
  ShowPortrait();
  DoorWriteLn("Danke, Sonja, das ist wirklich toll...!");
  DoorNewLine();
  DoorNewLine();
  DoorWriteLn("Du stehst auf und verlaesst das Buero...");
  PressEnter();
  // The flag is set before Earn so that the save made there already contains it; swapping the two
  // would save the credits without the permit. Up to this point the interview has changed no
  // player flag.
  gSession.Player.Flags[Flag::TeleporterPermit] = 1;
  Earn(50);  // saved with the permit
}

// Without the permit the door leads to the registration, which ends in
// the hall whatever the answer.
Next Registration(Visit&) {
  // Tested before any output, so registered players see nothing of the scene and go on to the room
  // with its description and commands.
  if (gSession.Player.Flags[Flag::TeleporterPermit] != 0) return Stay();
  StoreLocation(kLocation);
  ShowHeader();
  DoorWriteLines({"Du oeffnest die Tuer mit der Aufschrift \"MUD - Leitung\" und betrittst",
              "ein kleines Wartezimmer. Ueberall sitzen merkwuerdige Leute herum und",
              "starren Loecher in die Luft. Eine Frau hinter einem Schalter drueckt dir",
              "ohne aufzusehen einen Zettel in die Hand: \"Bitte ziehen sie eine Nummer!\"",
              "Du ziehst die Nummer 4711 und setzt dich auf den einzigen freien Stuhl,",
              "gleich neben einen alten Mann in mittelalterlichen Klamotten, der dir",
              "erstmal sein Kettenhemd vorfuehrt. Als du dich genauer umschaust, faellt",
              "dir auf, dass auch alle anderen hier im Raum ziemlich merkwuerdig und",
              "altmodisch gekleidet sind."});
  PressEnter();
  DoorNewLine();
  DoorWriteLines({"Nachdem du eine Viertelstunde gewartet hast, wirst du aufgerufen. Du",
              "gehst durch eine weitere Tuer in ein kleines Buero voller Aktenordner,",
              "wo hinter einem riesigen Schreibtisch eine junge, etwas gelangweilte",
              "Frau sitzt. Sie schaut zur dir auf: \"Aha, Sie wollen sich also fuer"});
  // Written without a line break, so the cursor waits right behind the question.
  DoorWrite("das MUD anmelden..\" ... Willst du dich anmelden? (J/N)");
  const uint8_t key = door::DoorReadKey();
  // Only N in either case declines. Any other key, such as J or Enter, starts the interview.
  if (key == 'N' || key == 'n')
    RandomRefusal();
  else
    Interview();
  // After the interview the next entry passes the check at the top; after a refusal the whole
  // scene plays again. The target string is the same one the AUSGANG entry of the room uses, so
  // both have to change together.
  return MoveTo("ZK Zentrale");
}

// ---- the waiting room ----

bool PriestProvoked(const Visit& v) { return v.State[0] != 0; }

// The first call plays the long scene and marks the priest as provoked; later calls that find the
// mark give the short reply.
Next TalkPriest(Visit& v) {
  ShowHeader();
  if (PriestProvoked(v)) {
    DoorWriteLn("Nein, danke.. Einmal Exorcismus am Tag reicht dir voellig.");
  } else {
    DoorWriteLines({"Als du den Priester ansprechen willst. Springt dieser auf holt sein Kreuz",
                "raus und haelt es dir direkt unter die Nase: \"WEICHE, SATAN! WEICHE!!!\"",
                "Bevor du irgendwas sagen kannst, kippt er dir einen ganzen Eimer Weihwasser",
                "ins Gesicht. Du stehst tropfnass da und guckst ihn an. Er guckt dich an.",
                "Du guckst ihn an. \"Aehm... kein Dampf? Kein Zischen?\" fragt er verlegen.",
                "\"Oh... ich haette schwoeren koennen, sie waeren ein Teufel. Verzeihung,",
                "das passiert mir in letzter Zeit oefter. Normalerweise wuerde ich noch eine",
                "zweite Ladung probieren, aber das Weihwasser ist ja so teuer geworden...\"",
                "Du willst ihm schon eine reinhauen, aber ringsum gucken dich ein paar",
                "Dutzend Zauberer, Kaempfer und Diebe neugierig an. Zu viele Zeugen. Du",
                "wischst dir das Wasser aus den Augen und beruhigst dich wieder."});
    // The only write to State[0] here. LookPriest and PushPriest read it through PriestProvoked,
    // so their answers change from this moment on.
    v.State[0] = 1;
  }
  PressEnter();
  return Stay();
}

Next LookPriest(Visit& v) {
  ShowHeader();
  if (PriestProvoked(v))
    DoorWriteLines({"Nun ... der Mann, der glaubte du waerst ein Teufel ... was fuer ein irrer", "Typ..."});
  else
    DoorWriteLn("Der Priester scheint ein bisschen gereizt zu sein");
  PressEnter();
  return Stay();
}

// Changes nothing in either branch: pushing does not provoke the priest, so TALK PRIESTER still
// plays its long scene afterwards.
Next PushPriest(Visit& v) {
  ShowHeader();
  if (PriestProvoked(v))
    DoorWriteLines({"Daran solltest du noch nicht mal denken. Der Kerl wuerde dich sofort an-", "zeigen."});
  else
    DoorWriteLn("Der Mann ist ein Heiliger. Das kannst du nicht machen.");
  PressEnter();
  return Stay();
}

Next LookBooklet(Visit&) {
  // The path is joined with backslashes, so HomeDir has to come without a trailing one: C:\MUD
  // would give C:\MUD\DOCS\TELHILFE.TXT.
  ShowHelpFile("Schaut sich was an", platform::HomeDir() + "\\DOCS\\TELHILFE.TXT");
  // The help display is given an activity text of its own, so the room's location is stored again
  // once the booklet is closed.
  StoreLocation(kLocation);
  return Stay();
}

// Answers LOOK KARTE, which means the map on the wall. The plain command KARTE is one of the
// globals and uses the room's Map entry instead.
Next LookMap(Visit&) {
  DoorWriteLines({"Nun mit der ANSI-Karte kannst du nun wirklich nichts anfangen. Vielleicht",
              "soll das auch nur ein schlechter Scherz sein...Hmm, und uebrigens wozu auch?",
              "Du hast doch `ne Karte, die du mit KARTE abrufen kannst oder?"});
  PressEnter();
  return Stay();
}

// The texts may assume a registered player, since OnEntry sends everyone else away; LOOK TUER, for
// one, mentions the registration. LOOK AROUND shows number 4712, one after the 4711 drawn in
// Registration, so the two belong together. Designated initializers must follow the order in which
// Room declares its members.
constexpr Room kWartezimmer{
    .Location = kLocation,
    .OnEntry = Registration,
    .Description =
        {
            "[WARTEZiMMER]",
            "Du betrittst ein weiteres Mal die MUD - Leitung und stehst im Warte-",
            "zimmer. Die meisten Leute sitzen noch immer noch hier rum. Du fragst",
            "dich ob sich das waehrend des Spiels noch mal aendern wird...",
            "Ein Mann faellt dir besonders auf, er ist wie ein Priester gekleidet.",
            "Ein weitere Tuer fuehrt in das naechste Buero. Der ist Ausgang (1) ist",
            "hinter dir.",
        },
    .Map = ShowMapHeadquarters,
    .Commands =
        {
            Globals({HILFE, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Objects = {Usual(1, "AUSGANG", To("ZK Zentrale"), "")}},
            {.Lines = {
                {{"LOOK HEFT"}, Scene(LookBooklet)},
                {{"LOOK AROUND"},
                 {Text, {"Das Wartezimmer ist recht einfach eingerichtet. Ein paar Bilder mit Zeich-",
                         "nungen von beruehmten Helden haengen an den Waenden, daneben eine grosse",
                         "Weltkarte, die sich beim naeheren Hinsehen als ANSI-Grafik entpuppt. Auf",
                         "einem kleinen Tisch liegen ein paar zerlesene Zeitschriften, drumherum",
                         "stehen die ueblichen unbequemen Wartezimmerstuehle. Neben der Tuer haengt",
                         "der Automat fuer die Wartenummern, der gerade die Nummer 4712 anzeigt.",
                         "Ein typisches Amt eben."}}},
                {{"LOOK BILDER"},
                 {Text, {"Nun MUD-Helden eben, wenn du Glueck haengst dein Bild auch mal in diesem",
                         "Raum. (in einer Fortsetzung oder so...)"}}},
                {{"LOOK ZEITSCHRIFTEN"},
                 {Text, {"Du siehst unteranderem die Fantasy Post, den Daily Slaughter und das Slave",
                         "Magazine. (Nette Auswahl, wenn man bedenkt das FLiMMoR von Zeit zu",
                         "Zeit hier schmoekert."}}},
                {{"LOOK KARTE"}, Scene(LookMap)},
                {{"LOOK WARTENDE", "LOOK LEUTE"},
                 {Text, {"Ein bunt zusammengewuerfelter Haufen Zauberer, Moerder, Diebe, Kaempfer und",
                         "Priester. Die meisten warten hier schon seit dem letzten Patch. Ein Zwerg",
                         "schnarcht in seinen Bart, zwei Elfen streiten sich um die Fernbedienung und",
                         "ein paar Orks in der Ecke treiben sich die Zeit mit Videospielen."}}},
                {{"LOOK TUER"},
                 {Text, {"Ein einfache Tuer ueber die man nichts sagen kann. Ausser das",
                         "sie insnaechste Buero fuehrt, wo du dich angemeldet hast."}}},
                {{"LOOK AUTOMAT"}, {Text, {"Der Automat fuer die Wartenummern."}}},
                {{"USE AUTOMAT"},
                 {Text, {"Erinnerst du dich was die Frau sagte ? Du kannst ab jetzt sofort zu ihr gehen",
                         "ohne warten zu muessen .. du brauchst diesen Automaten nicht mehr."}}},
                {{"GO PRIESTER"}, NoNeed()},
                {{"USE PRIESTER"}, UseReply()},
                {{"TALK PRIESTER"}, Scene(TalkPriest)},
                {{"LOOK PRIESTER"}, Scene(LookPriest)},
                {{"PUSH PRIESTER"}, Scene(PushPriest)},
            }},
        },
};

// Holds addresses, not copies; a further room of this office becomes visible to callers only when
// its address is added here.
constexpr const Room* kRooms[] = {&kWartezimmer};

}  // namespace
}  // namespace world

// The span refers to an array with static lifetime, so callers may keep it, and its length follows
// the array, at present 1. The return type spells out engine::Room because it stands before the
// world:: qualifier and is looked up outside that namespace.
std::span<const engine::Room* const> world::ManagementRooms() { return world::kRooms; }
