// The hospital on the Parkstrasse (routine 14): the head nurse's three
// treatments for cash, saved at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The name is both where the player starts and where he must still be after a treatment, whether
// paid or refused.
const RoomUnderTest kLazarett{"Lazarett", "[LAZARETT] Du stehst im alten Lazarett an der Parkstrasse."};

// The nurse is number 1, the price board 2, and the two LOOK rows for the board check different
// lines of it. The verbs differ from thing to thing: SIT works on the bed and the patient but does
// nothing on the nurse, and GO to her gives the reply that there is no need.
TEST(Lazarett, Table) {
  CheckRoom(kLazarett, {
                           {"LOOK AROUND", Shows("Ein Krankenwagen kommt hier seit Jahren nicht mehr durch.")},
                           {"LOOK OBERSCHWESTER", Shows("Oberarme wie ein Moebelpacker")},
                           {"PUSH 1", Shows("\"Selber schuld\"")},
                           {"GO SCHWESTER", Gives(Reply::NoNeed)},
                           {"TAKE 1", Gives(Reply::Take)},
                           {"LOOK PREISTAFEL", Shows("Generalueberholung ..............   25 C")},
                           {"LOOK 2", Shows("Pflaster drauf ..................    6 C")},
                           {"TALK TAFEL", Gives(Reply::Talk, "die Preistafel")},
                           {"USE BETT", Shows("Liegen kostet extra!")},
                           {"SIT 3", Shows("Liegen kostet extra!")},
                           {"LOOK BETTEN", Shows("Bettruhe!")},
                           {"TALK PATIENT", Shows("nen Parkplatz in der Parkstrasse")},
                           {"LOOK 4", Shows("Strafzettel am Gips")},
                           {"PUSH PATIENT", Shows("Hast du kein Herz?")},
                           {"SIT PATIENT", Shows("Der Gips knirscht")},
                           {"SIT 1", Nothing()},
                           {"GO AUSGANG", Moves("Parkstrasse")},
                           {"GO 5", Moves("Parkstrasse")},
                           {"KARTE", Shows("Sector C,D")},
                           {"GO 6", Nothing()},
                       });
}

// Cheap +15, dearer +25, the dearest all 100, never above 100 (a value
// above it is lowered); paid with the whole price in cash, refused below
// it; money and hit points are saved at once.
TEST(Lazarett, TheNurseTreatsForCash) {
  // One treatment with the state before and after. The prices follow from the money columns: 6, 14
  // and 25. Choice 4 is the way out and costs nothing, so its row keeps both values.
  struct Case {
    int Choice;
    int32_t Money;
    int HitPoints;
    int32_t MoneyAfter;
    int HitPointsAfter;
    const char* Shown;
  } cases[] = {
      {1, 100, 50, 94, 65, "klatscht dir ein Pflaster auf die Backe"},
      {1, 100, 84, 94, 99, "Deine HitPoints: 99"},
      {1, 100, 90, 94, 100, "Deine HitPoints: 100"},
      {2, 14, 60, 0, 85, "eine Spritze in den Hintern"},  // the exact price is enough
      {2, 13, 60, 13, 60, "Kein Geld, keine Behandlung."},
      {2, 100, 80, 86, 100, "Deine HitPoints: 100"},
      {3, 25, 1, 0, 100, "bist du wie neu"},
      {3, 24, 1, 24, 1, "Kein Geld, keine Behandlung."},
      {3, 100, 127, 75, 100, "Deine HitPoints: 100"},  // above 100, only through the bonus command
      {1, 100, 127, 94, 100, "Deine HitPoints: 100"},
      {4, 100, 50, 100, 50, "Gucken is umsonst."},
  };
  // 84 + 15 gives 99 and stays, while 90 + 15 and 80 + 25 both give 105 and end at 100. From 127
  // the cheap treatment would reach 142, which does not fit the int8_t field, so the limit has to
  // apply before the value is stored.
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Lazarett");
    p.Money = c.Money;
    p.HitPoints = static_cast<int8_t>(c.HitPoints);
    Scenario s;
    // The command opens the talk, the Enter after it pages on to the choices, and the last Enter
    // follows the answer.
    PlayFrom(s, "Lazarett", "TALK SCHWESTER\r\r" + std::to_string(c.Choice) + "\r\r", p);
    const std::string what = std::to_string(c.Choice) + " with " + std::to_string(c.Money) + " C, " +
                             std::to_string(c.HitPoints) + " HP";
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, HasSubstr(c.Shown)) << what;
    EXPECT_EQ(gSession.Player.Money, c.MoneyAfter) << what;
    EXPECT_EQ(gSession.Player.HitPoints, c.HitPointsAfter) << what;
    // Read back from the user file, not from the session, which is how saving is told apart from a
    // change in memory.
    const players::PlayerRecord stored = ReadUsers(s)[0];
    // Every treatment costs something, so changed money is the sign that one took place. After a
    // refusal or choice 4 the stored record must still hold the starting values.
    const bool treated = c.MoneyAfter != c.Money;
    EXPECT_EQ(stored.Money, treated ? c.MoneyAfter : c.Money) << what;
    EXPECT_EQ(stored.HitPoints, treated ? c.HitPointsAfter : c.HitPoints) << what;
    EXPECT_EQ(gSession.Player.Location, "Lazarett") << what;
  }
}

// USE has to open the same choices as TALK. They are shown once at first and again after 7 and
// after 0, which gives the three counted here.
TEST(Lazarett, UseOnTheNurseIsTheTreatmentAndAWrongNumberAsksAgain) {
  Scenario s;
  PlayFrom(s, "Lazarett", "USE 1\r\r7\r0\r4\r\r");
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "4. Aehm... nix, ich wollt nur mal gucken."), 3u);
  EXPECT_THAT(out, HasSubstr("Gucken is umsonst."));
  // Looking is free: this is the amount John starts with.
  EXPECT_EQ(gSession.Player.Money, 100);
}

}  // namespace
