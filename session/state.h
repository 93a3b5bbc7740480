// The session state: who plays and what he carries, for the one session
// this process serves. Reset at the start of every session.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "players/player_record.h"

namespace session {

// Indices of SessionState::SessionFlags, the switches of one call.
namespace Switch {
enum : uint8_t {
  ClearingSeen = 3,  // Galbar's clearing has been entered: its short arrival text
  MirrorAsked = 4,   // the mirror in Niberun's great tower has answered
};
}  // namespace Switch

// Run flags: in memory for the whole run, never stored.
struct RunFlags {
  bool ButtonPressed = false;  // the red button in QOZ's office
  bool SignDusty = false;      // the sign in the canal
  bool StationOpen = false;    // the boards of the railway station are broken
};

struct SessionState {
  std::string PlayerName;     // the caller's name as the game knows him
  std::string TypedPassword;  // what he typed at the password prompt
  uint8_t WrongPasswords = 0; // typed in this call for a character that exists
  std::string CommandBuffer;  // the room's last command line
  int32_t RecordIndex = 0;    // his record in USERS.MUD
  players::PlayerRecord Player;         // the in-memory record of the player
  std::array<bool, 21> SessionFlags{};  // [1..20], by Switch: story switches of the rooms
  uint8_t DonationState = 0;            // the church's donation: 0 none, 1 small, 2 large
  RunFlags Run;                         // cleared when the game is entered
};

extern SessionState gSession;

// Writes the player's record at his index.
inline void SavePlayer() { players::SavePlayer(gSession.Player, static_cast<uint32_t>(gSession.RecordIndex)); }

}  // namespace session
