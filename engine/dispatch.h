// The room dispatcher: enters the game after login, through the room
// stored in the player's record or the town gate.
#pragma once
#include <span>
#include <string_view>

#include "engine/room.h"
#include "engine/world.h"

namespace engine {

// Announces the player on this node, makes the TEMP directory, restarts a
// killed character at the town gate and starts the room stored in his
// record, or the town gate. Does not return: the session ends in a room,
// or at once when the node is taken or NODEINFO.MUD is missing.
[[noreturn]] void RoomDispatch();

// The table that turns a stored location into a room (world/places.h).
std::span<const LocationRow> LocationTable();
// The room a stored location starts, or nullptr (the town gate).
const Room* DispatchRoom(std::string_view location);

}  // namespace engine
