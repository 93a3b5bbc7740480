// Text helpers of the whole game: plain functions on strings of code page
// 437 bytes. This header includes nothing of the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// s without the blanks (only ' ') at its ends.
std::string TrimSpaces(std::string_view s);
// s behind 40 - len/2 blanks (none when that is not positive), cut to 255.
std::string CenterText(std::string_view s);
// s with blanks behind it up to `width`; longer text stays whole.
std::string PadRight(std::string_view s, size_t width);
std::string IntToStr(int32_t n);

// John smith from JOHN SMITH: ASCII capitals after the first character
// become small letters.
std::string NameCase(std::string_view s);
// Command lines: a..z to capitals, the capital umlauts to two letters,
// cut to 255.
std::string NormalizeCommand(std::string_view s);
// Text typed by one player and shown to another, without control bytes
// (0..31 and 127).
std::string StripControls(std::string_view s);

}  // namespace base
