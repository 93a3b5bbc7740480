// Player files for tests: records written to and read from an
// installation's USERS.MUD.
#pragma once
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "platform/args.h"
#include "platform/halt.h"
#include "players/player_record.h"

namespace testing_zox {

inline players::PlayerRecord Character(const std::string& name, const std::string& password = "pw",
                                       const std::string& calling = "Zwerg", bool female = false) {
  return players::NewCharacter(name, password, calling, female);
}

// Runs `fn` as the program in the scenario's directory, without a door
// session; returns the exit code when it halts, -1 when it returns.
inline int InHome(const Scenario& s, const std::function<void()>& fn) {
  platform::SetArgs({(s.Dir / "zoxzub").string()});
  platform::ResetExitProcs();
  players::ClosePlayerFile();
  try {
    fn();
  } catch (const platform::HaltRequest& h) {
    return h.Code;
  }
  return -1;
}

inline void WriteUsers(const Scenario& s, const std::vector<players::PlayerRecord>& recs) {
  std::ofstream out(s.File("USERS.MUD"), std::ios::binary | std::ios::trunc);
  for (const auto& r : recs) {
    const players::RecordBytes b = players::EncodeRecord(r);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
}

inline std::vector<players::PlayerRecord> ReadUsers(const Scenario& s) {
  const std::string bytes = s.ReadFile("USERS.MUD");
  std::vector<players::PlayerRecord> recs;
  for (size_t at = 0; at + players::kRecordSize <= bytes.size(); at += players::kRecordSize)
    recs.push_back(players::DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
  return recs;
}

}  // namespace testing_zox
