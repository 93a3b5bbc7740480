// Money paid and earned: the cash rules (CanPay, Pay, Earn) and, at every
// place that takes or gives money, what USERS.MUD holds when the caller
// hangs up right after: the record as the place saved it, or as it was
// where the place leaves the money for a later save.
#include <gtest/gtest.h>

#include <climits>

#include "engine/items.h"
#include "engine_support.h"
#include "session/state.h"

using namespace testing_zox;
using engine::Save;
using players::PlayerRecord;
using session::gSession;
namespace Flag = players::Flag;
namespace Step = players::Step;

namespace {

// The values a save can carry, readable in a failure.
std::string Values(const PlayerRecord& p) {
  std::string out = "money " + std::to_string(p.Money) + ", bank " + std::to_string(p.BankBalance) + ", hp " +
                    std::to_string(p.HitPoints) + ", xp " + std::to_string(p.Experience) + ", strength " +
                    std::to_string(p.Strength) + ", step " + std::to_string(p.Mission) + ", at " + p.Location +
                    ", items";
  for (size_t i = 1; i <= 9; ++i) out += " " + p.Items[i];
  out += ", flags";
  for (uint8_t f : p.Flags) out += " " + std::to_string(f);
  return out;
}

TEST(Money, CanPayTheWholePriceInCash) {
  const struct Case {
    int32_t Money, Price;
    bool Can;
  } cases[] = {{10, 10, true}, {9, 10, false}, {0, 0, true},       {-1, 0, false},
               {INT32_MAX, INT32_MAX, true},   {INT32_MIN, 1, false}, {5, -3, true}};
  for (const Case& c : cases) {
    gSession.Player.Money = c.Money;
    EXPECT_EQ(engine::CanPay(c.Price), c.Can) << c.Money << " for " << c.Price;
  }
}

TEST(Money, PaidAndEarnedWrapAndAreSavedNowOrLeftForLater) {
  const struct Case {
    bool Earned;
    int32_t Before, Amount;
    Save When;
    int32_t After;
  } cases[] = {
      {false, 25, 10, Save::Now, 15},
      {false, 25, 10, Save::Later, 15},
      {false, 10, 30, Save::Now, -20},  // the check is the caller's
      {false, INT32_MIN, 1, Save::Now, INT32_MAX},
      {false, 0, INT32_MIN, Save::Now, INT32_MIN},
      {true, 7, 1000, Save::Now, 1007},
      {true, INT32_MAX, 1, Save::Later, INT32_MIN},
      {true, 3, -5, Save::Now, -2},
  };
  for (const Case& c : cases) {
    PlayerRecord before = John();
    before.Money = c.Before;
    Scenario s;
    WriteUsers(s, {before});
    s.Call([&] {
      players::OpenPlayerFile();
      gSession.Player = before;
      gSession.RecordIndex = 0;
      gSession.Player.HitPoints = 42;  // changed before, saved with the money or not at all
      if (c.Earned)
        engine::Earn(c.Amount, c.When);
      else
        engine::Pay(c.Amount, c.When);
    });
    const std::string what = std::to_string(c.Before) + (c.Earned ? " + " : " - ") + std::to_string(c.Amount);
    EXPECT_EQ(gSession.Player.Money, c.After) << what;
    const PlayerRecord& saved = c.When == Save::Now ? gSession.Player : before;
    EXPECT_EQ(Values(ReadUsers(s)[0]), Values(saved)) << what;
    EXPECT_TRUE(ReadUsers(s)[0] == saved) << what;
  }
}

// Each place once with the money it takes or gives. The line hangs up
// when its keys run out: the session ends at the first output after the
// last key, here the first one after the money (or, before the grant, at
// the wait before it).
TEST(Money, AHangUpAfterEachPlaceLeavesTheRecordAsLastSaved) {
  using Change = void (*)(PlayerRecord&);
  const struct Case {
    const char* What;
    const char* Location;
    Change Before;  // the character as he comes
    std::string Keys;
    int32_t Money;  // in memory at the hang-up
    Change Saved;   // USERS.MUD from the record he came with; nullptr: unchanged
  } cases[] = {
      {"hot dog", "HotDog Stand", [](PlayerRecord& p) { p.Money = 10; }, "BUY HOTDOG\r\r\r", 0,
       [](PlayerRecord& p) {
         p.Money = 0;
         p.Items[1] = "Hotdog";
       }},
      {"no hot dog for nine", "HotDog Stand", [](PlayerRecord& p) { p.Money = 9; }, "BUY HOTDOG\r\r", 9, nullptr},
      {"potion", "Tempel",
       [](PlayerRecord& p) {
         p.Money = 9;
         p.HitPoints = 50;
       },
       "TALK QOZ\r\r1\r\r\r\r", 1,
       [](PlayerRecord& p) {
         p.Money = 1;
         p.HitPoints = 65;
       }},
      {"no potion for its price", "Tempel", [](PlayerRecord& p) { p.Money = 8; }, "TALK QOZ\r\r1\r\r\r\r", 8, nullptr},
      {"ticket", "Marktplatz", [](PlayerRecord& p) { p.Money = 2; }, "BUY KARTE\r\rJ\r", 0,
       [](PlayerRecord& p) {
         p.Money = 0;
         p.Items[1] = "Karte";
       }},
      {"wish", "Brunnen", [](PlayerRecord& p) { p.Money = 1; }, "USE BRUNNEN\r", 0,
       [](PlayerRecord& p) { p.Money = 0; }},
      {"stew", "Rasthaus",
       [](PlayerRecord& p) {
         p.Money = 5;
         p.HitPoints = 80;
       },
       "BUY EINTOPF\r", 0,
       [](PlayerRecord& p) {
         p.Money = 0;
         p.HitPoints = 95;
       }},
      {"treatment", "Lazarett",
       [](PlayerRecord& p) {
         p.Money = 14;
         p.HitPoints = 60;
       },
       "TALK SCHWESTER\r\r2\r", 0,
       [](PlayerRecord& p) {
         p.Money = 0;
         p.HitPoints = 85;
       }},
      {"slot machine", "Festplatz", [](PlayerRecord& p) { p.Money = 10; }, "GO 2\rJ", 9,
       [](PlayerRecord& p) { p.Money = 9; }},
      {"donation", "Friedhofskirche", [](PlayerRecord& p) { p.Money = 100; }, "GO 4\r11\r\r", 89, nullptr},
      {"tax book in cash", "FLiMMoRs Buero",
       [](PlayerRecord& p) {
         p.Money = 30;
         p.Flags[Flag::TaxBookKnown] = 1;
       },
       "GO LAPTOP\r2\r1\r2121\r1\r", 5, nullptr},
      {"before the grant", "MUD Leitung Raum 01", [](PlayerRecord& p) { p.Money = 100; },
       "\rJ\r\r3\r\r\r\r\r\r5\r\r", 100, nullptr},
      {"grant", "MUD Leitung Raum 01", [](PlayerRecord& p) { p.Money = 100; }, "\rJ\r\r3\r\r\r\r\r\r5\r\r\r", 150,
       [](PlayerRecord& p) {
         p.Money = 150;
         p.Flags[Flag::TeleporterPermit] = 1;
       }},
      {"wage", "Auftrags Buero",
       [](PlayerRecord& p) {
         p.Money = 1000;
         p.Strength = 100;
       },
       "1\r\r\r\r", 1200, nullptr},
      {"expenses", "Hafen",
       [](PlayerRecord& p) {
         p.Money = 7;
         p.Experience = 100;
         p.Mission = Step::RatsDead;
       },
       "TALK MANN\r\r\r\r\r\r\r\r\r1\r\r", 10,
       [](PlayerRecord& p) {
         p.Money = 10;
         p.Experience = 300;
         p.Mission = Step::Paid;
       }},
      {"pension", "Hafen",
       [](PlayerRecord& p) {
         p.Money = 7;
         p.Experience = 100;
         p.Mission = Step::RatsDead;
       },
       "TALK MANN\r\r\r\r\r\r\r\r\r1\r\r\r\r\r\r2\r\r", 1010,
       [](PlayerRecord& p) {
         p.Money = 1010;
         p.Experience = 300;
         p.Mission = Step::Paid;
       }},
      {"solved", "Hafen",
       [](PlayerRecord& p) {
         p.Money = 10;
         p.Mission = Step::ProfessorBig;
       },
       "TALK MANN\r\r\r\r\r", 1010,
       [](PlayerRecord& p) {
         p.Money = 1010;
         p.Mission = Step::Solved;
       }},
  };
  for (const Case& c : cases) {
    PlayerRecord before = John(c.Location);
    c.Before(before);
    Scenario s;
    PlayFrom(s, c.Location, c.Keys, before);
    EXPECT_EQ(gSession.Player.Money, c.Money) << c.What;
    PlayerRecord saved = before;
    if (c.Saved) c.Saved(saved);
    EXPECT_EQ(Values(ReadUsers(s)[0]), Values(saved)) << c.What;
    EXPECT_TRUE(ReadUsers(s)[0] == saved) << c.What;
  }
}

}  // namespace
