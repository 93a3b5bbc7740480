// The rooms by location name: every room of every region of the world and
// every room routine.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/room.h"
#include "engine/world.h"

namespace engine {

namespace {

// The rooms by location name, sorted, as views of the rooms' own names.
struct Registry {
  std::vector<std::pair<std::string_view, const Room*>> ByName;
  auto Find(std::string_view name) {
    return std::lower_bound(ByName.begin(), ByName.end(), name,
                            [](const auto& entry, std::string_view n) { return entry.first < n; });
  }
  // The first room of a name stays.
  void Add(const Room* r) {
    const auto at = Find(r->Location);
    if (at == ByName.end() || at->first != r->Location) ByName.insert(at, {r->Location, r});
  }
};

Registry& TheRegistry() {
  static Registry reg = [] {
    Registry r;
    for (const Region& region : kWorld.Regions)
      for (const Room* room : region.Rooms()) r.Add(room);
    for (int n = 1; n <= kWorld.RoutineCount; ++n)
      if (const Room* room = kWorld.RoutineRoom(n)) r.Add(room);
    r.ByName.shrink_to_fit();
    return r;
  }();
  return reg;
}

}  // namespace

const Room* FindRoom(std::string_view location) {
  Registry& reg = TheRegistry();
  const auto it = reg.Find(location);
  return it == reg.ByName.end() || it->first != location ? nullptr : it->second;
}

void RegisterRoom(const Room& room) {
  Registry& reg = TheRegistry();
  const auto at = reg.Find(room.Location);
  if (at != reg.ByName.end() && at->first == room.Location)
    *at = {room.Location, &room};
  else
    reg.ByName.insert(at, {room.Location, &room});
}

}  // namespace engine
