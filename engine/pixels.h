// Pictures drawn as pixels: every text row holds two pixel rows, drawn with
// the half-block characters of code page 437 in ANSI colours.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `rows` are pixel rows of colour digits '0'..'9', 'a'..'f' (the PC's 16
// colours); '.' and ' ' are black. Returns one ANSI line per two pixel
// rows, each moved right by `indent` columns and ending in a reset.
std::vector<std::string> PixelLines(std::initializer_list<std::string_view> rows, int indent = 0);
// DoorWriteLn of every line of PixelLines.
void DrawPixels(std::initializer_list<std::string_view> rows, int indent = 0);

}  // namespace engine
