// Whole walks through the game: the screens a walk must pass.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "harness/scenario.h"

namespace testing_zox {

// Each step is found in `out` after the one before it.
inline void ExpectRoute(const std::string& out, std::initializer_list<const char*> route) {
  size_t at = 0;
  for (const char* step : route) {
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
}

// Typed after the password of a caller who has no character yet: a new
// user (male, a dwarf) enters the game at Mainstreet West.
inline const std::string kNewPlayer = "JMZwerg\rREIN\r";
// From Mainstreet West by bus to Kuhdorf, into the village and along the
// greenish path to the flying saucer.
inline const std::string kToTheUfo = "GO 5\r2\r\r\rGO 3\rGO 5\r";

// What a reading caller waits for and then types.
struct Step {
  std::string Screen;  // visible text that must have been sent since the last keys
  std::string Keys;    // never empty: a caller who types nothing hangs up
};

// A caller who reads before he types: each step's keys go down the line
// only once its screen has been sent after the keys of the step before.
// When a screen does not come he types no more, and the line drops.
class ReadingCaller {
 public:
  ReadingCaller(Scenario& s, std::vector<Step> steps) : s_(s), steps_(std::move(steps)) {
    s_.Remote();
    s_.Line.WhenEmpty = [this] { Next(); };
  }
  ~ReadingCaller() { s_.Line.WhenEmpty = nullptr; }
  ReadingCaller(const ReadingCaller&) = delete;
  ReadingCaller& operator=(const ReadingCaller&) = delete;

  // Every step's screen came and its keys were typed.
  bool Done() const { return at_ == steps_.size(); }
  // The screen that did not come, the keys typed before it and what the
  // caller saw instead.
  std::string Stuck() const {
    if (Done()) return "";
    const std::string seen = VisibleText(std::string_view(s_.Line.Output).substr(from_));
    return "step " + std::to_string(at_) + " waits for \"" + steps_[at_].Screen + "\" after typing \"" +
           (at_ ? steps_[at_ - 1].Keys : std::string()) + "\"; the caller saw:\n" +
           seen.substr(seen.size() > 2000 ? seen.size() - 2000 : 0);
  }

 private:
  void Next() {
    if (Done()) return;
    const std::string seen = VisibleText(std::string_view(s_.Line.Output).substr(from_));
    if (seen.find(steps_[at_].Screen) == std::string::npos) return;
    from_ = s_.Line.Output.size();
    s_.Line.Feed(steps_[at_].Keys);
    ++at_;
  }

  Scenario& s_;
  std::vector<Step> steps_;
  size_t at_ = 0;
  size_t from_ = 0;  // the output sent before the last keys
};

}  // namespace testing_zox
