// The global commands of the rooms.
#include "engine/globals.h"

#include <string>

#include "engine/help.h"
#include "engine/world.h"
#include "nodes/node_record.h"
#include "players/player_record.h"
#include "session/ends.h"
#include "session/state.h"

namespace engine {

using session::gSession;

Next RunGlobal(Global g, Visit& v) {
  std::string& buf = gSession.CommandBuffer;
  switch (g) {
    case HILFE: RoomHelp(); break;
    case TALKTO: nodes::TalkTo(buf); break;
    // The text starts behind the four characters of "SAY ": "SAY hallo" sends "hallo". A bare
    // "SAY" sends an empty string; without the size check substr(4) would throw on its three
    // characters.
    case SAY: nodes::SayToAll(buf.size() > 4 ? buf.substr(4) : std::string()); break;
    // No break: QuitGame must not return, or LIST would run next.
    case EXIT: session::QuitGame();
    case LIST: players::UserList(); break;
    case STATUS: players::StatusScreen(gSession.Player, gSession.RecordIndex); break;
    case KARTE:
      if (v.Where->Map) v.Where->Map();
      break;
    case MENU: return kWorld.Menu();
  }
  return Stay();
}

}  // namespace engine
