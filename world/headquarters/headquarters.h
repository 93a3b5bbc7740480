// The makers' headquarters and the management office: what other places
// use of them.
#pragma once
#include "engine/room.h"

namespace world {

// KARTE in the rooms of the makers' headquarters and the management office.
void ShowMapHeadquarters();
// The clerk at her desk before her lines in the management office; clears
// the screen (17 lines; ANSI callers only).
void ShowPictureClerk();

void QozTelephone();  // 8
// 61: the visit's argument is 1 through the pharmacy's passage, 2 through
// the headquarters' steel door.
extern const engine::Room kPharmalabor;

}  // namespace world
