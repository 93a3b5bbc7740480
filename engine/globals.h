// The global commands of the rooms: HILFE, TALKTO, SAY, EXIT, LIST,
// STATUS, KARTE and MENU, as a room's Globals section accepts them.
#pragma once
#include "engine/room.h"

namespace engine {

// Runs command g in the visit's room (KARTE shows its map); the move MENU
// made, if any, or Stay.
Next RunGlobal(Global g, Visit& v);

}  // namespace engine
