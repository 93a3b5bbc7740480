// The cemetery church: its table, the donation machine and DonationState,
// the sub-priest's dialogue and the entry screen on every new entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "walk_support.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

const RoomUnderTest kKirche{"Friedhofskirche", "Du stehst in der Mitte der Kirche."};
// This line is shown once for each entry into the church, while kKirche.FirstLine also returns
// when the room is merely shown again. Comparing the two counts tells whether a scene stayed
// within the visit or entered the church anew.
const std::string kEntryScreen = "+++ CHURCH OF BAAL +++";
const std::string kNoAnswer = "\"Fragen kosten extra, Bruder.";

// The cash is set in the record before play, so a test can compare what the session holds
// afterwards with what was saved.
players::PlayerRecord WithMoney(int32_t money) {
  players::PlayerRecord p = John("Friedhofskirche");
  p.Money = money;
  return p;
}

// Plays in the church with the session's donation state as given (it
// belongs to the running game, not to the record).
std::string PlayInChurch(Scenario& s, const std::string& keys, uint8_t donation, int32_t money = 100,
                         bool ansi = true) {
  // Set before PlayFrom, because the run itself reads it. The value is global and outlives a
  // Scenario, so each call states it afresh and no test inherits the donation of the one before.
  gSession.DonationState = donation;
  PlayFrom(s, "Friedhofskirche", keys, WithMoney(money), ansi);
  return VisibleText(s.Sent());
}

// Numbers 1 to 5 are the rows, the machines, the sub-priest, the donation machine and the portal,
// and the verbs differ between them: PUSH gives the standard reply for four of them but a text of
// its own for the priest. OPEN works on the portal and not on object 4.
TEST(Church, Table) {
  // CheckRoom does not go through PlayInChurch, so the state is cleared here by hand; an earlier
  // test may have left 1 or 2 behind.
  gSession.DonationState = 0;
  CheckRoom(kKirche,
            {
                {"TAKE SPENDENAUTOMAT", Shows("Du kannst hier nicht vor den Augen der Leute mit dem Automaten\r\nabhaun!")},
                {"TAKE 4", Shows("abhaun!")},
                {"TALK 4", Gives(Reply::Talk, "der Spendenautomat")},
                {"LOOK SPENDENAUTOMAT", Gives(Reply::Look, "der Spendenautomat")},
                {"PUSH 4", Gives(Reply::Push)},
                {"TAKE UNTERPRIESTER", Gives(Reply::Take)},
                {"PUSH 3", Shows("Der Mann ist ein Heiliger. Das kannst du nicht machen.")},
                {"GO UNTERPRIESTER", Nothing()},
                {"USE 3", Nothing()},
                {"GO AUTOMATEN", Shows("Es sind einige Automaten die Weihwasser, Beichten, den Entvampierisierer")},
                {"USE 2", Shows("Du solltest erst mal naeher rangehen, damit du einen Ueberblick hast, was")},
                {"LOOK 2", Shows("automaten, den Gebetsbuchspender und den Engelsgesang-Musikbox.")},
                {"TAKE AUTOMATEN", Gives(Reply::Take)},
                {"PUSH 2", Gives(Reply::Push)},
                {"TALK AUTOMATEN", Gives(Reply::Talk, "die Automaten")},
                {"LOOK REIHEN", Gives(Reply::Look, "die Reihe")},
                {"TALK 1", Gives(Reply::Talk, "die Reihe")},
                {"TAKE 1", Shows("Willst du Platz nehmen oder die Reihe mitnehmen!?!?")},
                {"PUSH REIHEN", Gives(Reply::Push)},
                {"USE 1", Gives(Reply::Use)},
                {"GO REIHEN", Gives(Reply::NoNeed)},
                {"LOOK PORTAL", Shows("massiven Hundetuer. Die beiden Portalfluegel sind weit geoeffnet. Als du")},
                {"TAKE 5", Gives(Reply::Take)},
                {"PUSH PORTAL", Gives(Reply::Push)},
                {"TALK 5", Gives(Reply::Talk, "das Portal")},
                {"CLOSE PORTAL", Shows("werden zu es schliessen.")},
                {"CLOSE 5", Shows("werden zu es schliessen.")},
                {"USE PORTAL", Shows("Hoer mal, wenn die Leute wollen, das das Portal geschlossen ist, dann")},
                {"OPEN 5", Shows("Es ist bereits geoeffnet.")},
                {"GO PORTAL", Moves("Friedhof")},
                {"GO 5", Moves("Friedhof")},
                {"LOOK AROUND", Shows("Die Church of Baal scheint ein kommerzielles Unternehmen zu sein, mit dem")},
                {"KARTE", Shows("Sector A")},
                {"OPEN 4", Nothing()},
                {"GO 6", Nothing()},
                {"LOOK OBERPRIESTER", Nothing()},
            });
}

