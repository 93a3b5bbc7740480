// The town centre: Mainstreet West and Sued, the bus stop, the dark alley
// with the old man, the phone box and the public teleporter.

#include <string>
#include <string_view>

#include "nodes/node_record.h"
#include "platform/dospath.h"
#include "platform/random.h"
#include "session/session.h"
#include "world/menu/menu.h"
#include "world/regions.h"
#include "world/scene.h"
#include "world/town_centre/town_centre.h"

namespace world {
namespace {

// Describes seven rooms as tables and holds the scenes these tables start. A command picks a cell
// or line of the room, which gives a shared reply, moves the player or calls a scene; a scene
// returns a Next, where Stay() keeps him in the room and MoveTo() sends him on. The scenes share
// gSession, above all the player's flags, his mission stage and the command buffer. The rooms
// refer to each other in circles, as Mainstreet and Mainstreet Sued do, so they are declared here
// first; a table can point at a later room but can't read its fields yet.
extern const Room kMainstreet, kMainstreetSued, kBusstationMain, kDunkleGasse, kAlterMann, kTelefonzelle, kTeleporter;

// ---- Mainstreet West ----

Next EnterMainstreet(Visit&) {
  // Entering Mainstreet puts these three values of the run back to the same start state, so no
  // other place can count on what it stored in them once the player has come through here.
  gSession.Run.ButtonPressed = false;
  gSession.Run.SignDusty = true;
  gSession.Run.StationOpen = false;
  return Stay();
}

// Scenes in the command tables are called with a Visit&, while world::KillMe() takes no argument;
// this wrapper fits one to the other.
Next KillMeHere(Visit&) { return world::KillMe(); }

// LOOK TELEPORTER: the teleporter picture, long enough to be seen.
Next LookTeleporter(Visit&) {
  CallRoutine(Routine::TeleporterPicture);
  PressEnter();
  return Stay();
}

// Without a Verbs list the six cells of an object stand for GO, USE, TALK, LOOK, TAKE and PUSH:
// LOOK 7 is the fourth cell and runs LookTeleporter. GO 7 and USE 7 both lead to the teleporter.
// Usual() is given just the GO cell and the name for the replies, so an object with any other
// special cell is written out in full. Rooms of this file are passed as objects, rooms elsewhere
// by name. The ZK object goes by its letters and has the number 0; its GO cell is built by hand to
// carry the extra line in Also.
constexpr Room kMainstreet{
    .Location = "Mainstreet",
    .OnEntry = EnterMainstreet,
    .Picture = ShowPictureStreet,
    .Description =
        {
            "[MAINSTREET WEST] Du stehst auf der Mainstreet West... In der Ferne siehst",
            "du den den suedlichen Teil der Mainstreet (1), einen Laden (2), den Friedhof",
            "(3) die ZuNDa KLaX Zentrale (ZK), eine dunkle Gasse (4) & eine Busstation (5)",
            "im Friedhofdesign neben einem totem Baum kannst du ein Telefon (6)",
            "und einen verlassenen Teleporter (7) erkennen",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Lines = {
                {{"@SEND"}, Call(session::SendHelpFile)},
                {{"@KILLME"}, Scene(KillMeHere)},
                {{"@SPEECH"}, Run(Routine::FreeSpeech)},
                {{"@VERSION"}, Call(screen::ShowVersion)},
                {{"@STATUS"}, Call(screen::SystemInfoScreen)},
                {{"GO WASSERFALL"}, To("\xdb\xdb ZENSiERT \xdb\xdb")},
            }},
            {.Objects = {
                {1, {"SUED"},
                 {To(kMainstreetSued), UseReply(), TalkReply("der Suedliche Teil"), LookReply("die Suedliche Teil"),
                  TakeReply(), PushReply()}},
                Usual(2, "LADEN", To("Abenteuershop"), "der Laden"),
                Usual(3, "FRIEDHOF", To("Friedhof"), "der Friedhof"),
                Usual(4, "GASSE", To(kDunkleGasse), "die Gasse"),
                Usual(5, "BUS", To(kBusstationMain), "die Busstation"),
                Usual(6, "TELEFON", To(kTelefonzelle), "das Telefon"),
                {7, {"TELEPORTER"},
                 {To(kTeleporter), To(kTeleporter), TalkReply("der Teleporter"), Scene(LookTeleporter), TakeReply(),
                  PushReply()}},
                // GO ZK, and ZK alone.
                {0, "ZK",
                 {{.What = Cell::Move, .Name = Place("ZK Zentrale").Name, .Also = {"ZK"}}, UseReply(),
                  TalkReply("das ZK HQ"), LookReply("das ZK HQ"), TakeReply(), PushReply()}},
            }},
        },
};

// ---- Mainstreet Sued ----

constexpr Room kMainstreetSued{
    .Location = "Mainstreet Sued",
    .Picture = ShowPictureStreet,
    .Description =
        {
            "[MAINSTREET SUED] Du stehst auf der Mainstreet Sued... hinter dir ist die",
            "Mainstreet West (1)... Vor dir siehst du das den ZOX!ZUB Tempel (2), einen",
            "Park (3), die Eigenheimstr (4) , die Ravestrasse (5),und in der Ferne einen",
            "zusammenfallenden Bahnhof (6) etwas weiter vorn kannst du noch ne Bank (7)",
            "erkennen..",
        },
    .Map = ShowMapSectorB,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, KARTE, MENU}),
            {.Objects = {
                Usual(1, "WEST", To(kMainstreet), "Die Mainstreet"),
                Usual(2, "TEMPEL", To("Tempel"), "Der Tempel"),
                Usual(3, "PARK", To("Park"), "Der Park"),
                Usual(4, "EIGENHEIMSTRASSE", NotAvailable(), "die Eigenheimstrasse"),
                Usual(5, "RAVESTRASSE", To("Ravestrasse"), "die Ravestrasse"),
                Usual(6, "BAHNHOF", To("Vor dem Bahnhof"), "Der Bahnhof"),
                Usual(7, "BANK", To("In der Bank"), "Die Bank"),
            }},
        },
};

