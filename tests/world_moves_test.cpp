// Every move of the world arrives: each place a move may name has a room,
// and each cell of each room of every region (and of every room routine)
// moves to a room that the registry knows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/dispatch.h"
#include "world/places.h"
#include "engine/world.h"
#include "engine_support.h"
#include "platform/clock.h"
#include "room_tables.h"
#include "session/state.h"
#include "world/routines.h"

using namespace testing_zox;
using engine::Cell;
using testing::HasSubstr;
using testing::Not;

namespace {

// A misspelt name is no place (and so does not compile as a move target).
static_assert(world::KnownPlace("Friedhof"));
static_assert(world::KnownPlace("Mainstreet"));
static_assert(world::KnownPlace("In Niberun"));
static_assert(!world::KnownPlace("Friedhf"));
static_assert(!world::KnownPlace("friedhof"));
static_assert(!world::KnownPlace(""));

// Every room of every region and every room routine, with where it is from.
std::vector<std::pair<std::string, const engine::Room*>> AllRooms() {
  std::vector<std::pair<std::string, const engine::Room*>> rooms;
  for (const engine::Region& region : engine::kWorld.Regions)
    for (const engine::Room* room : region.Rooms()) rooms.emplace_back(std::string(region.Name), room);
  for (int n = 1; n <= world::kRoutineCount; ++n)
    if (world::IsRoomRoutine(n)) rooms.emplace_back("routine " + std::to_string(n), &world::RoutineRoom(n));
  return rooms;
}

TEST(Moves, EveryPlaceAMoveMayNameHasARoom) {
  for (const engine::LocationRow& row : engine::LocationTable()) {
    const std::string_view name = row.Room.empty() ? row.Name : row.Room;
    EXPECT_NE(engine::FindRoom(name), nullptr) << row.Name;
    EXPECT_NE(engine::DispatchRoom(row.Name), nullptr) << row.Name;
  }
  for (std::string_view other : world::kOtherPlaces) EXPECT_NE(engine::FindRoom(other), nullptr) << other;
}

TEST(Moves, EveryRoomOfARegionIsAPlaceOfItsOwnName) {
  std::map<std::string, std::string> seen;
  for (const auto& [from, room] : AllRooms()) {
    const std::string name(room->Location);
    EXPECT_TRUE(world::KnownPlace(name)) << from << ": \"" << name << "\" is not listed in world/places.h";
    EXPECT_EQ(engine::FindRoom(name), room) << from << ": another room has the name " << name;
    const auto [it, fresh] = seen.emplace(name, from);
    EXPECT_TRUE(fresh || it->second == from) << name << " in " << from << " and " << it->second;
  }
}

TEST(Moves, EveryCellOfEveryRoomArrives) {
  size_t moves = 0, routines = 0;
  for (const auto& [from, room] : AllRooms())
    for (const TableTest& t : TestsOf(*room)) {
      const Cell& a = t.Do;
      const std::string where = from + ", " + std::string(room->Location) + ", " + t.First();
      if (a.What == Cell::Move) {
        ++moves;
        const engine::Room* target = a.Target ? a.Target : engine::FindRoom(a.Name);
        ASSERT_NE(target, nullptr) << where << " -> " << a.Name.View();
        // A room moved to by its constant must be listed in its region,
        // or a player saved there would not find it again.
        EXPECT_EQ(engine::FindRoom(target->Location), target) << where << " -> " << target->Location;
      }
      if (a.What == Cell::Routine) {
        ++routines;
        EXPECT_TRUE(world::IsCalledRoutine(a.Number)) << where << " -> routine " << int(a.Number);
      }
    }
  EXPECT_GT(moves, 0u);
  EXPECT_GT(routines, 0u);
}

// A clock that keeps what the local screen showed whenever the door slept.
struct ScreenSpy : platform::VirtualClock {
  const Scenario* S = nullptr;
  std::string Shown;
  void SleepMs(int64_t ms) override {
    Shown += S->ScreenText();
    VirtualClock::SleepMs(ms);
  }
};

// A move nothing answers to: Mainstreet West, and a word for the sysop in
// DEBUG mode.
TEST(Moves, AnUnknownTargetLeadsToMainstreetWestAndSaysSoInDebugMode) {
  for (bool debug : {false, true}) {
    Scenario s;
    s.Remote();
    if (debug) s.Args({"DEBUG"});
    WriteUsers(s, {John()});
    ScreenSpy spy;
    spy.S = &s;
    s.Call([&] {
      platform::SetSystemClock(&spy);
      players::OpenPlayerFile();
      session::gSession.Player = John();
      engine::Next n;
      n.What = engine::Next::Kind::Move;
      n.Target = "Nirgendwo";
      engine::Play(n);
    });
    EXPECT_EQ(session::gSession.Player.Location, "Mainstreet") << debug;
    EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("[MAINSTREET WEST]"));
    EXPECT_THAT(s.Sent(), Not(HasSubstr("Nirgendwo")));  // the caller is told nothing
    if (debug)
      EXPECT_THAT(spy.Shown, HasSubstr("DEBUG: kein Raum \"Nirgendwo\" - zurueck zur Mainstreet West"));
    else
      EXPECT_THAT(spy.Shown, Not(HasSubstr("DEBUG")));
  }
}

}  // namespace
