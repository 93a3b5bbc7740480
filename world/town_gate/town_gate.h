// The town gate: the pre-game menu before the first room.
#pragma once
#include "engine/room.h"

namespace world {

// The pre-game menu; returns the move into the game (REIN, PREVIEW).
engine::Next TownGate();
// The pictures of the game for callers who have not entered yet; then
// the game (its room, "Preview", moves on to "Mainstreet").
engine::Next Preview();
// The hidden bonus command of the town gate.
void BonusCommand();

// The four pictures of the preview; each clears the screen first (12 to
// 14 lines).
void ShowPicturePreview1();
void ShowPicturePreview2();
void ShowPicturePreview3();
void ShowPicturePreview4();

}  // namespace world