// No keys are typed, so all that is checked comes from the arrival alone. The room's first line is
// searched from the entry screen onwards, which proves the order and not just that both are there.
TEST(Church, TheEntryScreenComesBeforeTheLocationAndTheRoom) {
  for (bool ansi : {true, false}) {
    Scenario s;
    const std::string out = PlayInChurch(s, "", 0, 100, ansi);
    const size_t entry = out.find(kEntryScreen);
    ASSERT_NE(entry, std::string::npos) << ansi;
    EXPECT_NE(out.find(kKirche.FirstLine, entry), std::string::npos) << ansi;
    EXPECT_EQ(gSession.Player.Location, "Friedhofskirche");
  }
}

TEST(Church, LookingAtTheSubPriest) {
  {  // ANSI: his portrait in place of the reply, then a wait
    Scenario s;
    const std::string out = PlayInChurch(s, "LOOK 3\r\r", 0);
    // The ANSI caller must get no standard reply at all, so any of them counts as a failure here
    // and not only the one for LOOK.
    EXPECT_EQ(AnyReply(out), 0u);
    EXPECT_EQ(Count(out, kKirche.FirstLine), 2u);
  }
  {  // plain: the reply, and the room waits once more after it
    Scenario s;
    // The keys are the same as for the ANSI caller: the second return passes the first wait, and
    // then the input runs out at the extra one. That is why the room's first line is seen once
    // here and twice above.
    const std::string out = PlayInChurch(s, "LOOK UNTERPRIESTER\r\r", 0, 100, false);
    // The reply spells the name with an extra s, unlike the word the player types; the test has to
    // match the text as it is shown.
    EXPECT_EQ(RepliesIn(out, Reply::Look, "der Unterspriester"), 1u);
    EXPECT_EQ(Count(out, kKirche.FirstLine), 1u);  // still at the second wait
  }
}

// A gift of up to 10 credits is mocked and leaves state 1, and from 11 on it leaves state 2. In
// the third case the answers 0, viel and an empty line are each turned down, so the question
// appears four times before 1 is taken. Giving 100 out of 5 ends at -95.
TEST(Church, TheDonationMachine) {
  struct Case {
    std::string Keys;  // after GO 4
    int32_t Money;
    uint8_t State;
    int32_t MoneyAfter;
    size_t Asked;  // how often the machine asked
    bool Miser;
  } cases[] = {
      {"10\r\r", 100, 0, 90, 1, true},
      {"11\r\r", 100, 0, 89, 1, false},
      {"0\rviel\r\r1\r\r", 100, 0, 99, 4, true},  // 0, text and an empty line ask again
      {"100\r\r", 5, 0, -95, 1, false},           // no check against the cash
      {"5\r\r", 100, 2, 95, 1, true},             // the last donation counts
  };
  for (const Case& c : cases) {
    // Both lines must start the same scene, so each case runs twice with a fresh record and a
    // fresh donation state.
    for (const char* line : {"GO 4", "USE SPENDENAUTOMAT"}) {
      Scenario s;
      const std::string out = PlayInChurch(s, std::string(line) + "\r" + c.Keys, c.State, c.Money);
      const std::string what = std::string(line) + " " + c.Keys;
      // The match includes the cash line, so a repeated question must still show the full amount:
      // a rejected answer costs nothing.
      EXPECT_EQ(Count(out, "Du gehst zum Spendenautomat.\r\n\r\nDu hast " + std::to_string(c.Money) +
                               " C\r\nWieviel willst du spenden?\r\n\r\n"),
                c.Asked)
          << what;
      if (c.Miser) {
        EXPECT_THAT(out, HasSubstr("Der Automat beginnt zu rattern und spuckt eine Quittung aus. Dann bringt das\r\n"
                                   "Geraet ein mechanisch klingendes \"Geizhals\" heraus. Alle Leute in der Kirche\r\n"
                                   "drehen sich nach dir um und du laeufst rot an.\r\n"))
            << what;
        EXPECT_EQ(gSession.DonationState, 1) << what;
      } else {
        EXPECT_THAT(out, HasSubstr("Der Automat faengt an zu rattern und spuckt eine Quittung aus.\r\n")) << what;
        EXPECT_EQ(gSession.DonationState, 2) << what;
      }
      EXPECT_EQ(gSession.Player.Money, c.MoneyAfter) << what;
      // The session already holds the lower amount while the file still has the old one. This
      // differs from the hot-dog stand, which saves with the purchase; here a later save, such as
      // the one by EXIT, writes the money.
      EXPECT_EQ(ReadUsers(s)[0].Money, c.Money) << what;  // not saved here
      // the church is entered anew, with its entry screen
      EXPECT_EQ(Count(out, kEntryScreen), 2u) << what;
      EXPECT_EQ(gSession.Player.Location, "Friedhofskirche") << what;
    }
  }
}

