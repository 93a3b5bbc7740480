// Whole walks through the game: the screens a walk must pass.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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

}  // namespace testing_zox
