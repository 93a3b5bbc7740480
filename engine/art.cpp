// Drawing pictures and maps from their bytes.
#include "engine/art.h"

#include "door/door.h"
#include "screen/screen.h"

namespace engine {

using door::gDoor;

// The cleared and shown forms only wipe the screen or wait and hand on to DrawPicture and DrawMap,
// which alone ask whether the caller takes ANSI. Colour 7 on 0 is recorded after the bytes went
// out, not sent.
void DrawAnsiArt(std::string_view ansi) {
  door::DoorWriteText(ansi);
  gDoor.CurrentFore = 7;
  gDoor.CurrentBack = 0;
}

void DrawPicture(std::string_view ansi) {
  if (door::AnsiCaller()) DrawAnsiArt(ansi);
}

void DrawClearedPicture(std::string_view ansi) {
  door::DoorClrScr();
  DrawPicture(ansi);
}

void DrawMap(const MapArt& map) {
  if (door::AnsiCaller())
    DrawAnsiArt(map.Ansi);
  else
    door::DoorWriteText(map.Plain);
}

void DrawClearedMap(const MapArt& map) {
  door::DoorClrScr();
  DrawMap(map);
}

void ShowMap(const MapArt& map) {
  DrawClearedMap(map);
  screen::PressEnter();
}

}  // namespace engine
