// The room dispatcher: enters the game after login.
#pragma once

namespace engine {

// Announces the player on this node and starts the room stored in his
// record, or the town gate. Returns only when there is no game to enter.
void RoomDispatch();

}  // namespace engine