// ---- Busstation Main ----

Next FareDodger(Visit&) {
  // Reached by DOLLAR or 1. Offering money doesn't lead to the ride: the scene is text only and
  // ends back in Mainstreet.
  ShowHeader();
  DoorWriteLn("Der Fahrer kuckt dich kurz an, aber laesst dich in den Bus rein.");
  DoorWriteLn("Kaum bist du halb drin, knallt er die Tuer zu und du haengst eingeklemmt");
  DoorWriteLn("zwischen Tuer und Rahmen. Mit Vollgas braust er los und zieht dich an");
  DoorWriteLn("saemtlichen Strassenlaternen der Mainstreet vorbei... *DONG* *DONG* *DONG*");
  DoorWriteLn("An der naechsten Ecke bremst er scharf, zueckt seinen Fahrscheinentwerter");
  DoorWriteLn("und meint grinsend: \"Schwarzfahrer werden hier entwertet!\" ... und probiert");
  DoorWriteLn("ihn an deiner Nase aus. Du wirst aus dem Bus geschleudert...........");
  DoorNewLine();
  PressEnter();
  return MoveTo(kMainstreet);
}

// Reached by ANSCHREIBEN or 2, the one choice at this stop that starts the ride. Enter is awaited
// before BusRide, so that the text can be read before the routine takes over the screen. The
// station at the other end has no Room in this file, so the target is found through its routine.
Next Boarding(Visit&) {
  ShowHeader();
  DoorWriteLn("Du steigst in den Bus ein. In dem Bus sind ausser dir noch ein paar");
  DoorWriteLn("Fahrgaeste, die alle genauso gruen im Gesicht sind wie der Fahrer. Der");
  DoorWriteLn("schreibt \"Zeche offen\" auf einen Bierdeckel. Du setzt dich ganz brav");
  DoorWriteLn("neben die anderen Fahrgaeste, und wartetest das die Fahrt zuende ist...");
  DoorNewLine();
  PressEnter();
  CallRoutine(Routine::BusRide);
  return MoveTo(RoutineRoom(Routine::BusstationKuhd));
}

