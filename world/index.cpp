// The index of the world, as the engine reads it (engine/world.h): the
// location table, the rooms of every unit, the routine table, the town
// gate and the player's menu.
#include "engine/world.h"
#include "world/menu/menu.h"
#include "world/places.h"
#include "world/regions.h"
#include "world/routines.h"
#include "world/town_gate/town_gate.h"

namespace world {
namespace {

// Gathers the parts of the world into one constant that the engine reads. Each row pairs the path
// of a unit with the function that hands out its rooms; function addresses are constant
// expressions, so the table depends on no order of initialisation between units. The high-rise and
// the island library have no row, as their rooms are reached by routine number through
// RoomOfRoutine. A new unit with rooms of its own needs a row here as well as its function.
constexpr engine::Region kRegions[] = {
    {"world/town_gate/town_gate.cpp", TownGateRooms},
    {"world/town_centre/town_centre.cpp", TownCentreRooms},
    {"world/town_centre/shops.cpp", ShopRooms},
    {"world/cemetery/cemetery.cpp", CemeteryRooms},
    {"world/church/church.cpp", ChurchRooms},
    {"world/canal/canal.cpp", CanalRooms},
    {"world/canal/labor.cpp", LaborRooms},
    {"world/canal/storeroom.cpp", StoreroomRooms},
    {"world/temple/temple.cpp", TempleRooms},
    {"world/headquarters/headquarters.cpp", HeadquartersRooms},
    {"world/headquarters/management.cpp", ManagementRooms},
    {"world/galbar/galbar.cpp", GalbarRooms},
    {"world/niberun/castle.cpp", CastleRooms},
    {"world/niberun/inn.cpp", InnRooms},
    {"world/job_office/job_office.cpp", JobOfficeRooms},
    {"world/harbour/harbour.cpp", HarbourRooms},
    {"world/station/station.cpp", StationRooms},
    {"world/park/park.cpp", ParkRooms},
    {"world/island/island.cpp", IslandRooms},
    {"world/america/america.cpp", AmericaRooms},
    {"world/america/shop.cpp", AmericaShopRooms},
    {"world/market/market.cpp", MarketRooms},
    {"world/market/festival.cpp", FestivalRooms},
};

// RoutineRoom gives a reference, which cannot say "no room", so the number is tested first and a
// routine without a room yields a null pointer. With 63 the result is the address of the high-rise
// room.
const engine::Room* RoomOfRoutine(int n) { return IsRoomRoutine(n) ? &RoutineRoom(n) : nullptr; }

}  // namespace
}  // namespace world

// Defined from outside the engine namespace, which works because engine/world.h has declared the
// name before. The members are tables and function addresses, so nothing has to be set up when the
// program starts.
constexpr engine::World engine::kWorld{
    .Locations = world::kLocations,
    .Regions = world::kRegions,
    .RoutineCount = world::kRoutineCount,
    .RoutineRoom = world::RoomOfRoutine,
    .CallRoutine = world::CallRoutine,
    .Gate = world::TownGate,
    .Menu = world::PlayerMenu,
};
