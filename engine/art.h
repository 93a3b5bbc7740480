// Drawing the pictures and maps of the world from their lines (each region
// keeps its own in its pictures.cpp and maps.cpp). A picture is for ANSI
// callers only; a map has a plain form and a colour form.
#pragma once
#include <span>
#include <string_view>

namespace engine {

// The caller takes the colour forms of pictures and maps.
bool AnsiForms();
// Each line with DoorWriteLn.
void DrawLines(std::span<const std::string_view> lines);
// The lines of a colour form. The colour forms end in grey on black; the
// door's memory of the current colour is set to say so, or its next
// colour change could be skipped.
void DrawAnsiLines(std::span<const std::string_view> lines);
// A picture: its colour lines for ANSI callers, nothing for others.
void DrawPicture(std::span<const std::string_view> lines);
// DoorClrScr, then DrawPicture.
void DrawClearedPicture(std::span<const std::string_view> lines);
// A map's plain form: DoorClrScr, the centred title, the empty lines, the
// plan.
void DrawPlainMap(std::string_view title, int emptyLines, std::span<const std::string_view> plan);
// A map's colour form: DoorClrScr, the title, the empty lines, the plan.
void DrawAnsiMap(std::span<const std::string_view> title, int emptyLines, std::span<const std::string_view> plan);

}  // namespace engine