Next OnTheShelter(Visit&) {
  ShowHeader();
  DoorWriteLn("[AUF DEM WARTEHAEUSCHEN] Du entdeckst mehrere Springleranlage, die auf");
  DoorWriteLn("dem Haeuschen installiert sind... Wahrscheinlich sollen die Fahrgaeste");
  DoorWriteLn("durch den kuenstlichen Regen zum Einsteigen gezwungen werden. Du wartest");
  DoorWriteLn("bis der Zombiefahrer wieder verschwunden ist und gehst dann zur Mainstreet.");
  DoorNewLine();
  PressEnter();
  return MoveTo(kMainstreet);
}

Next RunAway(Visit&) {
  ShowHeader();
  DoorWriteLn("Du kratzt die Kurve... [KRAAAATZZZ KRATZZZ]");
  DoorWriteLn("Als es dir zu langweilig wird haust du ab...");
  DoorNewLine();
  PressEnter();
  return MoveTo(kMainstreet);
}

// The choices are spelt out as lines because they don't share one set of verbs: CLIMB 3 and GO 3
// both climb the shelter, 1 and 2 are taken as a bare number or word, and leaving works with
// ABHAUEN, 4 or GO 4. Three of the four scenes end in Mainstreet, only Boarding goes elsewhere.
constexpr Room kBusstationMain{
    .Location = "Busstation Main",
    .Description =
        {
            "[BUSSTATiON] Als du an der Bushaltestelle ankommst, faengt es an zu",
            "regnen. Sofort kommt ein Bus vorbei. Der Fahrer, der etwas von einem",
            "Zombi hat, oeffnet die Tuer. Er will Zoltainische Dollar (1) oder du kannst",
            "Anschreiben (2) lassen. Du kannst aber auch auf das Wartehaeuschen (3) ",
            "klettern. Optionell kannst du auch Abhauen (4)...",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, KARTE, LIST, STATUS, MENU}),
            {.Lines = {
                {{"DOLLAR", "1"}, Scene(FareDodger)},
                {{"ANSCHREIBEN", "2"}, Scene(Boarding)},
                {{"CLIMB WARTEHAEUSCHEN", "CLIMB 3", "GO WARTEHAEUSCHEN", "GO 3"}, Scene(OnTheShelter)},
                {{"TAKE WARTEHAEUSCHEN", "TAKE 3"}, TakeReply()},
                {{"LOOK WARTEHAEUSCHEN", "LOOK 3"}, LookReply("Das Wartehaeuschen")},
                {{"TALK WARTEHAEUSCHEN", "TALK 3"}, TalkReply("Das Wartehaeuschen")},
                {{"PUSH WARTEHAEUSCHEN", "PUSH 3"}, PushReply()},
                {{"USE WARTEHAEUSCHEN", "USE 3"}, UseReply()},
                {{"ABHAUEN", "4", "GO 4"}, Scene(RunAway)},
            }},
        },
};

// ---- the dark alley and the old man ----

// The man's picture, then his answer.
void ManSays(std::initializer_list<std::string_view> lines) {
  // Does not wait for Enter. The callers do that themselves after the last line of an answer,
  // otherwise the next picture or question would follow before the text is read.
  CallRoutine(Routine::AlleyManPicture);
  DoorNewLine();
  DoorWriteLines(lines);
}

