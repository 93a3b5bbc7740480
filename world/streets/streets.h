// The streets of sectors C and D: their map and their routines.
#pragma once
#include "engine/room.h"

namespace world {

// KARTE in the streets of sectors C and D and the places on them: the
// market, the job office, the harbour, the high-rise, the factory, the
// fairground, the hospital, the underground. The car park shows the map
// alone (routine 25).
void ShowMapSectorCD();
// Routine 25: clears the screen, the map of sectors C and D (the text form
// for callers without ANSI); without waiting.
void DrawMapSectorCDAnsi();

extern const engine::Room kLazarett;      // 14: treatments for hit points
extern const engine::Room kParkstrasse;   // 35
extern const engine::Room kSeestrasse;    // 36
extern const engine::Room kLowmemsquare;  // 45
extern const engine::Room kUnderground;   // 53: the underground under the Lowmemsquare

}  // namespace world
