// Help screens and the command overview.
#include "engine/help.h"

#include <initializer_list>

#include "door/door.h"
#include "engine/pixels.h"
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

// One row of the command list: two columns of command, dash, text.
std::string Column(std::string_view command, std::string_view text, size_t width) {
  std::string s;
  size_t visible = 0;
  if (!command.empty()) {
    s += "\x1b[1;31m" + std::string(command) + " \x1b[0;32m- \x1b[1;34m" + std::string(text);
    visible = command.size() + 3 + text.size();
  } else if (!text.empty()) {
    s += "\x1b[1;34m" + std::string(text);
    visible = text.size();
  }
  if (visible < width) s.append(width - visible, ' ');
  return s;
}

void AnsiHelp() {
  // HILFE in yellow block letters between two red ornaments
  engine::DrawPixels({
      "......4.......ee......ee..eeeeee..ee..........eeeeeeeeee..eeeeeeeeee.......4",
      ".....4c4......ee......ee....ee....ee..........ee..........ee..............4c4",
      "....4ccc4.....eeeeeeeeee....ee....ee..........eeeeeeee....eeeeeeee.......4ccc4",
      "...4ccccc4....ee......ee....ee....ee..........ee..........ee............4ccccc4",
      "....4ccc4.....ee......ee..eeeeee..eeeeeeeeee..ee..........eeeeeeeeee.....4ccc4",
      ".....4c4.......66......66..666666..6666666666..66..........6666666666.....4c4",
  });
  DoorWriteLn("\x1b[0;34m" + std::string(79, '-'));
  DoorWriteLn("\x1b[0;34mAlso erstmal: Die Waehrung hier is der CREDIT (oder C) umsomehr du hast, um");
  DoorWriteLn("\x1b[0;34mso besser :) Im Auftragsbuero (Sec C/D) \x1b[1;34mkannst dir Geld verdienen...");
  DoorWriteLn("\x1b[0m");
  DoorWriteLn("\x1b[1;37mSoo... nu die Kommandos:\x1b[0m");
  DoorWriteLn("");
  struct Pair {
    std::string_view LeftCommand, LeftText, RightCommand, RightText;
  };
  static constexpr Pair kRows[] = {
      {"HILFE", "Diese Hilfe eben", "GO Bla", "Du versuchst nach Bla zu gehn"},
      {"KARTE", "Ne Aktuelle Landkarte", "TAKE Bla", "Du versuchst Bla zu nehmen"},
      {"LIST", "Ne Usaliste der Spieler", "PUSH Bla", "Du versuchst Bla zu druecken"},
      {"STATUS", "Dein Status", "TALK Bla", "Du versuchst mit Bla zu reden"},
      {"LOOK Bla", "Du versuchst bla anzugu-", "USE Bla (WITH Bla1)", "Du versuchst Bla"},
      {"", "           cken", "", "    (mit Bla1) zu benutzen"},
      {"EXIT", "Du gehst aus dem Spiel raus", "LOOK AROUND", "Du guckst dich um."},
      {"", "", "SIT/BUY/KILL", "Du verstehst schon . :)"},
  };
  for (const Pair& p : kRows)
    DoorWriteLn(Column(p.LeftCommand, p.LeftText, 38) + " " + Column(p.RightCommand, p.RightText, 0) + "\x1b[0m");
  DoorWriteLn(Column("SENDMSG", "Auf der Mainstreet kannst du damit Onlinemsgs zu anderen Nodes", 0));
  DoorWriteLn("\x1b[1;34m                   schicken (NUR wenn das Board RA ist)\x1b[0m");
  static constexpr std::string_view kRemark =
      "Die Befehle musst du nicht alle GROSS oder alle klein schreiben... is egal :)";
  static constexpr std::string_view kShades[3] = {"\x1b[1;37m", "\x1b[0;37m", "\x1b[1;30m"};
  std::string remark;
  for (size_t i = 0; i < kRemark.size(); ++i) remark += std::string(kShades[i % 3]) + kRemark[i];
  DoorWriteLn(remark + "\x1b[0m");
}

// One command's explanation: the line that asks for it, its heading and
// its text (a constant, like the room tables).
struct Explanation {
  std::string_view Line, Heading;
  std::initializer_list<Literal> Text;
};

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
    door::DoorSetColor(7, 0);
    DoorNewLine();
    for (std::string_view line : kPlainHelp) DoorWriteLn(line);
  } else {
    AnsiHelp();
  }
  PressEnter();
}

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

Next CommandOverview() { return RunCommandOverview() ? kWorld.Menu() : Stay(); }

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
    nodes::CheckNewMessages();
    const std::string& line = session::gSession.CommandBuffer;
    bool shown = false;
    for (const Explanation& e : kExplanations) {
      if (line != e.Line) continue;
      ShowHeader();
      DoorWriteLn(e.Heading);
      for (std::string_view t : e.Text) DoorWriteLn(t);
      if (e.Line != "TAKE ?") DoorNewLine();
      PressEnter();
      shown = true;
      break;
    }
    if (shown || line.empty()) continue;
    return line == "EXIT";
  }
}

void ShowHelpFile(std::string_view marker, const std::string& file) {
  StoreLocation(marker);
  door::DoorShowTextFile(file);
}

}  // namespace engine
