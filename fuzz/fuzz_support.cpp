#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "players/player_record.h"
#include "session/state.h"

namespace fuzz {

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s\n  %s\n", what, detail.c_str());
  std::abort();
}

testing_zox::Scenario& Session() {
  static std::unique_ptr<testing_zox::Scenario> s;
  if (!s) {
    s = std::make_unique<testing_zox::Scenario>();
    s->Remote();
    // One call per character sent instead of the UART's port accesses:
    // the line is the same, the fuzzing faster.
    s->ControlLine("FOSSIL");
    std::atexit([] { s.reset(); });
  }
  return *s;
}

int RunWithKeys(std::string_view keys, const std::function<void()>& body) {
  testing_zox::Scenario& s = Session();
  s.Line = platform::TestLine{};  // also forgets a CR the last input ended in
  s.Keyboard.Keys.clear();
  s.Line.Feed(keys);
  return s.Call(body);
}

void LoginTestPlayer() {
  session::gSession = session::SessionState{};
  session::gSession.PlayerName = "FLIMMOR";
  session::gSession.Player = players::NewCharacter("FLIMMOR", "GEHEIM", "Zwerg", false);
  session::gSession.RecordIndex = 0;
}

}  // namespace fuzz
