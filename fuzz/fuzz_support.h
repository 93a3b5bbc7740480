// What the fuzz targets share: one installation per fuzzing process, a
// way to run a piece of a session on it, and checks that stop the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "harness/scenario.h"

namespace fuzz {

// Stops the run (libFuzzer keeps the input) when an invariant fails.
[[noreturn]] void Fail(const char* what, const std::string& detail);
#define FUZZ_CHECK(cond, detail) \
  do {                           \
    if (!(cond)) ::fuzz::Fail(#cond, (detail)); \
  } while (0)

// The bytes of one input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Takes the first byte as a choice (0 when the input is empty).
inline uint8_t TakeByte(std::string_view& in) {
  if (in.empty()) return 0;
  const uint8_t b = static_cast<uint8_t>(in.front());
  in.remove_prefix(1);
  return b;
}

// The installation this process fuzzes on, made at the first call and
// removed when the process ends. Its line and keyboard are emptied for
// every input; the caller is the harness's default remote caller.
testing_zox::Scenario& Session();
// Runs `body` as Scenario::Call does, with `keys` as what the caller
// types (the carrier falls when they are used up); the exit code, -1
// when the body returns.
int RunWithKeys(std::string_view keys, const std::function<void()>& body);
// A plain character as registration makes it, logged in on the session.
void LoginTestPlayer();

}  // namespace fuzz
