// Galbar: what other places use of it.
#pragma once
#include "engine/room.h"

namespace world {

// The land map of Galbar, shown by the land-map room and the map look on
// the clearing: clears the screen and draws it, without PressEnter.
void ShowMapGalbar();

extern const engine::Room kHoehle;    // 11
extern const engine::Room kRasthaus;  // 12

}  // namespace world