// The dark-alley dialogue. Every answer but the silent one ends in the
// alley; the silent one leaves the player where he started.
Next AlleyDialogue(Visit&) {
  // The move is only prepared here and takes effect when a branch returns it. The one branch that
  // returns Stay() leaves it unused.
  const Next toAlley = MoveTo(kDunkleGasse);
  ShowHeader();
  door::DoorClrScr();
  DoorWriteLn("Du gehst auf den Mann zu, um mit ihm zu reden.");
  PressEnter();
  // First fork: 1, 2 and 4 end in the alley, 3 leaves the switch through default and goes on
  // below. The whole way to the contact is 3, then 1, then 1, then 2, and the last step also
  // depends on the player's flag or mission stage.
  switch (PlayerChoice({"1. Hey wie gehts Alter?", "2. Aehmm, woher kommen diese Gebisse?", "3. Hey was laeuft?",
                        "4. Ich weiss nicht genau, was ich sagen soll..."},
                       1, 4)) {
    case 1:
      ManSays({"Verschwinde!"});
      PressEnter();
      return toAlley;
    case 2:
      ManSays({"Bist du ein Bulle?"});
      PressEnter();
      // The result is dropped and the range is 0 to 255, so the number typed makes no difference:
      // the same reply follows.
      PlayerChoice({"1. Ich aehh..."}, 0, 255);
      ManSays({"Is mir sowieso egal, ich habe ne` Lizenz...."});
      PressEnter();
      return toAlley;
    case 4:
      // Written out instead of using ManSays(), because DoorWrite leaves the line open and the
      // wait for Enter follows right behind the words.
      CallRoutine(Routine::AlleyManPicture);
      DoorNewLine();
      DoorWrite("Hau schon ab!");
      PressEnter();
      return toAlley;
    default:
      break;
  }
  ManSays({"Weiss nich... Mit wem rede ich?"});
  PressEnter();
  if (PlayerChoice({"1. Mit jemanden der Intresse hat...", "2. Na mit mir!"}, 1, 2) == 2) {
    ManSays({"Vergiss es!"});
    PressEnter();
    return toAlley;
  }
  ManSays({"Verstehe, ok. Woran bist du denn so interessiert?"});
  PressEnter();
  // Here 1 is the way on: it has no case of its own and passes through default, while 2 and 3 end
  // in the alley.
  switch (PlayerChoice({"1. Ich brauche Infos!", "2. Ich suche Gebisse....",
                        "3. Ich werd erst mal meine Kontakte checken, ob du sauber bist..."},
                       1, 3)) {
    case 2:
      ManSays({"Haeh? Achso... Mann, verschwinde!"});
      PressEnter();
      return toAlley;
    case 3:
      ManSays({"Das werd ich auch, wir sehn uns..."});
      PressEnter();
      return toAlley;
    default:
      break;
  }
  ManSays({"Was fuer Infos?"});
  PressEnter();
  // A reference, not a copy, since the mission stage raised further down must land in the
  // session's player.
  auto& p = gSession.Player;
  // A recruited player sees two options, the second spread over two strings of the list; everyone
  // else sees only the first. Both calls still accept 1 to 2, so a 2 that was not on the screen is
  // let through here and decided by the check that follows.
  const uint8_t last =
      p.Mission == Step::Recruited
          ? PlayerChoice({"1. Lieferungen, du verstehst...",
                          "2. Hab was von Leuten, die heisse Ware verschieben gehoert, irgendwo", "in Niberun..."},
                         1, 2)
          : PlayerChoice({"1. Lieferungen, du verstehst..."}, 1, 2);
  if (last == 1) {
    ManSays({"Hmm, nein! Komm spaeter wieder........"});
    PressEnter();
    return toAlley;
  }
  // Either condition is enough: a player whose flag is 1 gets the contact at any mission stage,
  // one at Recruited gets it without the flag. With neither, Stay() leaves him where he began the
  // talk, which is the alley or the old man's own room, since both start this scene.
  if (p.Flags[Flag::SmugglingAccepted] != 1 && p.Mission != Step::Recruited) return Stay();  // ends without a word
  ManSays({"Ahja du bist also der Neue von dem mir Maaril erzaehlt hat...",
           "Ok, deine Kontaktperson ist Ilar, meistens findest du ihn im Niberun-",
           "Gasthaus... Sag ihm folgende Worte: Geld stinkt nicht!"});
  DoorNewLine();
  DoorWriteLn("Mit diesen Worten wendet sich der Mann von dir ab.");
  // The harbour's flag stays set for good: a player further on keeps his stage.
  if (p.Mission < Step::KnowsContact) p.Mission = Step::KnowsContact;
  // The stage is raised before this wait, so it already counts while the text is still on the
  // screen.
  PressEnter();
  return toAlley;
}

