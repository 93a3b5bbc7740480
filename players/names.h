// The names callers give themselves: one rule set for the front end's
// greeting and the name asked again at registration.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace players {

// Longest name a caller may give himself (first and last name with the
// blank): the door keeps 30 characters of each.
constexpr size_t kMaxCallerName = 30;

// What keeps a typed name from being played, in the order the caller is
// told.
enum class NameFault : uint8_t {
  None,
  Control,       // a control byte (an arrow key, Tab, Esc)
  NotAscii,      // a byte above 127 (an umlaut)
  TooLong,       // more than the allowed characters
  Empty,         // nothing but blanks
  FreeNodeMark,  // the name that marks a free node ("Ausgelogged.")
};

// The name a typed line gives, as the door takes a caller's name: upper
// case (a..z only), the first word, a blank and the rest without its
// blanks.
std::string CallerName(std::string_view typed);
// The first fault of a typed name; `max` characters are allowed.
NameFault CheckCallerName(std::string_view typed, size_t max = kMaxCallerName);
// What the caller is told about a fault ("" for None).
std::string NameFaultText(NameFault fault, size_t max = kMaxCallerName);

}  // namespace players
