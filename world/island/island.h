// The island: its map and its routines.
#pragma once
#include "engine/room.h"

namespace world {

// KARTE in the island rooms: the island map and PressEnter.
void ShowMapIsland();
// Routine 72: clears the screen, the island map; without waiting.
void DrawMapIslandAnsi();

extern const engine::Room kBibelothek;  // 66: the library of the island

}  // namespace world
