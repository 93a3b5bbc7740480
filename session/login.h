// Login and registration.
#pragma once

namespace session {

// Asks for the password or registers a new character and hands over to
// the game; returns only when there is no game to enter.
void Login();

}  // namespace session