// Shared by GO 4 and LOOK 4. GO does not move the player here, as the scene ends with Stay().
Next Wall(Visit&) {
  ShowHeader();
  ShowPictureWall();
  PressEnter();
  return Stay();
}

Next WallReplies(Visit&) {
  static constexpr std::string_view kReplies[4] = {
      "Das kannst du nicht tun! Die Wand ist ein Stueck Kultur.",
      "Was willst du schon machen ohne Spraydose?!?!",
      "Willst du die entwa mit nem Bulldozer umfahrn oder was?!",
      "Du und malen? Bei deinem Talent bleibt die Wand lieber so wie sie ist!",
  };
  ShowHeader();
  // The 4 is the length of kReplies and keeps the index within 0 to 3; another reply needs both
  // numbers changed.
  DoorWriteLn(kReplies[platform::Random(4)]);
  PressEnter();
  return Stay();
}

// The man can be met in two ways: GO 1 leads to his room kAlterMann, TALK 1 starts the dialogue
// right here. On the wall, GO and LOOK show the picture and USE picks one of the refusals. The
// Lowmemsquare has no Room in this file, so GO 3 and USE 3 run its routine instead of a move. LOOK
// AROUND is a line of its own because it belongs to no object.
constexpr Room kDunkleGasse{
    .Location = "Dunkle Gasse",
    .Picture = ShowPictureAlley,
    .Description =
        {
            "[DUNKLE GASSE] Du bist nicht allein in dieser Gasse... ein Mann (1) sitzt in",
            "einer Ecke....hinter dir ist die sehr gut beleuchtete Mainstreet (2).",
            "Und vor dir liegt der Lowmemsquare (3).....Im fahlem Mondlicht, entdeckst du",
            "eine buntbesprayte Wand (4)",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({LIST, MENU, STATUS, EXIT, HILFE, KARTE}),
            {.Lines = {
                {{"LOOK AROUND"},
                 {Text, {"[AROUND] In der Dunklen Gasse",
                         "Warum die Gasse dunkel ist liegt auf der Hand. Jemand hat alle Strassenlat-",
                         "ernen eingeworfen. Aber auch so sind die Lichtverhaeltnisse nicht besonders",
                         "gut. Die zwei riesigen Haeuser links und rechts scheinen leerzustehen.",
                         "Im Fahlem Mondlicht, kannst du eine Buntbesprayte Wand entdecken."}}},
            }},
            {.Objects = {
                {1, {"MANN"},
                 {To(kAlterMann), UseReply(), Scene(AlleyDialogue), LookReply("Der Mann"), TakeReply(), PushReply()}},
                // TAKE gives the USE reply here.
                {2, {"MAINSTREET"},
                 {To(kMainstreet), UseReply(), TalkReply("Die Mainstreet"), LookReply("Die Mainstreet"), UseReply(),
                  PushReply()}},
                {3, {"LOWMEMSQUARE"},
                 {Run(Routine::Lowmemsquare), Run(Routine::Lowmemsquare), TalkReply("Der Lowmemsquare"),
                  LookReply("Der Lowmemsquare"), TakeReply(), PushReply()}},
                {4, {"WAND"},
                 {Scene(Wall), Scene(WallReplies), TalkReply("Die Wand"), Scene(Wall), TakeReply(), PushReply()}},
            }},
        },
};