// Without a donation the priest refuses and the room is simply shown again. With state 1 or 2 his
// questions open, and 3 says goodbye and enters the church anew, so the entry screen is counted
// twice.
TEST(Church, TheSubPriestAnswersOnlyAfterADonation) {
  {
    Scenario s;
    const std::string out = PlayInChurch(s, "TALK 3\r\r", 0);
    EXPECT_THAT(out, HasSubstr(kNoAnswer));
    EXPECT_THAT(out, Not(HasSubstr("Was sind deine Fragen an mich, Bruder ?")));
    EXPECT_EQ(Count(out, kEntryScreen), 1u);  // the dialogue ends in the same visit
    EXPECT_EQ(Count(out, kKirche.FirstLine), 2u);
  }
  // A small donation is enough for an answer; within one visit the priest treats both states
  // alike. The difference shows only at the portal.
  for (uint8_t state : {1, 2}) {
    Scenario s;
    const std::string out = PlayInChurch(s, "TALK UNTERPRIESTER\r\r3\r\r", state);
    EXPECT_THAT(out, Not(HasSubstr(kNoAnswer)));
    EXPECT_THAT(out, HasSubstr("Was sind deine Fragen an mich, Bruder ?"));
    EXPECT_THAT(out, HasSubstr("Bis zum naechsten Mal... Und vergiss nicht zu spenden !!"));
    EXPECT_EQ(Count(out, kEntryScreen), 2u) << int(state);
  }
}

