// The player menu, the self-kill and the re-creation of the character.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "engine_support.h"
#include "nodes/node_record.h"
#include "session/state.h"
#include "world/menu/menu.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The room headings and the last menu line serve as landmarks in the caller's output. Most tests
// here search for one of them from the position of an earlier hit, so they prove the order of the
// screens and not just their presence.
const std::string kGasse = "[DUNKLE GASSE] Du bist nicht allein in dieser Gasse";
const std::string kMainstreet = "[MAINSTREET WEST] Du stehst auf der Mainstreet West";
const std::string kLastEntry = "13. EXiT";

// The closing false passed to PlayFrom makes this a caller without ANSI; the next test leaves it
// out and expects the drawn menu.
TEST(PlayerMenu, PlainCallersGetThirteenCentredEntries) {
  Scenario s;
  PlayFrom(s, "Dunkle Gasse", "MENU\r13\r", John("Dunkle Gasse"), false);
  const char* entries[] = {"1. HiLFE",        "2. STATUS",       "3. LiST",
                           "4. CHECK MSG",    "5. BEFEHLE",      "6. FREE SPEECH",
                           "7. KiLL ME!",     "8. PWD AENDERN",  "9. SAVE YOUR GAME",
                           "10. CHARAKTER NEUERSCHAFFEN",        "11. ENTER MESSi",
                           "12. WHOiSON",     "13. EXiT"};
  std::string block;
  // Every row is 25 blanks, the entry padded to 30 characters and a line end. The rows are joined
  // and compared as one block of raw output, so a stray byte or a missing row between two entries
  // fails the test.
  for (const char* e : entries) block += std::string(25, ' ') + base::PadRight(e, 30) + "\r\n";
  EXPECT_THAT(s.Sent(), HasSubstr(block));
}

TEST(PlayerMenu, AnsiCallersGetTheDrawnMenu) {
  Scenario s;
  PlayFrom(s, "Dunkle Gasse", "MENU\r13\r", John("Dunkle Gasse"));
  const std::string out = VisibleText(s.Sent());
  EXPECT_THAT(out, HasSubstr("DEIN PERSOENLICHES MENUE"));
  // The drawn menu right-aligns the numbers, hence the blank before 1 and 7 but none before 10 and
  // 13.
  for (const char* e : {" 1. HiLFE", " 7. KiLL ME!", "10. CHARAKTER NEUERSCHAFFEN", "13. EXiT"})
    EXPECT_THAT(out, HasSubstr(e));
  EXPECT_THAT(out, Not(HasSubstr(std::string(25, ' ') + "1. HiLFE")));
}

TEST(PlayerMenu, ThirteenLeavesAndOtherNumbersShowTheMenuAgain) {
  // Menus counts how often the menu is drawn, the first time included: "x", then 255, then 13
  // gives 3, because the two refused inputs each bring it back. 0 and 14 lie just outside the
  // valid range of 1 to 13.
  struct Case {
    std::string Keys;
    size_t Menus;
  } cases[] = {{"13\r", 1}, {"0\r13\r", 2}, {"14\r13\r", 2}, {"x\r255\r13\r", 3}};
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Dunkle Gasse", "MENU\r" + c.Keys, John("Dunkle Gasse"), false);
    const std::string out = VisibleText(s.Sent());
    EXPECT_EQ(Count(out, kLastEntry), c.Menus) << c.Keys;
    // The search starts at the last menu, so the room text shown before MENU was typed cannot
    // satisfy it.
    EXPECT_NE(out.find(kGasse, out.rfind(kLastEntry)), std::string::npos) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, "Dunkle Gasse");
  }
}

