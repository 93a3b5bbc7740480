// The player file USERS.MUD and the in-memory player record.
#pragma once

namespace players {

// Opens or creates the player file for the session.
void OpenPlayerFile();
// Writes the in-memory player record back to its place in the file.
void SavePlayer();
// The purge run started under the caller name SYSTEM MAINTENANCE; ends
// the process itself.
[[noreturn]] void MaintenancePurge();

}  // namespace players
