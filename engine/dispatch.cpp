// The dispatcher, the location table, the room registry and the town gate.
#include "engine/dispatch.h"

#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "door/door.h"
#include "engine/help.h"
#include "engine/pictures.h"
#include "modules/modules.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "platform/datafile.h"
#include "platform/dospath.h"
#include "players/player_record.h"
#include "session/ends.h"
#include "session/screen.h"
#include "session/state.h"

namespace engine {

using door::DoorNewLine;
using door::DoorWriteLn;
using session::gSession;

namespace {

// Finds the room that belongs to a stored or typed location name and starts play there.
// RoomDispatch prepares the node, the TEMP directory and the run flags, then hands Play one move:
// into the room from DispatchRoom, or whatever TownGate returns. DispatchRoom walks the location
// table and gets its room from a routine number or from the registry, a sorted list built on first
// use. TownGate repeats its menu until a typed line yields a move.
Next PreviewRoom(Visit&) { return Preview(); }

// The registry keeps the address of this object, so it has to have static storage.
const Room kPreview{.Location = "Preview", .Run = PreviewRoom};

// The region units, one list of rooms each (see docs/ROOMS.md).
constexpr Region kRegions[] = {
    {"town centre", TownCentreRooms},
    {"cemetery", CemeteryRooms},
    {"canal", CanalRooms},
    {"temple", TempleRooms},
    {"headquarters", HeadquartersRooms},
    {"management office", ManagementRooms},
    {"Galbar", GalbarRooms},
    {"bank", BankRooms},
    {"job office", JobOfficeRooms},
    {"harbour", HarbourRooms},
    {"inn", InnRooms},
    {"station", StationRooms},
    {"waterfall, park and island", WaterfallRooms},
    {"america", AmericaRooms},
    {"market streets", MarketRooms},
    {"cemetery church", ChurchRooms},
    {"festival ground", FestivalRooms},
};

// The rooms by location name, sorted, as views of the rooms' own names.
struct Registry {
  // The binary search in Find relies on the order, so entries go in only at the position Find
  // returned. The pointers are not owned: a registered room must outlive its entry.
  std::vector<std::pair<std::string_view, const Room*>> ByName;
  // Gives the first entry not less than the name, which may be the end or another room: with only
  // "Mainstreet" and "Preview" stored, "Park" yields "Preview". Callers therefore test for the end
  // first and then compare the name. Case counts.
  auto Find(std::string_view name) {
    return std::lower_bound(ByName.begin(), ByName.end(), name,
                            [](const auto& entry, std::string_view n) { return entry.first < n; });
  }
  // The first room of a name stays.
  void Add(const Room* r) {
    const auto at = Find(r->Location);
    if (at == ByName.end() || at->first != r->Location) ByName.insert(at, {r->Location, r});
  }
};

// Built once, on the first call. The order of the three steps decides about equal names, because
// Add keeps the earlier one: a region's room wins over a routine's room, and both win over the
// preview.
Registry& TheRegistry() {
  static Registry reg = [] {
    Registry r;
    for (const Region& region : kRegions)
      for (const Room* room : region.Rooms()) r.Add(room);
    for (int n = 1; n <= modules::kRoutineCount; ++n)
      if (modules::IsRoomRoutine(n)) r.Add(&modules::RoutineRoom(n));
    r.Add(&kPreview);
    r.ByName.shrink_to_fit();
    return r;
  }();
  return reg;
}

void MakeTempDir() {
  const std::string dir = platform::HomeDir() + "\\TEMP";
  if (platform::DirExists(dir)) return;
  // EEXIST is accepted because another process can create the directory between the check above
  // and this call.
  if (mkdir(platform::HostPath(dir).c_str(), 0770) != 0 && errno != EEXIST) platform::IoHalt(errno, true, "TEMP");
}

void GateScreen() {
  session::ShowHeader();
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

}  // namespace

std::span<const LocationRow> LocationTable() { return kLocations; }

std::span<const Region> Regions() { return kRegions; }

const Room* FindRoom(std::string_view location) {
  Registry& reg = TheRegistry();
  const auto it = reg.Find(location);
  return it == reg.ByName.end() || it->first != location ? nullptr : it->second;
}

// Unlike Registry::Add, a later room replaces an earlier one of the same name. The name view is
// replaced along with the pointer, so that it refers to the new room's own text.
void RegisterRoom(const Room& room) {
  Registry& reg = TheRegistry();
  const auto at = reg.Find(room.Location);
  if (at != reg.ByName.end() && at->first == room.Location)
    *at = {room.Location, &room};
  else
    reg.ByName.insert(at, {room.Location, &room});
}

// The first matching row decides. If its room is not in the registry the result is nullptr, and
// later rows are not tried.
const Room* DispatchRoom(std::string_view location) {
  for (const LocationRow& row : kLocations) {
    // A name longer than 20 characters is stored cut: it matches cut too.
    if (location != row.Name && location != row.Name.substr(0, 20)) continue;
    // A routine number other than 0 takes precedence over the row's Room. Without either, the
    // row's own name is looked up.
    if (row.Routine) return &modules::RoutineRoom(row.Routine);
    return FindRoom(row.Room.empty() ? row.Name : row.Room);
  }
  return nullptr;
}

void RoomDispatch() {
  nodes::NodeLogin();
  MakeTempDir();
  gRun = RunFlags{};
  auto& p = gSession.Player;
  // The flag is cleared and saved together with the new location, so a session that breaks off
  // later does not repeat the reset at the next login.
  if (p.Flags[4] != 0) {
    p.Location = "Mainstreet";
    p.Flags[4] = 0;
    players::SavePlayer();
  }
  const Room* room = DispatchRoom(p.Location);
  Play(room ? MoveTo(*room) : TownGate());
}

Next TownGate() {
  for (;;) {
    GateScreen();
    // Trimming and upper case let " Rein " match "REIN". A line that matches nothing just draws
    // the menu again.
    const std::string line = door::UpCase(base::TrimSpaces(door::DoorReadLn()));
    if (line == "REIN") return MoveTo("Mainstreet");
    if (line == "HILFE") GateHelp();
    if (line == "FIRSTHELP") ShowHelpFile("In der Hilfe", platform::HomeDir() + "\\DOCS\\FIRSTHEL.TXT");
    if (line == "RULES") ShowHelpFile("Liest die Rules", platform::HomeDir() + "\\DOCS\\RULES.TXT");
    if (line == "PREVIEW") return MoveTo("Preview");
    if (line == "STATUS") session::SystemInfoScreen();
    if (line == "EXIT") session::QuitGame();
    if (line == "MUH") {
      const nodes::NodeRecord& node = nodes::CurrentNode();
      DoorWriteLn(base::StripControls(node.NodeName));  // another player's text
      DoorWriteLn(base::StripControls(node.NodeMessage));
      session::PressEnter();
    }
    // This returns no move, so the player is still at the gate and has to enter REIN.
    if (line == "KWEPAL") BonusCommand();
  }
}

Next Preview() {
  if (AnsiCaller()) {
    for (DrawFn picture : {ShowPicturePreview1, ShowPicturePreview2, ShowPicturePreview3, ShowPicturePreview4}) {
      picture();
      session::PressEnter();
    }
  } else {
    DoorWriteLn("Du kannst das nicht angucken, da du kein ANSI hast.... das is Schaaade, also");
    DoorWriteLn("leg dir ein besseres Terminal Programm zu. (Terminat/Telix bla)");
  }
  return MoveTo("Mainstreet");
}

void BonusCommand() {
  door::DoorClrScr();
  door::DoorWrite("User no." + base::IntToStr(gSession.RecordIndex + 1));
  auto& p = gSession.Player;
  p.Money = 2147483647;
  p.Experience = 100000;
  // 127 is the most an int8_t holds. It lies above the limit of Heal, so Heal(10) finds 127 > 90
  // and lowers the value to 100.
  p.HitPoints = 127;
  p.Strength = 127;
  static constexpr std::string_view kItems[7] = {"The Book",          "Schluessel",  "Schrumpfkopf",
                                                 "22 lila Kondome",   "Mega Phaser", "Goldene Kreditkarte",
                                                 "Anti-RKKR-Spray"};
  // Item slots count from 1: the seven names overwrite slots 1 to 7, while 8 and 9 keep their
  // contents. Each name fits the 20 characters that the item functions compare.
  for (int i = 0; i < 7; ++i) p.Items[static_cast<size_t>(i + 1)] = std::string(kItems[i]);
  p.Location = "Mainstreet";
  p.Flags[2] = 1;
  p.Flags[5] = 1;
  players::SavePlayer();
}

}  // namespace engine
