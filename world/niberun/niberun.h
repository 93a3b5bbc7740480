// Castle Niberun, its inn, well, harbour and king: what other places use
// of them.
#pragma once
#include "engine/room.h"

namespace world {

// KARTE in Castle Niberun, the tower, the inn and its cellar, the well,
// the king and the harbour of Niberun (the town plan).
void ShowMapNiberun();
// Routine 27: Niberun and its well, numbered like the places of Castle
// Niberun; drawn below the room's header (15 lines, no clear; the text
// form for callers without ANSI).
void DrawMapNiberunAnsi();
// The trader of the book-for-spray exchange; clears the screen (19 lines;
// ANSI callers only).
void ShowPictureContact();

// The trade of "The Book" for the "Anti-RKKR-Spray": three screens, the
// exchange (saved) and Flag::DiscoDoorFree cleared.
void BookTrade();

extern const engine::Room kBrunnen;       // 6
void LookAtBarkeeper();                   // 18
void TowerView();                         // 21
void DrunkPicture();                      // 26: the drunk of the inn; clears the screen
extern const engine::Room kHafenNiberun;  // 29
extern const engine::Room kBeimKoenig;    // 49: the king in Niberun's town hall
void TalkToBarkeeper();                   // 62: the rats, the book he wants (Flag::TaxBookKnown, saved) and the trade

}  // namespace world
