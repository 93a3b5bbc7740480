// The player menu: the game's out-of-world control panel (MENU), the
// self-kill and the re-creation of the character.
#pragma once
#include "engine/room.h"

namespace world {

// The thirteen entries; back to the room afterwards, or the move an entry
// made (the self-kill answered with anything but J).
engine::Next PlayerMenu();
// Asks whether the character should end; J plays the death scene and
// ends the session with the killed flag set, anything else moves to
// Mainstreet West.
engine::Next KillMe();
// A new name and calling, the values of a fresh character; items, sex and
// password stay. Saved at once.
void RecreateCharacter();

void SelfKillLastScene();  // 13
void FreeSpeech();         // 19
void PlayerMenuPicture();  // 47
void CharacterForm();      // 60

}  // namespace world
