// The dispatcher and the location table.
#include "engine/dispatch.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "door/door.h"
#include "engine/world.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "platform/datafile.h"
#include "platform/dospath.h"
#include "players/player_record.h"
#include "screen/screen.h"
#include "session/ends.h"
#include "session/state.h"

namespace engine {

using session::gSession;

namespace {

void MakeTempDir() {
  const std::string dir = platform::HomeDir() + "\\TEMP";
  if (platform::DirExists(dir)) return;
  // Another door may make the directory between the check and this call; EEXIST then counts as
  // success, any other error goes to IoHalt.
  if (mkdir(platform::HostPath(dir).c_str(), 0770) != 0 && errno != EEXIST) platform::IoHalt(errno, true, "TEMP");
}

}  // namespace

std::span<const LocationRow> LocationTable() { return kWorld.Locations; }

// The first matching row wins, so of two names that agree in their first 20 characters the earlier
// takes the cut form. A row's Routine goes before its Room.
const Room* DispatchRoom(std::string_view location) {
  for (const LocationRow& row : kWorld.Locations) {
    // A name longer than 20 characters is stored cut: it matches cut too.
    if (location != row.Name && location != row.Name.substr(0, 20)) continue;
    if (row.Routine) return kWorld.RoutineRoom(row.Routine);
    return FindRoom(row.Room.empty() ? row.Name : row.Room);
  }
  return nullptr;
}

void RoomDispatch() {
  switch (nodes::NodeLogin(gSession.PlayerName, gSession.Player.Location)) {
    case nodes::NodeLoginResult::Entered: break;
    // The case has no break and relies on FatalError not returning; otherwise it would run into
    // the message for a taken node.
    case nodes::NodeLoginResult::NoNodeFile: session::FatalError(3);
    case nodes::NodeLoginResult::NodeTaken:
      // The other door's player keeps his node and his record.
      door::DoorNewLine();
      door::DoorWriteLn("Node " + std::to_string(door::gDoor.Config.NodeNumber) + " ist schon belegt!");
      screen::PauseMs(2000);
      session::QuitWithoutSave();
  }
  MakeTempDir();
  gSession.Run = {};
  auto& p = gSession.Player;
  if (p.Flags[players::Flag::Killed] != 0) {
    p.Location = "Mainstreet";
    p.Flags[players::Flag::Killed] = 0;
    // Saved before the room starts, so the next login finds the new location and no Killed flag
    // even if the session breaks off. DispatchRoom below reads the new location too.
    session::SavePlayer();
  }
  const Room* room = DispatchRoom(p.Location);
  Play(room ? MoveTo(*room) : kWorld.Gate());
}

}  // namespace engine
