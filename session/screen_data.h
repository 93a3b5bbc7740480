// The constant pictures and texts of the screen furniture (code page 437).
#pragma once
#include <array>
#include <span>
#include <string_view>

namespace session {

// The banner of the start and of the farewell.
inline constexpr std::string_view kBanner1 = "ZOX!ZUB v2.6 - The Ultimate Multi-User Adventure";
inline constexpr std::string_view kBanner2 = "(c) 1996-1997 by ZuNDa & KLaX";

// The title picture: 21 lines of block graphics with colour codes.
extern const std::array<std::string_view, 21> kTitlePicture;

struct StaticPrompt {
  std::string_view Plain;
  std::string_view Ansi;  // empty: the plain form, centred
};
extern const std::array<StaticPrompt, 14> kStaticPrompts;

// The five animations of the "press enter" prompt.
extern const std::array<std::span<const std::string_view>, 5> kAnimations;

}  // namespace session