// GO 1 and TALK 1 both start the dialogue, as the player is already standing beside the man. Most
// of its endings put him in kDunkleGasse, the same room GO 2 leads to; after the silent one he is
// still here.
constexpr Room kAlterMann{
    .Location = "Alter Mann",
    .Description =
        {
            "[BEIM ALTEN MANN] Beim genaueren Hinsehen erkennst du, das der alte Mann (1)",
            "Gebisse verkauft ... die wohl frisch vom Friedhof sind... hinter dir liegt",
            "die dunkle Gasse (2)",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({LIST, STATUS, MENU, EXIT, HILFE, KARTE}),
            {.Objects = {
                {1, {"MANN"},
                 {Scene(AlleyDialogue), UseReply(), Scene(AlleyDialogue), LookReply("Der Mann"), TakeReply(),
                  PushReply()}},
                Usual(2, "GASSE", To(kDunkleGasse), "die Gasse"),
            }},
        },
};

// ---- the phone box ----

// The receiver off the hook: numbers until "#".
Next Telephone(Visit&) {
  // One call can follow another, because the loop goes round until "#" is entered. Messages are
  // looked for in each round, as the player doesn't get back to the room's own prompt while he is
  // dialling. Hanging up leaves him in the phone box.
  for (;;) {
    ShowHeader();
    DoorWriteLn("Du nimmst den Hoerer ab und bemerkst, dass irgendjemand den Apparat geknackt");
    DoorWriteLn("hat. Hmm... das kann dir nur recht sein...");
    DoorNewLine();
    nodes::CheckNewMessages(gSession.Player.Location);
    DoorWrite("Welche Nummer willst du waehlen ? (# um aufzuhoern) ");
    ReadCommand();
    // A reference into the command buffer, which the call routine reads too. Nothing may write to
    // the buffer between ReadCommand() and that call, and the name should not be used after it,
    // when the text may have changed.
    const std::string& number = gSession.CommandBuffer;
    if (number == "#") return Stay();
    // "#" is tested first, so hanging up works whatever number the configuration holds. The
    // configured number is answered on the spot and does not reach the call routine.
    if (number == door::gDoor.Config.PremiumNumber)
      ShowNotAvailable();
    else
      CallRoutine(Routine::TelephoneCall);
  }
}

// Apart from the globals there is no object table: each line is spelt out, the numbers included,
// so a further verb for one of the things here needs a line of its own. LOOK and READ on the phone
// book are kept apart because their texts differ.
constexpr Room kTelefonzelle{
    .Location = "Telefonzelle",
    .Description =
        {
            "[TELEFONZELLE] Du betrittst die Telefonzelle. An den Innenwaenden siehst du",
            "Grafiti. Der Apparat (1) sieht ziemlich alt aus. Ansonsten befindet sich in der",
            "Telefonzelle nur noch ein vergammeltes Telefonbuch. Hinter dir ist die Main-",
            "street West (2).....",
        },
    .Map = ShowMapSectorA,
    .Commands =
        {
            Globals({HILFE, TALKTO, SAY, EXIT, LIST, STATUS, MENU, KARTE}),
            {.Lines = {
                {{"USE APPERAT", "GO 1", "GO APPERAT", "USE 1"}, Scene(Telephone)},
                {{"GO MAINSTREET", "GO 2"}, To(kMainstreet)},
                {{"LOOK GRAFITI"}, {Text, {"Schmierereien ohne Bedeutung."}}},
                {{"LOOK APPARAT", "LOOK 1"}, {Text, {"Ziemlich alt, aber trotzdem noch funktionfaehig."}}},
                {{"LOOK TELEFONBUCH"},
                 {Text, {"Ein vergammeltes Telefon, wie es im Buche steht... haha ",
                         "Verstanden? Ein Buch, wie es im Buche steht... "}}},
                {{"READ TELEFONBUCH"}, {Text, {"Dadrin kannst du nicht lesen! Die Seiten sind total vergilbt."}}},
                {{"LOOK AROUND"},
                 {Text, {"Dein Blick schweift einmal durch die Telefonzelle, allerdings",
                         "entdeckst du nichts neues."}}},
            }},
        },
};

