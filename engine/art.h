// Drawing the pictures and maps of the world from their bytes. Each place
// keeps its own as files in its art/ folder, which the build turns into
// constant arrays (tools/art.cmake): a unit includes the header of the
// file, "world/<place>/art/<name>.ans.h", and draws Art(art::<place>::kName).
#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// The bytes of a picture the build made, without the NUL behind them.
template <size_t N>
constexpr std::string_view Art(const char (&bytes)[N]) {
  return {bytes, N - 1};
}

// (A picture's bytes as they are: door::DoorWriteText. The colour forms
// are for the callers who take ANSI: door::AnsiCaller.)
// A picture in ANSI colours, which ends in grey on black: DoorWriteText, then
// the door's memory of the colour is set to say so, or its next colour
// change could be skipped.
void DrawAnsiArt(std::string_view ansi);
// A picture for ANSI callers (DrawAnsiArt), nothing for others.
void DrawPicture(std::string_view ansi);
// DoorClrScr, then DrawPicture.
void DrawClearedPicture(std::string_view ansi);

// A map's two forms, each everything below the cleared screen: the title,
// the empty lines, the plan.
struct MapArt {
  std::string_view Plain, Ansi;
};
// The colour form for ANSI callers (DrawAnsiArt), the plain one otherwise
// (DoorWriteText).
void DrawMap(const MapArt& map);
// DoorClrScr, then DrawMap.
void DrawClearedMap(const MapArt& map);
// KARTE: DoorClrScr, DrawMap, PressEnter.
void ShowMap(const MapArt& map);

}  // namespace engine