TEST(PlayerMenu, EachEntryAndBackToTheRoom) {
  // Keys holds the entry's number and whatever its dialogue needs to finish and return to the
  // room. Entries 7, 9 and 10 are absent because they change the record and have their own tests
  // below.
  struct Case {
    std::string Keys;
    std::string Shown;
  } cases[] = {
      {"1\r\r", "Die Kommandos in Uebersicht:"},
      {"2\r\r", "Item 9"},
      {"3\r\r", "Zwerg"},
      {"4\r", ""},
      {"5\rX\r", "Die Kommandos:"},
      {"6\rHallo Leute\r\r", "[FREIE REDE]"},
      {"8\rneu\r", "Gib dein neues PW (fuer dieses Spiel) ein ---> "},
      {"11\r3\rHallo drei\r", "Nahricht [max. 70Char`s]: "},
      {"12\r\r", "[Node]\xc4[Name]\xc4\xc4"},
  };
  for (const Case& c : cases) {
    Scenario s;
    LogIn(s, {John("Dunkle Gasse")}, "MENU\r" + c.Keys, false);
    s.Run();
    const std::string out = VisibleText(s.Sent());
    // The expected text must follow the menu, and the room must follow that text. This position is
    // asserted because the next search starts from it.
    const size_t shown = out.find(c.Shown, out.find(kLastEntry));
    ASSERT_NE(shown, std::string::npos) << c.Keys;
    EXPECT_NE(out.find(kGasse, shown), std::string::npos) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, "Dunkle Gasse") << c.Keys;
  }
}

TEST(PlayerMenu, SaveWritesTheRecordAtOnce) {
  Scenario s;
  players::PlayerRecord p = John("Dunkle Gasse");
  // The record says Dunkle Gasse while play starts in the Telefonzelle. Finding the Telefonzelle
  // in the file therefore shows that the save took the current location and not the one loaded.
  PlayFrom(s, "Telefonzelle", "MENU\r9\r", p);
  const players::PlayerRecord stored = ReadUsers(s)[0];
  EXPECT_EQ(stored.Location, "Telefonzelle");
  EXPECT_EQ(stored, gSession.Player);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("[TELEFONZELLE]"));
}

TEST(KillMe, AnythingButJMovesToMainstreetWest) {
  // Refusal needs no particular key: a letter other than J and a bare return count as no, too.
  for (const char* key : {"N", "n", "x", "\r"}) {
    Scenario s;
    PlayFrom(s, "Dunkle Gasse", std::string("MENU\r7\r") + key, John("Dunkle Gasse"));
    const std::string out = VisibleText(s.Sent());
    const size_t question = out.find("WiLLST DU WiRKLiCH VOM ZOX!ZUB ABSCHiED NEMHNEN?????\r\n" +
                                     base::CenterText("J/N"));
    ASSERT_NE(question, std::string::npos) << key;
    EXPECT_NE(out.find(kMainstreet, question), std::string::npos) << key;
    // The stored location is plain "Mainstreet", although the room's heading reads MAINSTREET
    // WEST.
    EXPECT_EQ(gSession.Player.Location, "Mainstreet") << key;
    EXPECT_EQ(gSession.Player.Flags[4], 0);
  }
}

