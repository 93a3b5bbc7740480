// Help screens and the command overview.
#include "engine/help.h"

#include <initializer_list>

#include "door/door.h"
#include "engine/art.h"
#include "engine/art/help.ans.h"
#include "engine/world.h"
#include "nodes/node_record.h"
#include "screen/screen.h"
#include "session/state.h"

namespace engine {

using door::DoorNewLine;
using door::DoorWrite;
using door::DoorWriteLn;
using screen::PressEnter;
using screen::ShowHeader;

namespace {

// The blank behind each \xfe also ends the escape: a hex digit right after it, such as the E of
// EXIT, would be read as part of the number.
constexpr std::string_view kPlainHelp[] = {
    "\xfe STATUS - Ein Status... also das Geld & Kraft und so....",
    "\xfe LiST   - Die UserListe die das MUD nutzen.",
    "\xfe GO bla / GO 1..n : Geht zum ZOX!ZUB Ort namens `bla` (falls so einer existiert)",
    "         \\__ meist gibbet auch eine Abkuerzung...",
    "\xfe KARTE : Zeigt eine Landkarte",
    "\xfe HILFE     : Diese Hilfe",
    "\xfe EXIT      : Exit eben ...",
    "\xfe LOOK bla  : Du schaust einen Gegenstand oder eine Person namens `bla` an...",
    "\xfe TAKE bla  : Du nimmst einen Gegenstand namens `bla`...",
    "\xfe PUSH bla  : Du drueckst einen Gegenstand (oder eine Person) namens `bla`...",
    "\xfe USE bla   : Du benutzt einen Gegenstand (oder eine Person) namens `bla`... ",
    "\xfe USE bla WITH bla1 : Du benutzt einen Gegenstand (oder eine Person) namens",
    "              `bla` mit den Gegenstand (oder Person) `bla1`",
    "\xfe TALK bla  : Du versuchst mit `Bla` zu labern",
};

// HILFE in yellow block letters between two red ornaments, the currency,
// the commands in two columns and a remark in three shades.
void AnsiHelp() { door::DoorWriteText(Art(art::engine::kHelp)); }

// One command's explanation: the line that asks for it, its heading and
// its text (a constant, like the room tables).
struct Explanation {
  // Line is compared whole with the command buffer, so it must have the exact spelling and the
  // single blank before the question mark.
  std::string_view Line, Heading;
  // The list does not own its strings; it refers to an array that lives as long as the object it
  // was initialised with. For the constant table that is the whole program, but an Explanation
  // copied from a temporary would be left with a dangling Text.
  std::initializer_list<Literal> Text;
};

// The order of the rows does not matter while each Line is unique, because "LOOK ?" cannot match
// "LOOK AROUND ?". Of two equal lines only the first would ever be shown. A new row needs no other
// change here: RunCommandOverview walks the whole table.
constexpr Explanation kExplanations[] = {
    {"TALK ?",
     "Befehlserklaerung: TALK",
     {"TALK kannst du benutzen um dich mit den ZOX!ZUB-Charakteren zu unterhalten."}},
    {"TAKE ?",
     "Befehlserklaerung: TAKE",
     {"Du nimmst etwas, das gehoert dann dir... ob du's nehmen kannst is ne ", "andere Sache..."}},
    {"LOOK ?",
     "Befehlserklaerung: LOOK",
     {"Hmm... kannst du dir das nicht denken was das beinhaltet??? Oki .. naja..",
      "also ... das is unser LOOK Befehl... der hat einen eingebauten ANTi-GLOTZ-",
      "FiLTER. Der verhindert, das du nicht so doll auf den Bildschirm glotzt!"}},
    {"USE ?",
     "Befehlserklaerung: USE",
     {"Mit USE kannste halt was benutzen... aba nicht so schweinische Sachen",
      "machen! [Damit wir keine Probleme mit den Zensoren bekommen]"}},
    {"GO ?",
     "Befehlserklaerung: GO",
     {"Also mit dem Befehl, GO, kannste eben durch die Gegend rocken ... is doch", "easy oda?"}},
    {"LOOK AROUND ?",
     "Befehlserklaerung: LOOK AROUND",
     {"Also, das is eben.. naja... wenn du eben diesen Befehl nimmst, dann sagta", "dir was um dich herum is ..."}},
    {"PUSH ?",
     "Befehlserklaerung: PUSH",
     {"Also mit dem Befehl PUSH Bla (Bla is immer n Gegenstand oder so) kannste",
      "halt Dinge verschieben, verzerrn etc.... das was du eben machst wenn du",
      "was drueckst...Mit PUSH kann aussadem man Gegenstaende, Leute und alles",
      "moegliche andere durch die Gegend schieben."}},
    {"SIT ?", "Befehlserklaerung: SIT", {"Du setzt dich hin... ganz einfach ... oder ?"}},
    {"LIST ?",
     "Befehlserklaerung: LIST",
     {"Also, dieser Befehl is dafuer da das du ne Liste der User, die das Grad",
      "spielen, bekommst... das kann ne menge sein, deshalb haben wir nen",
      "[MORE J/N] eingebaut... keine angst das dir der Bildschirm wegflattert...:)"}},
    {"KARTE ?",
     "Befehlserklaerung: KARTE",
     {"Der Befehl KARTE zeigt dir eine Karte, der Region in der du dich befindest."}},
    {"STATUS ?",
     "Befehnserklaerung: STATUS",
     {"Also das is ja nu klar oda? NE ???? Bloedi :) Naja... egal.. also das ist",
      "halt dein Status... was du grad an Kraft und Saft hast..."}},
    {"EXIT ?",
     "Befehlserklaerung: EXIT",
     {"Naja... damit kommste ueberall raus.... in dem \"richtigen\" Spiel wird dann", "auch abgespeichert...."}},
};

}  // namespace

// Both forms start on a cleared screen and end in the same wait for Enter. The header, the colour
// changes and kPlainHelp belong to the plain form alone; the ANSI picture stands without them, so
// a change to the command list has to be made in both.
void RoomHelp() {
  door::DoorClrScr();
  if (!AnsiCaller()) {
    ShowHeader();
    DoorWriteLn("Die `HEILUNGSPUNKTE` kurz `HP` sind die Lebenenergie die dir noch bleibt.");
    DoorWriteLn("In Krankenhaeusern oder im Tempel kann man sich kurieren lassen gegen die");
    DoorWriteLn("entsprechende CREDITZ - GEBUEHR.");
    DoorNewLine();
    door::DoorSetColor(12, 0);
    DoorWriteLn("Die Kommandos in Uebersicht:");
    // Back to 7 before the list, or the commands would come out in the colour of their heading.
    door::DoorSetColor(7, 0);
    DoorNewLine();
    for (std::string_view line : kPlainHelp) DoorWriteLn(line);
  } else {
    AnsiHelp();
  }
  PressEnter();
}

// One text for all callers, with no ANSI form. Unlike RoomHelp it does not clear the screen itself
// but starts with ShowHeader.
void GateHelp() {
  ShowHeader();
  DoorWriteLn("WAAAASSSSSSSSSSS??????? Du bist nichmal drinne im Spiel und willst schon ne");
  DoorWriteLn("Hilfe ??????????????? Fang lieber erstmal an ! Und falls du nicht REINkommst,");
  DoorWriteLn("der Befehl dafuer ist \"REIN\" um REINzukommen");
  DoorNewLine();
  DoorWriteLn("Ansonsten:");
  DoorNewLine();
  DoorWriteLn(" TALK bla (oder die Zahl dahinter) du redest mit bla");
  DoorWriteLn(" GO bla   ( - \" -          - \" - ) du gehst zu bla");
  DoorWriteLn(" USE bla  ( - \" -          - \" - ) du benutzt bla");
  DoorWriteLn(" TAKE bla ( - \" -          - \" - ) du nimmst bla");
  DoorWriteLn(" LOOK bla ( - \" -          - \" - ) du guckst bla an");
  DoorWriteLn(" PUSH bla ( - \" -          - \" - ) du drueckst/ziehst bla");
  PressEnter();
}

// Turns the result of the loop into a move: true, which only EXIT gives, goes to the menu, and
// false stays in the room.
Next CommandOverview() { return RunCommandOverview() ? kWorld.Menu() : Stay(); }

// Shows the overview again after each explanation and after an empty line; any other input leaves
// the loop. "TALK ?" explains and comes back, "EXIT" returns true, and an unknown command such as
// "FOO" returns false without a message.
bool RunCommandOverview() {
  for (;;) {
    ShowHeader();
    DoorWriteLn("Die Kommandos:");
    DoorWriteLn(" TALK Bla   | TAKE Bla   | LOOK Bla   | USE Bla    | GO Bla    | LOOK AROUND");
    DoorWriteLn(" PUSH Bla   | SIT Bla    | LIST       | KARTE      | STATUS    | EXIT");
    DoorNewLine();
    DoorWriteLn(" nomore... fuer mehr Infos ueber einen Befehl gib nun \"<BEFEHL> ?\" ein oder");
    DoorWriteLn(" EXIT um ins vorherige Menue zu kommen");
    DoorNewLine();
    ReadCommand();
    // Runs after each line read, before the line is looked at, so an empty line is enough to check
    // for messages.
    nodes::CheckNewMessages(session::gSession.Player.Location);
    // A reference to the shared command buffer, not a copy: whatever reads a new command changes
    // it, so the comparisons have to come before the next ReadCommand.
    const std::string& line = session::gSession.CommandBuffer;
    bool shown = false;
    for (const Explanation& e : kExplanations) {
      if (line != e.Line) continue;
      ShowHeader();
      DoorWriteLn(e.Heading);
      for (std::string_view t : e.Text) DoorWriteLn(t);
      // Compares the text, not the address. The TAKE explanation is the one that gets no empty
      // line before the prompt.
      if (e.Line != "TAKE ?") DoorNewLine();
      PressEnter();
      shown = true;
      break;
    }
    // shown is tested first, so after an explanation the buffer is not looked at again and the
    // overview simply returns.
    if (shown || line.empty()) continue;
    return line == "EXIT";
  }
}

// The marker is stored before the file is shown and stays stored afterwards; the old location is
// not put back here. DoorShowTextFile returns without output when the path is no regular file or
// cannot be opened, so the location changes even if nothing appears.
void ShowHelpFile(std::string_view marker, const std::string& file) {
  StoreLocation(marker);
  door::DoorShowTextFile(file);
}

}  // namespace engine
