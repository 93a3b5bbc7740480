// The session state: who plays and what he carries, for the one session
// this process serves. Reset at the start of every session.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "players/player_record.h"

namespace session {

struct SessionState {
  std::string PlayerName;     // the caller's name as the game knows him
  std::string TypedPassword;  // what he typed at the password prompt
  uint8_t WrongPasswords = 0; // typed in this call for a character that exists
  std::string CommandBuffer;  // the room's last command line
  int32_t RecordIndex = 0;    // his record in USERS.MUD
  players::PlayerRecord Player;         // the in-memory record of the player
  std::array<bool, 21> SessionFlags{};  // [1..20]: story switches of the rooms
  uint8_t DonationState = 0;            // the church's donation: 0 none, 1 small, 2 large
};

extern SessionState gSession;

}  // namespace session
