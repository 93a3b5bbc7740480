// Playing the game in tests: a stored character logs in and types lines.
#pragma once
#include <string>
#include <vector>

#include "door/door.h"
#include "harness/scenario.h"
#include "players/player_record.h"
#include "players_support.h"
#include "session/session.h"

namespace testing_zox {

// JOHN SMITH with the password "pw", as registration makes him.
inline players::PlayerRecord John(const std::string& location = "Mainstreet") {
  players::PlayerRecord r = Character("JOHN SMITH", "pw");
  r.Location = location;
  return r;
}

// The caller JOHN SMITH (ANSI, or a plain terminal) whose stored records
// are `users`; he presses L at the title, types his password and then
// `keys`. Returns the scenario ready to Run.
inline void LogIn(Scenario& s, const std::vector<players::PlayerRecord>& users, const std::string& keys,
                  bool ansi = true) {
  WriteUsers(s, users);
  if (!ansi) {
    s.DefaultCaller = false;
    s.WriteFile("DROP/DOOR.SYS",
                "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nY\r\nY\r\nY\r\nFLiMMoR\r\n"
                "Berlin\r\n030 000000\r\n030 000000\r\nSECRET\r\n100\r\n1\r\n01/01/97\r\n"
                "7200\r\n120\r\nNG\r\n");
    s.ControlLine("BBSTYPE DOORSYS");
    s.Args({"/P" + (s.Dir / "DROP").string()});
  }
  s.Caller("JOHN", "SMITH");
  s.Keys("Lpw\r" + keys);
}

inline size_t Count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

}  // namespace testing_zox

#include "engine/room.h"

namespace testing_zox {

// Plays from the room `location` with `player` as the in-memory record
// (stored as record 0), the caller typing `keys`; without a dispatcher.
// Returns the exit code (the session ends when the keys run out).
inline int PlayFrom(Scenario& s, const std::string& location, const std::string& keys,
                    players::PlayerRecord player = John(), bool ansi = true) {
  WriteUsers(s, {player});
  s.Keys(keys);
  return s.Call([&] {
    if (!ansi) {
      door::gDoor.Caller.GraphicsMode = 1;
      door::gDoor.Caller.AnsiCaller = false;
    }
    players::OpenPlayerFile();
    session::gSession.PlayerName = "JOHN SMITH";
    session::gSession.Player = player;
    session::gSession.RecordIndex = 0;
    engine::Play(engine::MoveTo(location));
  });
}

}  // namespace testing_zox