// ---- the public teleporter ----

Next TeleporterEntry(Visit&) {
  // Any value but 0 counts as a permit; BonusCommand() at the town gate sets it to 1. Without one
  // the player is told why, and the hook answers with GiveBack() in place of Stay().
  if (gSession.Player.Flags[Flag::TeleporterPermit] != 0) return Stay();
  ShowHeader();
  DoorWriteLn("[OEFFENTLICHER TELEPORTER] Du darfst die oeffentlichen Teleporter noch");
  DoorWriteLn("nicht benutzen...du musst erst einen Antrag in der MUD-Leitung stellen.");
  PressEnter();
  return GiveBack();
}

// The arrival text finishes a sentence left open by DoorWrite, so it has to begin in mid-sentence
// and bring its own full stop. The opening takes 38 characters and the longest ending, "auf dem
// Hafengelaende bist.", another 27; that makes 65, which still fits a line of 80.
Next Beam(std::string_view arrival, Place target) {
  ShowHeader();
  DoorWriteLn("Du bekommst ein kribbliges Gefuehl im Magen und dir wird kurz schlecht. Als");
  DoorWrite("es dir besser geht bemerkst du das du ");
  DoorWriteLn(arrival);
  PressEnter();
  return MoveTo(target);
}

// The menu is drawn again after each input until a case returns. 1 to 5 travel through Beam(), 6
// goes back to Mainstreet without its text. 7 is accepted though the list doesn't show it.
Next TeleporterMenu(Visit&) {
  for (;;) {
    ShowHeader();
    DoorWriteLn("[OEFFENTLICHER TELEPORTER] Sooooooooooo.........wo wollen wir den hin?");
    DoorNewLine();
    // A string_view can't be joined to a literal with +, so each entry is first made into a
    // std::string for the indent.
    for (std::string_view d : {"1: Hafen", "2: Park", "3: Bahnhof", "4: ZuNDa KLaX HQ", "5: Galbar", "6: Exit"})
      DoorWriteLn("           " + std::string(d));
    // The panel is an extra for ANSI callers, drawn after the list; the others choose from the
    // text alone.
    if (AnsiCaller()) CallRoutine(Routine::TeleporterPanel);
    // The cases compare with numbers, not characters: the key 1 has to arrive as 1 and not as '1'.
    switch (door::DoorReadByte()) {
      case 1: return Beam("auf dem Hafengelaende bist.", "Hafen");
      case 2: return Beam("in nem Park bist.", "Park");
      case 3: return Beam("vor dem Bahnhof bist.", "Vor dem Bahnhof");
      case 4: return Beam("im ZuNDa KLaX HQ bist.", "ZK Zentrale");
      case 5: return Beam("in Galbar bist.", "Lichtung");
      case 6: return MoveTo(kMainstreet);
      // This break leaves the switch, not the loop, so the menu comes up again when the routine is
      // done, just as it does after an unlisted number such as 9.
      case 7: CallRoutine(Routine::TeleporterSecretSeven); break;
      default: break;
    }
  }
}

// This room has no description, map or command list: OnEntry checks the permit, and Run holds the
// whole visit with a menu of its own.
constexpr Room kTeleporter{
    .Location = "Im Teleporter",
    .OnEntry = TeleporterEntry,
    .Run = TeleporterMenu,
};

// A room belongs in this list even if its neighbours here reach it as an object, because other
// files know it only by its Location: the adventure shop's door uses To("Mainstreet").
constexpr const Room* kRooms[] = {&kMainstreet, &kMainstreetSued, &kBusstationMain, &kDunkleGasse,
                                  &kAlterMann,  &kTelefonzelle,   &kTeleporter};

}  // namespace
}  // namespace world

// A view of the static array with its length of seven; nothing is copied, and it stays valid for
// the whole run.
std::span<const engine::Room* const> world::TownCentreRooms() { return world::kRooms; }
