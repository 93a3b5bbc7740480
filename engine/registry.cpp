// The rooms by location name: every room of every unit of the world and
// every room routine, as the world's index lists them.
#include <string_view>

#include "engine/room.h"
#include "engine/world.h"

namespace engine {

const Room* FindRoom(std::string_view location) {
  for (const Region& region : kWorld.Regions)
    for (const Room* room : region.Rooms())
      if (room->Location == location) return room;
  for (int n = 1; n <= kWorld.RoutineCount; ++n)
    if (const Room* room = kWorld.RoutineRoom(n); room && room->Location == location) return room;
  return nullptr;
}

}  // namespace engine
