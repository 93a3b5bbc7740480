#include "platform/halt.h"
#include "players/player_record.h"

namespace players {

// The player file arrives with the login; until then a session has no
// record to open or save.
void OpenPlayerFile() {}
void SavePlayer() {}
void MaintenancePurge() { platform::Halt(0); }

}  // namespace players
