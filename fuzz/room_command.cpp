// The command normaliser and the room loop's matching, on the built rooms
// of the town centre: any lines typed at a room's prompt.
//
// Input: one byte choosing the room (low bits) and whether the caller
// takes ANSI (bit 7: the pictures are slow to send and rarely needed),
// then what the caller types (every line end is an Enter). The session
// ends when the keys are used up.
#include <cstdlib>
#include <string>

#include "door/config.h"
#include "door/door.h"
#include "engine/room.h"
#include "fuzz_support.h"
#include "nodes/node_record.h"
#include "players/player_record.h"
#include "session/state.h"
#include "world/regions.h"
#include "base/text.h"

namespace {

void CheckNormalised(const std::string& typed) {
  const std::string once = base::NormalizeCommand(typed);
  FUZZ_CHECK(once.size() <= 255, std::to_string(once.size()));
  FUZZ_CHECK(once.find_first_of("abcdefghijklmnopqrstuvwxyz\x8e\x99\x9a") == std::string::npos, once);
  FUZZ_CHECK(base::NormalizeCommand(once) == once, once);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // @SEND runs the command interpreter: let it be one that does nothing.
  setenv("COMSPEC", "/bin/true", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const auto rooms = world::TownCentreRooms();
  const uint8_t choice = fuzz::TakeByte(in);
  const engine::Room* room = rooms[(choice & 0x7F) % rooms.size()];
  const bool ansi = (choice & 0x80) != 0;
  for (const std::string& line : base::DosLines(in)) CheckNormalised(line);

  const int code = fuzz::RunWithKeys(in, [room, ansi] {
    door::gDoor.Caller.GraphicsMode = ansi ? 3 : 1;
    fuzz::LoginTestPlayer();
    players::OpenPlayerFile();
    if (players::PlayerCount() == 0) players::AppendPlayer(session::gSession.Player);
    players::SavePlayer();
    nodes::NodeLogin();
    engine::Play(engine::MoveTo(*room));
  });
  nodes::CloseNodeFile();
  // Every end of a room's session is a normal one: EXIT, the caller gone.
  FUZZ_CHECK(code == 0, std::to_string(code));
  const players::PlayerRecord& p = session::gSession.Player;
  FUZZ_CHECK(p.Location.size() <= 20, p.Location);
  FUZZ_CHECK(session::gSession.CommandBuffer.size() <= 255, session::gSession.CommandBuffer);
  for (size_t k = 1; k <= 9; ++k) FUZZ_CHECK(p.Items[k].size() <= 20, p.Items[k]);
  return 0;
}
