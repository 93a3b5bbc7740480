// The table of the 75 external routines: every number the game calls is
// written (a room that is entered, a picture or scene that runs without
// the not-available notice), and the numbers nothing calls stay empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine_support.h"
#include "world/routines.h"

using namespace testing_zox;
using testing::HasSubstr;
using testing::Not;

namespace {

const std::set<int> kNotCalled = {15, 16, 17, 34, 38, 39, 41, 43, 52, 54, 56, 57, 58, 59};

TEST(RoutineTable, OnlyTheNumbersNothingCallsAreEmpty) {
  for (int n = 1; n <= world::kRoutineCount; ++n)
    EXPECT_EQ(world::IsCalledRoutine(n), !kNotCalled.count(n)) << n << " " << world::RoutineName(n);
  EXPECT_FALSE(world::IsCalledRoutine(0));
  EXPECT_FALSE(world::IsCalledRoutine(world::kRoutineCount + 1));
}

TEST(RoutineTable, EveryRoomRoutineIsARoomOfItsOwn) {
  for (int n = 1; n <= world::kRoutineCount; ++n) {
    if (!world::IsRoomRoutine(n)) continue;
    const engine::Room& room = world::RoutineRoom(n);
    Scenario s;
    const std::string name(room.Location);
    PlayFrom(s, name, "", John(name));
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, Not(HasSubstr("Not Available this Time"))) << n;
    EXPECT_EQ(session::gSession.Player.Location, room.Location.substr(0, 20)) << n;
    if (room.Description.size()) {
      EXPECT_THAT(out, HasSubstr(std::string(room.Description.begin()[0]))) << n;
    }
    EXPECT_NE(room.Map, nullptr) << n;  // KARTE
  }
}

// Pictures and scenes, run as their callers run them (the keys answer
// their questions until they run out).
TEST(RoutineTable, NoPictureOrSceneShowsTheNotAvailableNotice) {
  for (int n = 1; n <= world::kRoutineCount; ++n) {
    if (!world::IsCalledRoutine(n) || world::IsRoomRoutine(n)) continue;
    for (bool ansi : {true, false}) {
      Scenario s;
      WriteUsers(s, {John()});
      s.Keys("\r\r\r1\r\r\r0\r\rN\r\r\r4\r\r\r");
      s.Call([&] {
        if (!ansi) {
          door::gDoor.Caller.GraphicsMode = 1;
        }
        players::OpenPlayerFile();
        session::gSession.PlayerName = "JOHN SMITH";
        session::gSession.Player = John();
        session::gSession.RecordIndex = 0;
        world::CallRoutine(n);
      });
      EXPECT_THAT(VisibleText(s.Sent()), Not(HasSubstr("Not Available this Time")))
          << n << " " << world::RoutineName(n) << (ansi ? "" : " (plain)");
    }
  }
}

TEST(RoutineTable, ARoutineNothingCallsShowsTheNotice) {
  Scenario s;
  s.Keys("\r");
  s.Call([] { world::CallRoutine(15); });
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Not Available this Time"));
}

}  // namespace