TEST(Church, TheChurchQuestions) {
  Scenario s;
  // 0 and 5 are out of range; 1, 2 and 3 come back to the questions; 4 ends.
  const std::string out =
      PlayInChurch(s, "TALK 3\r\r1\r0\r5\r1\r\r2\r\r\r\r3\r\r\r\r4\r\r", 1);
  const char* kSteps[] = {
      "Was sind deine Fragen an mich, Bruder ?",
      "1. Warum gibt es hier so viele Automaten ?",
      "Nunja, wir Geistlichen gehen eben mit der Zeit. Hast du sonst noch Fragen ?",
      "Nimm dir so viel du kannst und gib nichts ab... Mist, jetzt hab ich doch\r\n"
      "wieder den Text vergessen... Ich meine natuerlich: Geben ist seeliger denn\r\nNehmen.\r\n",
      "Aha, danke..\r\n",
      "Bitte, andere Fragen ?",
      "Nun, er denkt darueber nach wie wir die Leute noch besser abzo.... aehmm\r\n"
      "ich meine, wie wir Gott zu mehr Spenden verhelfen koennen.\r\n",
      "Aha, danke...\r\n",
      "Bitte, noch andere Fragen ?",
      "4. Aehmm ich habs mir ueberlegt, ich hab doch keine Fragen...",
      "Aha, na schoen...",
      kEntryScreen.c_str(),
      kKirche.FirstLine.c_str(),
  };
  size_t at = 0;
  for (const char* step : kSteps) {
    // Each search starts at the previous match, so the steps must come in this order, though other
    // text may lie between them. The same step twice in a row would match one place, which is why
    // repeated questions are counted separately.
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
  EXPECT_EQ(Count(out, "1. Warum gibt es hier so viele Automaten ?"), 6u);  // 0 and 5 asked again
  EXPECT_EQ(gSession.Player.Location, "Friedhofskirche");
}

TEST(Church, TheCemeteryQuestions) {
  Scenario s;
  // The first 2 picks the cemetery as the subject, and then 1, 2 and 3 answer its list. The list
  // opens with "Jaaa ?!?!", so it is seen three times: at the start and after each of the two real
  // questions.
  const std::string out = PlayInChurch(s, "TALK 3\r\r2\r\r1\r\r\r\r2\r\r\r\r3\r\r", 2);
  const char* kSteps[] = {
      "Jaaa ?!?!",
      "1. Was tut der Mann da draussen auf dem Friedhof ?",
      "Ja, der Typ... er ist immer nur auf dem Friedhof, wenn keiner da ist, und\r\n"
      "stiehlt dann die Gebisse der Toten.\r\n",
      "Ahja...",
      "Jaaa ?!?!",
      "Wir hatten kein Geld mehr, um uns ein besseres Klo zu besorgen, und das auch\r\n"
      "noch einbaun zu lassen.\r\n",
      "Aeh... ja..",
      "Jaaa ?!?!",
      "3. Aehm... doch keine Fragen dazu...",
      "Aha, na schoen...",
      kEntryScreen.c_str(),
  };
  size_t at = 0;
  for (const char* step : kSteps) {
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
  EXPECT_EQ(Count(out, "Jaaa ?!?!"), 3u);
  // Asking does not use up the donation; the state is the same after the talk as before it.
  EXPECT_EQ(gSession.DonationState, 2);
}

TEST(Church, ThePortalForgetsASmallDonationButNotABigOne) {
  // Leaving through the portal turns state 1 into 0 and leaves 0 and 2 as they are. So a gift of
  // 11 or more lasts beyond the visit and a smaller one does not.
  for (const auto& [before, after] : {std::pair<uint8_t, uint8_t>{0, 0}, {1, 0}, {2, 2}}) {
    Scenario s;
    PlayInChurch(s, "GO PORTAL\r", before);
    EXPECT_EQ(gSession.Player.Location, "Friedhof");
    EXPECT_EQ(gSession.DonationState, after) << int(before);
  }
  {  // after 5 credits, out and in again: no answer
    Scenario s;
    PlayInChurch(s, "GO 4\r5\r\rGO 5\r", 0);
    EXPECT_EQ(gSession.DonationState, 0);
    Scenario again;
    // PlayInChurch overwrites the state, so the value left by the first run is handed on
    // explicitly. A fixed 0 would pass even if the portal had forgotten nothing.
    const std::string out = PlayInChurch(again, "TALK 3\r\r", gSession.DonationState);
    EXPECT_THAT(out, HasSubstr(kNoAnswer));
  }
}

// One game that joins the rules tested singly above: refused without a gift, answered after 20
// credits, and still answered after leaving through the portal and coming back, since 20 is a
// large donation.
TEST(Church, ANewPlayerDonatesAndIsAnsweredForTheRestOfTheGameOnly) {
  Scenario s;
  LogIn(s, {}, kNewPlayer +
         "GO 3\rGO KIRCHE\r"
         "TALK 3\r\r"         // no donation: no answer
         "GO 4\r20\r\r"       // 20 credits
         "TALK 3\r\r3\r\r"
         "GO PORTAL\rGO KIRCHE\r"
         "TALK 3\r\r1\r4\r\r"  // still answered after the portal
         "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  ExpectRoute(out, {"[MAINSTREET WEST]", "[FRiEDHOF]", kEntryScreen.c_str(), kKirche.FirstLine.c_str(),
                    kNoAnswer.c_str(), "Du hast 100 C", "Der Automat faengt an zu rattern", kEntryScreen.c_str(),
                    "Was sind deine Fragen an mich, Bruder ?", "Bis zum naechsten Mal...", kEntryScreen.c_str(),
                    "[FRiEDHOF]", kEntryScreen.c_str(), "Was sind deine Fragen an mich, Bruder ?",
                    "Aha, na schoen...", kEntryScreen.c_str(), "Thanx for Playing ZOX!ZUB"});
  // The five entries are the first arrival, the return from the machine, the end of the first
  // answered talk, the second arrival through the cemetery and the end of the second talk. The
  // refused talk adds none.
  EXPECT_EQ(Count(out, kEntryScreen), 5u);
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Friedhofskirche");
  EXPECT_EQ(users[0].Money, 80);  // saved by EXIT

  // A new game: back in the church, and the donation is forgotten.
  Scenario again;
  // The session is global and the first game ended with a large donation, so starting a new game
  // has to clear the state itself. Only the saved record is carried over, which puts the player
  // back in the church.
  LogIn(again, users, "TALK 3\r\rEXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  ExpectRoute(second, {kEntryScreen.c_str(), kKirche.FirstLine.c_str(), kNoAnswer.c_str()});
  EXPECT_THAT(second, Not(HasSubstr("Welcome on ZOX Land")));
}

}  // namespace
