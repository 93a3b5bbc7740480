// The town gate: the pre-game menu a player meets when his stored place
// has no room (new characters, every restart), its preview of the game
// and its hidden bonus command.
#include "world/town_gate/town_gate.h"

#include <string>
#include <string_view>

#include "base/text.h"
#include "engine/help.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "session/ends.h"
#include "world/regions.h"
#include "world/scene.h"

namespace world {

namespace {

// Runs the menu in front of the game and the picture show reached from it. TownGate() draws the
// screen, reads a line and acts on it, round after round, until REIN or PREVIEW returns a move.
// PREVIEW goes by way of the room kPreview, whose Run hook is this wrapper: it drops the Visit and
// calls Preview(). Either way the player arrives in Mainstreet. BonusCommand() changes the
// session's player and saves him.
Next PreviewRoom(Visit&) { return Preview(); }

constexpr Room kPreview{.Location = "Preview", .Run = PreviewRoom};

void GateScreen() {
  screen::ShowHeader();
  DoorWriteLn(base::CenterText("Welcome on " + door::gDoor.Config.BbsName));
  DoorWriteLn(base::CenterText("Der Buergermeister ist " + door::gDoor.Config.SysopName));
  DoorNewLine();
  DoorWriteLn("Willen du eine \"Hilfe\" oder \"Rein\" ins Spiel willst, musst du die");
  DoorWriteLn("entsprechenden Woerter eingeben.");
  DoorWriteLn("EXIT fuern Exit eingeben! Mit \"Preview\" bekommst du nen Preview");
  DoorNewLine();
  DoorWriteLn("Mit \"FirstHelp\" hier in diesem Menue kannst du die, wenn du das erstemal");
  DoorWriteLn("hier bist, einen Hilfetext aufrufen. Mit \"Rules\" bekommst du die Regeln hier zu");
  DoorWriteLn("Gesicht :). Mit \"Hilfe\" bekommst du einen kurzen Hilfetext.");
  DoorNewLine();
}

// Only the preview is a room; the gate itself is the function TownGate() and has no entry here.
constexpr const Room* kRooms[] = {&kPreview};

}  // namespace

Next TownGate() {
  for (;;) {
    GateScreen();
    // Spaces are cut and letters raised before the tests, so " rein " counts as REIN.
    const std::string line = door::UpCase(base::TrimSpaces(door::DoorReadLn()));
    if (line == "REIN") return MoveTo("Mainstreet");
    // The tests are separate ifs: after a help text the remaining ones fail and the loop draws the
    // gate again, as it does for an unknown word.
    if (line == "HILFE") GateHelp();
    if (line == "FIRSTHELP") ShowHelpFile("In der Hilfe", platform::HomeDir() + "\\DOCS\\FIRSTHEL.TXT");
    if (line == "RULES") ShowHelpFile("Liest die Rules", platform::HomeDir() + "\\DOCS\\RULES.TXT");
    if (line == "PREVIEW") return MoveTo("Preview");
    if (line == "STATUS") screen::SystemInfoScreen();
    if (line == "EXIT") session::QuitGame();
    if (line == "MUH") {
      const nodes::NodeRecord& node = nodes::CurrentNode();
      DoorWriteLn(base::StripControls(node.NodeName));  // another player's text
      DoorWriteLn(base::StripControls(node.NodeMessage));
      screen::PressEnter();
    }
    if (line == "KWEPAL") BonusCommand();
  }
}

Next Preview() {
  if (AnsiCaller()) {
    for (DrawFn picture : {ShowPicturePreview1, ShowPicturePreview2, ShowPicturePreview3, ShowPicturePreview4}) {
      picture();
      screen::PressEnter();
    }
  } else {
    DoorWriteLn("Du kannst das nicht angucken, da du kein ANSI hast.... das is Schaaade, also");
    DoorWriteLn("leg dir ein besseres Terminal Programm zu. (Terminat/Telix bla)");
  }
  // Both branches end here, so PREVIEW leads on into the game and not back to the gate.
  return MoveTo("Mainstreet");
}

void BonusCommand() {
  door::DoorClrScr();
  // The index counts from 0, so record 0 is shown as user 1.
  door::DoorWrite("User no." + base::IntToStr(gSession.RecordIndex + 1));
  auto& p = gSession.Player;
  p.Money = 2147483647;
  p.Experience = 100000;
  p.HitPoints = 127;
  p.Strength = 127;
  static constexpr std::string_view kItems[7] = {"The Book",          "Schluessel",  "Schrumpfkopf",
                                                 "22 lila Kondome",   "Mega Phaser", "Goldene Kreditkarte",
                                                 "Anti-RKKR-Spray"};
  // The slots used start at 1: "The Book" goes to Items[1], the seventh item to Items[7]. Whatever
  // was in them is replaced, Items[0] is left alone.
  for (int i = 0; i < 7; ++i) p.Items[static_cast<size_t>(i + 1)] = std::string(kItems[i]);
  // Set before the save, so the stored place has a room at the next start. For now the player is
  // still in the gate's loop.
  p.Location = "Mainstreet";
  p.Flags[Flag::TeleporterPermit] = 1;
  p.Flags[Flag::OverheardTalk] = 1;
  SavePlayer();
}

}  // namespace world

std::span<const engine::Room* const> world::TownGateRooms() { return world::kRooms; }
