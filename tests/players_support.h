// Player files for tests: records written to and read from an
// installation's USERS.MUD.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "platform/args.h"
#include "platform/halt.h"
#include "players/player_record.h"
#include "session/state.h"

namespace testing_zox {

// prefix followed by the number (also keeps GCC 12 from a false
// -Wrestrict on "literal" + std::to_string).
inline std::string Numbered(std::string prefix, long n) {
  prefix += std::to_string(n);
  return prefix;
}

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

// Reads the session's player back from the file at his index: what was
// not saved is lost.
inline void ReloadPlayer() {
  session::gSession.Player = players::PlayerRecord{};
  if (!players::ReadPlayerAt(static_cast<uint32_t>(session::gSession.RecordIndex) & 0xFFFF, session::gSession.Player))
    throw std::runtime_error("no record at the session's index");
}

inline void WriteRaw(const Scenario& s, const std::string& name, const std::string& bytes) {
  std::ofstream(s.File(name), std::ios::binary | std::ios::trunc) << bytes;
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

// Runs fn(i) in n child processes that start together; returns their exit
// codes (-signal when one was killed). A Halt in a child is its exit code.
inline std::vector<int> ForkChildren(int n, const std::function<int(int)>& fn) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<pid_t> pids;
  for (int i = 0; i < n; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      char c;
      while (read(gate[0], &c, 1) > 0) {
      }
      int code = 0;
      try {
        code = fn(i);
      } catch (const platform::HaltRequest& h) {
        code = h.Code;
      } catch (...) {
        code = 250;
      }
      _exit(code);
    }
    pids.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);  // opens the gate
  std::vector<int> codes;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
  }
  return codes;
}

}  // namespace testing_zox