TEST(KillMe, TheDeathSceneEndsTheGameAndTheNextLoginMeetsTheGate) {
  players::PlayerRecord p = John("Dunkle Gasse");
  p.Money = 321;
  p.Items[4] = "Hotdog";
  Scenario s;
  // A small j confirms as well as a capital one.
  LogIn(s, {p}, "MENU\r7\rjx7\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  // From here each search begins at the previous hit: the tunnel, the closing words, the Jenseits
  // and the farewell must come in this order.
  const size_t title = out.find("1. Der Dunkle Tunnel\r\nDu stehst in mitten von Finsternis. Als du dich umdrehst "
                                "siehst du einen\r\n");
  ASSERT_NE(title, std::string::npos);
  const size_t end = out.find("Wir koennen dir versichern:\r\n\r\n" + base::CenterText("DAS IST DAS ENDE") + "\r\n",
                              title);
  ASSERT_NE(end, std::string::npos);
  const size_t beyond = out.find("2. Das Jenseits", end);
  ASSERT_NE(beyond, std::string::npos);
  EXPECT_NE(out.find("Thanx for Playing ZOX!ZUB", beyond), std::string::npos);
  players::PlayerRecord stored = ReadUsers(s)[0];
  // Flags[4] marks a killed character, and a maintenance run drops records that carry it. It has
  // to reach the file, since the game ends here.
  EXPECT_EQ(stored.Flags[4], 1);
  EXPECT_EQ(stored.Location, "Killt sich gerade");

  // back the same day, before the maintenance run
  Scenario next;
  // The record as the death scene left it goes into a fresh scenario. Logging in before
  // maintenance clears the mark and moves the player to Mainstreet, while money and items stay.
  LogIn(next, {stored}, "");
  next.Run();
  EXPECT_THAT(VisibleText(next.Sent()), HasSubstr("Welcome on ZOX Land"));
  stored = ReadUsers(next)[0];
  EXPECT_EQ(stored.Flags[4], 0);
  EXPECT_EQ(stored.Location, "Mainstreet");
  EXPECT_EQ(stored.Money, 321);
  EXPECT_EQ(stored.Items[4], "Hotdog");
}

TEST(KillMe, TheHiddenCommandOfMainstreetWest) {
  Scenario s;
  PlayFrom(s, "Mainstreet", "@KILLME\rN");
  // The heading appears once on arrival and once more after the N.
  EXPECT_EQ(Count(VisibleText(s.Sent()), kMainstreet), 2u);
  EXPECT_EQ(gSession.Player.Location, "Mainstreet");
}

TEST(RecreateCharacter, NewNameAndValuesItemsSexAndPasswordKept) {
  players::PlayerRecord p = Character("JOHN SMITH", "pw", "Zwerg", true);
  p.Location = "Dunkle Gasse";
  // These values differ from those of a new character, so a field that was not reset shows up:
  // money must go from 9 to 150, strength from 3 to 100.
  p.Money = 9;
  p.BankBalance = 500;
  p.Strength = 3;
  p.Experience = 4000;
  p.HitPoints = 20;
  p.Mission = 7;
  p.Items[1] = "The Book";
  p.Items[9] = "Karte";
  for (size_t i = 2; i <= 20; ++i) p.Flags[i] = 1;
  p.Flags[0] = 1;
  p.Reserved318 = 5;
  Scenario s;
  PlayFrom(s, "Dunkle Gasse", "MENU\r10\rKlaus Kinski\rSchauspieler\r", p);
  const std::string out = s.Sent();
  // The prompt starts at row 10, column 10. "Name [" is six characters long, so the cursor returns
  // to column 16, the first of the 28 filler characters.
  EXPECT_THAT(out, HasSubstr("\x1b[10;10fName [" + std::string(28, '\xfa') + "]\x1b[10;16f"));
  EXPECT_THAT(out, HasSubstr("\x1b[11;10fKlaus Kinski, der "));
  EXPECT_THAT(VisibleText(out), HasSubstr("CHARAKTER NEUERSCHAFFEN ~"));
  const players::PlayerRecord stored = ReadUsers(s)[0];
  EXPECT_EQ(stored.Name, "Klaus Kinski");
  EXPECT_EQ(stored.Calling, "Schauspieler");
  EXPECT_EQ(stored.Money, 150);
  EXPECT_EQ(stored.BankBalance, 0);
  EXPECT_EQ(stored.Strength, 100);
  EXPECT_EQ(stored.HitPoints, 100);
  EXPECT_EQ(stored.Experience, 0);
  EXPECT_EQ(stored.Mission, 0);
  EXPECT_EQ(stored.Reserved318, 0);
  // Only the record is moved to Mainstreet; the running game goes on in the room where the menu
  // was opened.
  EXPECT_EQ(stored.Location, "Mainstreet");
  EXPECT_EQ(stored.Items, p.Items);
  EXPECT_EQ(stored.Password, "pw");
  // Flags 0 and 1 survive the re-creation, whereas 2 to 20 are cleared.
  EXPECT_EQ(stored.Flags[1], 1);
  EXPECT_EQ(stored.Flags[0], 1);
  for (size_t i = 2; i <= 20; ++i) EXPECT_EQ(stored.Flags[i], 0) << i;
  // the player stays where he called the menu
  EXPECT_NE(VisibleText(out).find(kGasse, VisibleText(out).find("Klaus Kinski, der")), std::string::npos);
}

TEST(RecreateCharacter, ControlBytesDoNotReachTheRecord) {
  Scenario s;
  // The second literal is split because a hex escape swallows every hex digit after it: unsplit,
  // the b and e of "ber" would become part of \x07.
  PlayFrom(s, "Dunkle Gasse", "MENU\r10\rBo\x1b[2Jss\rZau\x07" "ber\r", John("Dunkle Gasse"));
  const players::PlayerRecord stored = ReadUsers(s)[0];
  EXPECT_EQ(stored.Name.find('\x1b'), std::string::npos);
  EXPECT_EQ(stored.Calling.find('\x07'), std::string::npos);
}

}  // namespace
