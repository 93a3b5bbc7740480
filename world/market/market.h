// The market streets and the festival ground: their routines.
#pragma once
#include "engine/room.h"

namespace world {

void ShuttleService();        // 3
void SlotMachines();          // 22
extern const engine::Room kWasserwerksstand;  // 30
void DrunkenClownPicture();   // 75: below the header, without clearing

}  // namespace world
