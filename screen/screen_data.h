// The constant texts and animations of the screen furniture (code page 437).
#pragma once
#include <array>
#include <span>
#include <string_view>

namespace screen {

struct StaticPrompt {
  std::string_view Plain;
  std::string_view Ansi;  // empty: the plain form, centred
};
extern const std::array<StaticPrompt, 14> kStaticPrompts;

// The five animations of the "press enter" prompt.
extern const std::array<std::span<const std::string_view>, 5> kAnimations;

}  // namespace screen
