// America: the village, its shop and bus stop, the flying saucer and the
// spaceport. What other places use of them.
#pragma once
#include "engine/room.h"

namespace world {

// KARTE in the American village rooms.
void ShowMapVillage();

extern const engine::Room kWeltraumhafen;   // 2: the spaceport behind Kuhdorf
extern const engine::Room kUfo;             // 33
extern const engine::Room kBusstationKuhd;  // 46
extern const engine::Room kAusreisebuero;   // 51: its emigration office

}  // namespace world
