// The inventory operations and the rules for the character's values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/items.h"
#include "engine_support.h"
#include "session/state.h"

using namespace engine;
using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// Runs `body` with `player` in memory and in USERS.MUD; Enter for every wait.
std::string WithPlayer(Scenario& s, const players::PlayerRecord& player, const std::function<void()>& body) {
  // The file holds this one record, which is why RecordIndex is 0 below.
  WriteUsers(s, {player});
  s.Keys(std::string(10, '\r'));
  s.Call([&] {
    // The file has to be open before the body runs, because ExchangeItem writes the record back.
    // The session is global, so a test can still look at the player after this returns.
    players::OpenPlayerFile();
    gSession.Player = player;
    gSession.RecordIndex = 0;
    body();
  });
  return VisibleText(s.Sent());
}

players::PlayerRecord Carrying(std::initializer_list<const char*> items) {
  players::PlayerRecord p = John();
  // Slots count from 1. Nine names fill slots 1 to 9; with fewer, the later slots stay as John()
  // has them.
  size_t i = 1;
  for (const char* item : items) p.Items[i++] = item;
  return p;
}

TEST(Items, GiveTakesTheFirstFreeSlotOrRefuses) {
  struct Case {
    players::PlayerRecord Before;
    size_t Slot;  // 0: refused
  } cases[] = {
      {Carrying({"a", "b", "c", "d", "e", "f", "g", "h", "nix"}), 9},
      {Carrying({"a", "b", "c", "d", "e", "f", "g", "h", "i"}), 0},
      {Carrying({"a", "", "c"}), 2},  // an empty slot is free too
      {Carrying({"Nix", "nix"}), 2},  // "Nix" is an item
  };
  for (const Case& c : cases) {
    Scenario s;
    // Starts anew for each case, so the file holds the unchanged record that the last check
    // compares with.
    const std::string out = WithPlayer(s, c.Before, [] { GiveItem("Hotdog"); });
    players::PlayerRecord want = c.Before;
    if (c.Slot) want.Items[c.Slot] = "Hotdog";
    EXPECT_EQ(gSession.Player.Items, want.Items);
    EXPECT_THAT(out, HasSubstr(c.Slot ? "\r\nOK. Du hast das nu...\r\n" : "\r\nDu kannst nicht nochmehr rumschleppen\r\n"));
    EXPECT_EQ(ReadUsers(s)[0], c.Before);  // not saved
  }
}

TEST(Items, ADroppedSlotIsTheNextOneFilled) {
  Scenario s;
  // "Karte" lies in slots 3 and 5. Dropping it frees slot 3 alone, and the next item goes there
  // and not behind the last one.
  WithPlayer(s, Carrying({"a", "b", "Karte", "d", "Karte"}), [] {
    DropItem("Karte");
    GiveItem("Schluessel");
  });
  EXPECT_EQ(gSession.Player.Items[3], "Schluessel");
  EXPECT_EQ(gSession.Player.Items[5], "Karte");
}

TEST(Items, NamesAreComparedExactlyAndCutTo20) {
  Scenario s;
  bool exact = false, otherCase = false, blank = false, cut = false;
  // The second name is exactly 20 characters long, so the longer question is equal to it once it
  // is cut. "The Book " has 9 characters, is not cut, and differs by its blank.
  WithPlayer(s, Carrying({"The Book", "Ein sehr langer Name"}), [&] {
    exact = HasItem("The Book");
    otherCase = HasItem("the book");
    blank = HasItem("The Book ");
    cut = HasItem("Ein sehr langer Name und mehr");
  });
  EXPECT_TRUE(exact);
  EXPECT_FALSE(otherCase);
  EXPECT_FALSE(blank);
  EXPECT_TRUE(cut);
}

