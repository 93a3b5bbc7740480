// Region maps.
#include "engine/maps.h"

#include "door/door.h"
#include "session/screen.h"

namespace engine {

// Provides the map entry points for KARTE and the routines: the Show functions wait in PressEnter,
// except ShowMapGalbar, which clears the screen and returns at once, and the Draw functions return
// without output.
void ShowMapHeadquarters() { session::PressEnter(); }
void ShowMapSectorA() { session::PressEnter(); }
void ShowMapSectorB() { session::PressEnter(); }
void ShowMapSectorCD() { session::PressEnter(); }
void ShowMapCanal() { session::PressEnter(); }
void ShowMapNiberun() { session::PressEnter(); }
void ShowMapVillage() { session::PressEnter(); }
void ShowMapGalbar() { door::DoorClrScr(); }
void ShowMapIsland() { session::PressEnter(); }
void DrawMapSectorBAnsi() {}
void DrawMapSectorCDAnsi() {}
void DrawMapNiberunAnsi() {}
void DrawMapIslandAnsi() {}

}  // namespace engine
