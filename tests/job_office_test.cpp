// The job office in both of its forms, the four jobs with their minimum
// strength, wage and cost, and the streets that lead to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;

namespace {

// The first string is also the Location value the tests compare against. The second is the opening
// line of the room form, which must be missing from the menu form.
const RoomUnderTest kOffice{"Auftrags Buero", "[AUFTRAGSAGENTUR] Angebote:"};

// Enter after each screen of job n.
const std::string kJobEnters[5] = {"", "\r\r\r", "\r\r\r", "\r", "\r\r"};

// Takes plain ints so that the tables below stay readable. The cast narrows to int8_t, so 127 is
// the highest strength a row can ask for. Without a second argument the player starts with no
// money.
players::PlayerRecord WithStrength(int strength, int32_t money = 0) {
  players::PlayerRecord p = John("Auftrags Buero");
  p.Strength = static_cast<int8_t>(strength);
  p.Money = money;
  return p;
}

// No keys are sent, so the output is what the player sees on entering. The expected text keeps the
// game's own spelling and uneven spacing: job 4 shows its wage as "500" without the C here, while
// the menu form has "500C".
TEST(JobOffice, TheRoomFormShowsTheOffersAndTheDoorAfterTheMessages) {
  Scenario s;
  PlayFrom(s, "Auftrags Buero", "", John("Auftrags Buero"));
  EXPECT_THAT(VisibleText(s.Sent()),
              HasSubstr("[AUFTRAGSAGENTUR] Angebote:\r\n\r\n"
                        "Steinbildhauerei im Kuenstlerlager.\r\nKraft: min. 30      Lohn: 200 C\r\n"
                        "Stichwort: STEiNE (1)\r\n\r\n"
                        "Abruestungsprojekt - Fuer PaziFisten & Experten\r\nKraft: min. 10      Lohn: 50 C\r\n"
                        "Stichwort: FRiEDEN (2)\r\n\r\n"
                        "Metzgereiunternehmen sucht kompetente Mitarbeiter\r\nKraft: min. 50       Lohn: 250 C\r\n"
                        "Stichwort: FLEiSCHER (3)\r\n\r\n"
                        "Reinigungsmangager gesucht - hohes Gehalt\r\nKraft: min. 100      Lohn: 500\r\n"
                        "Stichwort: SAUBER (4)\r\n\r\n"
                        "Hinter dir ist die Tuer zur STRASSE (5)\r\nWas willste nu? "));
}

// A job is taken by its bare number or by its keyword, typed in capitals although the offer prints
// "STEiNE". The street works the other way round: a bare 5 does nothing and "GO 5" leaves, while
// "GO 1" does not take job 1. The third value of a row holds the Enters that page through the
// job's screens before the move to Mainstreet.
TEST(JobOffice, RoomFormLines) {
  CheckRoom(kOffice, {
                         {"1", Shows("[STEiNBRUCH] Du siehst dich im Steinbruch um, und entdeckst Vozo an einer",
                                     "Mainstreet"),
                          kJobEnters[1]},
                         {"STEINE", Shows("Kuenstlerlager als Steinbruch.", "Mainstreet"), kJobEnters[1]},
                         {"FRIEDEN", Shows("zen erreichst du die Mainstreet.", "Mainstreet"), kJobEnters[2]},
                         {"2", Shows("BETRiEBSANLEiTUNG FUER DEN FALLSCHiRM", "Mainstreet"), kJobEnters[2]},
                         {"FLEISCHER", Shows("[FLEiSCHER LADEN] In einem Verrauchten Laden entdeckst du mehrere",
                                             "Mainstreet"),
                          kJobEnters[3]},
                         {"SAUBER", Shows("hast, tauchst du irgentwo auf der Mainstreet wieder auf...\r\n\r\n",
                                          "Mainstreet"),
                          kJobEnters[4]},
                         {"4", Shows("ZK-KANALREiNER", "Mainstreet"), kJobEnters[4]},
                         {"GO 1", Nothing()},
                         {"5", Nothing()},
                         {"GO STRASSE", Moves("Parkstrasse")},
                         {"go 5", Moves("Parkstrasse")},
                         {"USE 5", Gives(Reply::Use)},
                         {"TAKE STRASSE", Gives(Reply::Take)},
                         {"PUSH 5", Gives(Reply::Push)},
                         {"TALK STRASSE", Gives(Reply::Talk, "die Strasse")},
                         {"LOOK 5", Gives(Reply::Look, "die Strasse")},
                         {"KARTE", Shows("Sector C,D")},
                         {"STATUS", Shows("Item 9")},
                     });
}

// One visit to the office. Earned is the wage, and 0 marks a refused job, so such a row must have
// the same strength before and after.
struct Work {
  int Job;
  int StrengthBefore;
  int StrengthAfter;
  int32_t Earned;
};

// Plays one row in the form that ansi selects and checks strength, money and place in the session,
// then the stored record.
void CheckJob(const Work& w, bool ansi) {
  Scenario s;
  // The room form starts the job on its number, while the menu form first wants a 1 to accept the
  // offer. Job 3 is thus "3\r\r" with ansi and "3\r1\r\r" without. A refused job gets the same
  // Enters, and they must not move the player out of the office.
  const std::string keys = (ansi ? std::to_string(w.Job) + "\r" : std::to_string(w.Job) + "\r1\r") + kJobEnters[w.Job];
  // Starting from 1000 makes the wage visible as a difference and gives the stored record a known
  // value to keep.
  PlayFrom(s, "Auftrags Buero", keys, WithStrength(w.StrengthBefore, 1000), ansi);
  const std::string what = "job " + std::to_string(w.Job) + " at " + std::to_string(w.StrengthBefore);
  // The wage alone decides which place is expected: a paid job ends on Mainstreet, a refused one
  // leaves the player where he was.
  const bool done = w.Earned > 0;
  EXPECT_EQ(gSession.Player.Strength, w.StrengthAfter) << what;
  EXPECT_EQ(gSession.Player.Money, 1000 + w.Earned) << what;
  EXPECT_EQ(gSession.Player.Location, done ? "Mainstreet" : "Auftrags Buero") << what;
  EXPECT_EQ(ReadUsers(s)[0].Money, 1000) << what;  // the job does not save
}

// The rows sit on both sides of each minimum: 30 and 29, 10 and 9, 50 and 49, 100 and 99. The cost
// equals the minimum for jobs 1 to 3, so the weakest accepted worker ends at 0. Job 4 asks for 100
// but takes 99: 100 leaves 1, and 127, the top of int8_t, leaves 28.
TEST(JobOffice, EachJobNeedsItsStrengthPaysItsWageAndTakesItsCost) {
  const Work work[] = {
      {1, 100, 70, 200}, {1, 30, 0, 200},   {1, 29, 29, 0},    // too weak: the office again
      {2, 29, 19, 50},   {2, 10, 0, 50},    {2, 9, 9, 0},      {3, 50, 0, 250},
      {3, 49, 49, 0},    {4, 100, 1, 500},  {4, 99, 99, 0},    {4, 127, 28, 500},
  };
  // Both forms run the same eleven rows, so a rule changed in one form but not in the other fails
  // here.
  for (bool ansi : {true, false})
    for (const Work& w : work) CheckJob(w, ansi);
}

// Carries one player through repeated visits. Job 1 takes him from 100 to 70, 40 and 10, and the
// fourth try fails because 10 is below 30.
TEST(JobOffice, ANewCharacterCanWorkUntilHisStrengthIsGone) {
  struct Case {
    int Job;
    int Times;  // how often it is possible from strength 100
    int Left;
  } cases[] = {{4, 1, 1}, {1, 3, 10}, {2, 10, 0}, {3, 2, 0}};
  for (const Case& c : cases) {
    players::PlayerRecord p = WithStrength(100);
    // Runs once more than the job is possible, so the last round must be the refusal.
    for (int i = 0; i <= c.Times; ++i) {
      Scenario s;
      // A finished job leaves Mainstreet in the record, so the place is set back before the next
      // visit.
      p.Location = "Auftrags Buero";
      PlayFrom(s, "Auftrags Buero", std::to_string(c.Job) + "\r" + kJobEnters[c.Job], p);
      const bool worked = gSession.Player.Location == "Mainstreet";
      EXPECT_EQ(worked, i < c.Times) << "job " << c.Job << " time " << i + 1;
      // The scenario is new in each round. This copy is what takes the lowered strength into the
      // next one.
      p = gSession.Player;
    }
    EXPECT_EQ(p.Strength, c.Left) << "job " << c.Job;
  }
}

// The last argument, false, selects the menu form. Three wrong inputs, one of them a letter, plus
// the first showing make the four menus counted below.
TEST(JobOffice, TheMenuFormForPlainCallers) {
  Scenario s;
  PlayFrom(s, "Auftrags Buero", "0\r9\rx\r", John("Auftrags Buero"), false);
  const std::string out = s.Sent();
  EXPECT_THAT(out, HasSubstr("Such dir was aus....\r\n"
                             "1. Steinbildhauerei im Kuenstlerlager.       (Kraft: min. 30    Lohn: 200C)\r\n"
                             "2. Abruestungsprojekt - Fuer PaziFisten      (Kraft: min. 10    Lohn: 50C)\r\n"
                             "3. Metzgereiunternehmen sucht Mitarbeiter    (Kraft: min. 50    Lohn: 250C)\r\n"
                             "4. Reinigungsmangager gesucht - hohes Gehalt (Kraft: min. 100   Lohn: 500C)\r\n"
                             "5. Ab zur Strasse\r\n"));
  EXPECT_EQ(Count(out, "Such dir was aus...."), 4u);  // numbers outside the menu show it again
  EXPECT_EQ(Count(out, "B E D i E N U N G"), 4u);      // after the counter each time
  EXPECT_THAT(out, testing::Not(HasSubstr("[AUFTRAGSAGENTUR]")));
  EXPECT_EQ(gSession.Player.Location, "Auftrags Buero");
}

// Turning the offer down leads out to the Parkstrasse, not back to the menu. Choosing 5 goes there
// without an offer. In the third row the offer appears once for job 3 and again after 0 and after
// 7, which makes three.
TEST(JobOffice, TheMenuFormsOfferAndItsWaysToTheStreet) {
  struct Case {
    std::string Keys;
    std::string Location;
    size_t Offers;  // how often the offer's answers were shown
  } cases[] = {
      {"5\r", "Parkstrasse", 0},
      {"1\r2\r", "Parkstrasse", 1},
      {"3\r0\r7\r2\r", "Parkstrasse", 3},  // the offer again until 1 or 2
      {"2\r1\r\r\r\r", "Mainstreet", 1},
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Auftrags Buero", c.Keys, John("Auftrags Buero"), false);
    EXPECT_EQ(gSession.Player.Location, c.Location) << c.Keys;
    EXPECT_EQ(Count(s.Sent(), "1. Ich will\r\n2. Ich will nicht arbyten!\r\n"), c.Offers) << c.Keys;
  }
}

}  // namespace
