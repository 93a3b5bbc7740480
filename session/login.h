// Login and registration: the game's own password on top of the caller's
// BBS name, and the password change of the player menu.
#pragma once

namespace session {

// Asks for the password or registers a new character and hands over to
// the game; returns only when there is no game to enter.
void Login();
// Reads the password (header and prompt first), then LoginCheck, again
// for as long as the caller answers N to the new-user question.
void PasswordEntry();
// Looks for the caller's record with the typed password and enters the
// game with it, or asks whether the caller is a new user. False when the
// caller wants to type the password again.
bool LoginCheck();
// Creates, appends and enters a new character for PlayerName.
void Registration();
// The player menu's new password; saved with the next SavePlayer.
void ChangePassword();

}  // namespace session
