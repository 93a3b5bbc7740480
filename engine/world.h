// The world as the engine sees it: the location table, the rooms of each
// region, the numbered routines, the town gate and the player's menu. Defined once, by
// world/index.cpp: the engine's one tie upward, made by the linker, not by
// an include of the world.
#pragma once
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/room.h"

namespace engine {

// A routine's number, as the world's tables write it (Routine::Hoehle);
// 0 for none.
struct RoutineNumber {
  int N = 0;
  constexpr RoutineNumber() = default;
  template <class Name>
    requires std::is_enum_v<Name>
  constexpr RoutineNumber(Name r) : N(static_cast<int>(r)) {}  // NOLINT: tables write the name
  constexpr operator int() const { return N; }                 // NOLINT
};

// A row of the location table: the room of that name, or the room of
// routine Routine when it is set.
struct LocationRow {
  std::string_view Name;
  RoutineNumber Routine{};
  std::string_view Room = {};  // the room's own location, when it differs
};

// The rooms of one unit of the world (routine rooms are the routines').
struct Region {
  std::string_view Name;  // the unit they are written in
  std::span<const Room* const> (*Rooms)();
};

struct World {
  // The table that turns a stored location into a room (world/places.h):
  // searched in order, the first exact match wins.
  std::span<const LocationRow> Locations;
  std::span<const Region> Regions;
  // The routines are numbered 1..RoutineCount.
  int RoutineCount = 0;
  // The room of routine n; nullptr when n is no room routine.
  const Room* (*RoutineRoom)(int n) = nullptr;
  // Runs picture or scene routine n; a number the game never calls (and a
  // room routine, which is entered, not called) shows the not-available
  // notice.
  void (*CallRoutine)(int n) = nullptr;
  // The town gate: where the dispatcher sends a player whose stored place
  // has no room, or whose room refuses him.
  Next (*Gate)() = nullptr;
  // MENU: the player's menu; back to the room, or the move an entry made.
  Next (*Menu)() = nullptr;
};

extern const World kWorld;

}  // namespace engine