TEST(Items, ExchangeReplacesTheFirstMatchAndAlwaysSaves) {
  {
    Scenario s;
    // The item is there twice, in slots 2 and 5, to show that one exchange uses up one of them.
    WithPlayer(s, Carrying({"x", "The Book", "y", "z", "The Book"}), [] { ExchangeItem("The Book", "Anti-RKKR-Spray"); });
    EXPECT_EQ(gSession.Player.Items[2], "Anti-RKKR-Spray");
    EXPECT_EQ(gSession.Player.Items[5], "The Book");
    EXPECT_EQ(ReadUsers(s)[0].Items[2], "Anti-RKKR-Spray");
  }
  {
    Scenario s;
    players::PlayerRecord p = Carrying({"x"});
    const std::string out = WithPlayer(s, p, [] {
      // Changed in memory alone. If the file has 42 afterwards, the record was saved although the
      // exchange failed.
      gSession.Player.Money = 42;
      ExchangeItem("The Book", "Anti-RKKR-Spray");
    });
    EXPECT_THAT(out, HasSubstr("Das kannst du nicht bekommen da du das benoetigte nicht hast."));
    EXPECT_EQ(ReadUsers(s)[0].Money, 42);
    EXPECT_EQ(ReadUsers(s)[0].Items, p.Items);
  }
}

TEST(Items, DropIsSilentWhenItWorksAndDoesNotSave) {
  Scenario s;
  const players::PlayerRecord p = Carrying({"Hotdog"});
  std::string before;
  const std::string out = WithPlayer(s, p, [&] {
    DropItem("Hotdog");
    // Taken between the two calls, so the message can be assigned to the second one, which finds
    // "nix" in the slot.
    before = s.Sent();
    DropItem("Hotdog");
  });
  EXPECT_EQ(gSession.Player.Items[1], "nix");
  EXPECT_THAT(before, Not(HasSubstr("Du hast das nicht...")));
  EXPECT_THAT(out, HasSubstr("Du hast das nicht..."));
  EXPECT_EQ(ReadUsers(s)[0], p);
}

TEST(Items, UnsavedProgressSurvivesAnInventoryOperation) {
  Scenario s;
  WithPlayer(s, John(), [] {
    // None of these values is in the file. An operation that read the record again before its work
    // would bring back the old ones.
    gSession.Player.Money = 5;
    gSession.Player.Mission = 2;
    gSession.Player.Location = "Im Muell";
    GiveItem("Schluessel");
    HasItem("Schluessel");
    DropItem("Schluessel");
  });
  EXPECT_EQ(gSession.Player.Money, 5);
  EXPECT_EQ(gSession.Player.Mission, 2);
  EXPECT_EQ(gSession.Player.Location, "Im Muell");
}

TEST(Values, HealingStopsAtAHundred) {
  // Both sides of the limit: 85 + 15 is exactly 100 and 84 + 15 stays 99. 127 + 25 is 152, more
  // than an int8_t holds, so the sum must be formed in a wider type before it is limited. Values
  // above 100 come down to 100.
  struct Case {
    int8_t Before;
    int Amount;  // 0: the full treatment
    int8_t After;
  } cases[] = {{90, 15, 100}, {86, 15, 100}, {85, 15, 100}, {84, 15, 99},  {76, 25, 100}, {75, 25, 100},
               {74, 25, 99},  {120, 15, 100}, {127, 25, 100}, {-128, 15, -113}, {3, 0, 100},  {120, 0, 100}};
  for (const Case& c : cases) {
    gSession.Player.HitPoints = c.Before;
    // HealFully takes no amount, so 0 stands for it in the table.
    if (c.Amount)
      Heal(c.Amount);
    else
      HealFully();
    EXPECT_EQ(gSession.Player.HitPoints, c.After) << int(c.Before) << "+" << c.Amount;
  }
}

TEST(Values, SumsWrapAtTheTypesRange) {
  EXPECT_EQ(Wrapped(INT32_MAX, 1), INT32_MIN);
  // One step past the largest value is the smallest, and the other 999 steps count up from there.
  EXPECT_EQ(Wrapped(INT32_MAX, 1000), INT32_MIN + 999);
  EXPECT_EQ(Wrapped(int32_t{10}, -25), -15);
  EXPECT_EQ(Wrapped(int8_t{127}, 1), int8_t{-128});
  EXPECT_EQ(Wrapped(int8_t{10}, -99), int8_t{-89});
  // -100 - 99 is -199, below the range of int8_t; adding 256 gives 57.
  EXPECT_EQ(Wrapped(int8_t{-100}, -99), int8_t{57});
}

}  // namespace
