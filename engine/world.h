// The world as the engine sees it: the rooms of each region, the numbered
// routines, the town gate and the player's menu. Defined once, by
// world/index.cpp: the engine's one tie upward, made by the linker, not by
// an include of the world.
#pragma once
#include <span>
#include <string_view>

#include "engine/room.h"

namespace engine {

// The rooms of one unit of the world (routine rooms are the routines').
struct Region {
  std::string_view Name;  // the unit they are written in
  std::span<const Room* const> (*Rooms)();
};

struct World {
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
