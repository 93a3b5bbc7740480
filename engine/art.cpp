// Drawing pictures and maps from their lines.
#include "engine/art.h"

#include "base/text.h"
#include "door/door.h"

namespace engine {

using door::gDoor;

bool AnsiForms() { return gDoor.Caller.AnsiCaller; }

void DrawLines(std::span<const std::string_view> lines) { door::DoorWriteLines(lines); }

void DrawAnsiLines(std::span<const std::string_view> lines) {
  DrawLines(lines);
  gDoor.CurrentFore = 7;
  gDoor.CurrentBack = 0;
}

void DrawPicture(std::span<const std::string_view> lines) {
  if (!AnsiForms()) return;
  DrawAnsiLines(lines);
}

void DrawClearedPicture(std::span<const std::string_view> lines) {
  door::DoorClrScr();
  DrawPicture(lines);
}

void DrawPlainMap(std::string_view title, int emptyLines, std::span<const std::string_view> plan) {
  door::DoorClrScr();
  door::DoorWriteLn(base::CenterText(title));
  for (int i = 0; i < emptyLines; ++i) door::DoorNewLine();
  DrawLines(plan);
}

void DrawAnsiMap(std::span<const std::string_view> title, int emptyLines, std::span<const std::string_view> plan) {
  door::DoorClrScr();
  DrawAnsiLines(title);
  for (int i = 0; i < emptyLines; ++i) door::DoorNewLine();
  DrawAnsiLines(plan);
}

}  // namespace engine
