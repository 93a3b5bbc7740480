// The room dispatcher: enters the game after login, through the room
// stored in the player's record or the town gate.
#pragma once
#include <span>
#include <string_view>

#include "engine/room.h"

namespace engine {

// Announces the player on this node, makes the TEMP directory, restarts a
// killed character at the town gate and starts the room stored in his
// record, or the town gate. Does not return: the session ends in a room.
void RoomDispatch();

// The pre-game menu; returns the move into the game (REIN, PREVIEW).
Next TownGate();
// The pictures of the game for callers who have not entered yet; then
// the game (its room, "Preview", moves on to "Mainstreet").
Next Preview();
// The hidden bonus command of the town gate.
void BonusCommand();

// The table that turns a stored location into a room (engine/places.h).
std::span<const LocationRow> LocationTable();
// The room a stored location starts, or nullptr (the town gate).
const Room* DispatchRoom(std::string_view location);

// The rooms of each region, defined in the region's unit under world/.
std::span<const Room* const> TownCentreRooms();
std::span<const Room* const> CemeteryRooms();
std::span<const Room* const> CanalRooms();
std::span<const Room* const> TempleRooms();
std::span<const Room* const> HeadquartersRooms();
std::span<const Room* const> ManagementRooms();
std::span<const Room* const> GalbarRooms();
std::span<const Room* const> BankRooms();
std::span<const Room* const> JobOfficeRooms();
std::span<const Room* const> HarbourRooms();
std::span<const Room* const> InnRooms();
std::span<const Room* const> StationRooms();
std::span<const Room* const> WaterfallRooms();
std::span<const Room* const> AmericaRooms();
std::span<const Room* const> MarketRooms();
std::span<const Room* const> ChurchRooms();
std::span<const Room* const> FestivalRooms();

// The regions of the world, in their order.
struct Region {
  std::string_view Name;
  std::span<const Room* const> (*Rooms)();
};
std::span<const Region> Regions();

}  // namespace engine
