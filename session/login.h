// Login and registration: the game's own password on top of the caller's
// BBS name, and the password change of the player menu.
#pragma once

namespace session {

// Asks for the password or registers a new character; returns with the
// player known (gSession's Player and RecordIndex, his character claimed).
// Every other end of the login ends the session.
void Login();
// Reads the password (header and prompt first), then LoginCheck, again
// for as long as the caller answers N to the new-user question. Ends the
// call while the caller's address is locked out.
void PasswordEntry();
// Looks for the caller's record with the typed password and takes it as
// the player, or asks whether the caller is a new user. True with the
// player known; false when the caller wants to (or must) type the password
// again. A wrong password for a character that exists counts: the third of
// a call ends it, and each is kept for the caller's address
// (players/login_guard.h). A character that another door plays is not
// entered twice.
bool LoginCheck();
// Creates and appends a new character for PlayerName and takes it as the
// player. False when the name was registered on another node meanwhile
// (the caller is told).
bool Registration();
// The player menu's new password; saved with the next SavePlayer.
void ChangePassword();

}  // namespace session
