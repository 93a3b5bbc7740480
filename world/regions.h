// The rooms of each unit of the world, for the index (world/index.cpp)
// and the tests. The room routines are not listed: the routine table
// holds them.
#pragma once
#include <span>

#include "engine/room.h"

namespace world {

std::span<const engine::Room* const> TownGateRooms();      // world/town_gate/town_gate.cpp
std::span<const engine::Room* const> TownCentreRooms();    // world/town_centre/town_centre.cpp
std::span<const engine::Room* const> ShopRooms();          // world/town_centre/shops.cpp
std::span<const engine::Room* const> CemeteryRooms();      // world/cemetery/cemetery.cpp
std::span<const engine::Room* const> ChurchRooms();        // world/church/church.cpp
std::span<const engine::Room* const> CanalRooms();         // world/canal/canal.cpp
std::span<const engine::Room* const> LaborRooms();         // world/canal/labor.cpp
std::span<const engine::Room* const> StoreroomRooms();     // world/canal/storeroom.cpp
std::span<const engine::Room* const> TempleRooms();        // world/temple/temple.cpp
std::span<const engine::Room* const> HeadquartersRooms();  // world/headquarters/headquarters.cpp
std::span<const engine::Room* const> ManagementRooms();    // world/headquarters/management.cpp
std::span<const engine::Room* const> GalbarRooms();        // world/galbar/galbar.cpp
std::span<const engine::Room* const> CastleRooms();        // world/niberun/castle.cpp
std::span<const engine::Room* const> InnRooms();           // world/niberun/inn.cpp
std::span<const engine::Room* const> JobOfficeRooms();     // world/job_office/job_office.cpp
std::span<const engine::Room* const> HarbourRooms();       // world/harbour/harbour.cpp
std::span<const engine::Room* const> StationRooms();       // world/station/station.cpp
std::span<const engine::Room* const> ParkRooms();          // world/park/park.cpp
std::span<const engine::Room* const> IslandRooms();        // world/island/island.cpp
std::span<const engine::Room* const> AmericaRooms();       // world/america/america.cpp
std::span<const engine::Room* const> AmericaShopRooms();   // world/america/shop.cpp
std::span<const engine::Room* const> MarketRooms();        // world/market/market.cpp
std::span<const engine::Room* const> FestivalRooms();      // world/market/festival.cpp

}  // namespace world
