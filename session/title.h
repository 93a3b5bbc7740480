// The title screen's picture and the banner of the start and of the
// farewell (code page 437).
#pragma once
#include <array>
#include <string_view>

namespace session {

// The banner of the start and of the farewell.
inline constexpr std::string_view kBanner1 = "ZOX!ZUB v2.6 - The Ultimate Multi-User Adventure";
inline constexpr std::string_view kBanner2 = "(c) 1996-1997 by ZuNDa & KLaX";

// The title picture: 21 lines of block graphics with colour codes.
extern const std::array<std::string_view, 21> kTitlePicture;

}  // namespace session
