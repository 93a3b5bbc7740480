// A new player from registration through the town centre, and back the
// next time where he saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "session/state.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;

namespace {

// The screens the walk must pass, in this order.
const char* kRoute[] = {
    "Neuer User ? (J/N/Q)",
    "Welcome on ZOX Land",
    "WAAAASSSSSSSSSSS???????",  // HILFE at the gate
    "Welcome on ZOX Land",
    "[Q]uit [T]op [B]ottom [P]revious [N]ext",  // FIRSTHELP
    "Welcome on ZOX Land",
    "[MAINSTREET WEST]",
    "[MAINSTREET SUED]",
    "[MAINSTREET WEST]",
    "[BUSSTATiON]",
    "Du kratzt die Kurve",
    "[MAINSTREET WEST]",
    "[DUNKLE GASSE]",
    "[AROUND] In der Dunklen Gasse",
    "[BEIM ALTEN MANN]",
    "Du gehst auf den Mann zu",
    "Hmm, nein! Komm spaeter wieder",
    "[DUNKLE GASSE]",
    "[LOWMEMSQUARE]",
    "[DUNKLE GASSE]",
    "[MAINSTREET WEST]",
    "[TELEFONZELLE]",
    "Welche Nummer willst du waehlen ?",
    "Polizeinotruf",
    "[TELEFONZELLE]",
    "[MAINSTREET WEST]",
    "Du darfst die oeffentlichen Teleporter noch",
    "[MAINSTREET WEST]",
    "13. EXiT",
    "Thanx for Playing ZOX!ZUB",
};

TEST(Walkthrough, FromRegistrationAroundTheTownCentreAndBack) {
  Scenario s;
  s.Caller("JOHN", "SMITH");
  s.Keys(
      "Lpw\r"
      "JMZwerg\r"    // a new user, male, a dwarf
      "HILFE\r\r"    // the gate's help
      "FIRSTHELP\rQ"
      "REIN\r"
      "GO 1\r"       // Mainstreet Sued
      "GO WEST\r"
      "GO BUS\r"
      "ABHAUEN\r\r"
      "GO 4\r"       // the dark alley
      "LOOK AROUND\r\r"
      "GO 1\r"       // the old man
      "TALK MANN\r\r3\r\r1\r\r1\r\r1\r\r"
      "GO 3\r"       // Lowmemsquare
      "GO GASSE\r"
      "GO 2\r"       // Mainstreet
      "GO 6\r"       // the phone box
      "USE 1\r110\r\r#\r"
      "GO 2\r"
      "GO 7\r\r"     // no permit yet
      "KARTE\r\r"
      "GO 4\r"
      "GO 1\r"       // the old man again: saved there
      "MENU\r9\r"
      "GO GASSE\r"
      "MENU\r13\r"
      "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  size_t at = 0;
  for (const char* step : kRoute) {
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Name, "JOHN SMITH");
  EXPECT_EQ(users[0].Location, "Dunkle Gasse");  // EXIT saved where he stood

  // the next login resumes there
  Scenario again;
  WriteUsers(again, users);
  again.Caller("JOHN", "SMITH");
  again.Keys("Lpw\rEXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  EXPECT_THAT(second, HasSubstr("[DUNKLE GASSE]"));
  EXPECT_THAT(second, testing::Not(HasSubstr("Welcome on ZOX Land")));
}

TEST(Walkthrough, WithThePermitAndEveryMapOfTheTownCentre) {
  for (bool ansi : {true, false}) {
    players::PlayerRecord p = John();
    p.Flags[2] = 1;
    Scenario s;
    LogIn(s, {p},
          "REIN\r"
          "KARTE\r\r"                 // sector A
          "GO 1\rKARTE\r\rGO 1\r"     // sector B
          "GO 7\r3\r\r"               // the teleporter to the station
          "GO 4\rGO 1\r"             // back by Mainstreet Sued
          "GO 4\rGO 3\rKARTE\r\r"     // Lowmemsquare: sectors C and D
          "GO 5\rGO 2\rGO 5\r2\r\r\r"  // the bus to Kuhdorf
          "KARTE\r\r"                 // the village
          "GO 4\r\r"                  // the bus back
          "EXIT\r",
          ansi);
    EXPECT_EQ(s.Run(), 0);
    const std::string out = VisibleText(s.Sent());
    size_t at = 0;
    for (const char* step : {"Sector A", "[MAINSTREET SUED]", "Sector B", "[MAINSTREET WEST]",
                             "vor dem Bahnhof bist.", "[VORM BAHNHOF]", "[MAINSTREET SUED]", "[LOWMEMSQUARE]",
                             "Sector", "[BUSSTATiON]", "[BUSFAHRT]", "[BUSSTATION KUHDORF]", "Amerika",
                             "[BUSSTATiON]", "Thanx for Playing ZOX!ZUB"}) {
      const size_t next = out.find(step, at);
      ASSERT_NE(next, std::string::npos) << step << " " << ansi;
      at = next;
    }
    EXPECT_EQ(ReadUsers(s)[0].Location, "Busstation Main");
  }
}

TEST(Walkthrough, SaveInTheMenuStoresTheRoomOfThatMoment) {
  Scenario s;
  LogIn(s, {John()}, "REIN\rGO 6\rMENU\r9\rGO 2\r");
  s.Run();
  EXPECT_EQ(ReadUsers(s)[0].Location, "Telefonzelle");
  EXPECT_EQ(gSession.Player.Location, "Mainstreet");
}

}  // namespace
