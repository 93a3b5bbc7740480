#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "door/door.h"
#include "harness/scenario.h"
#include "players/player_record.h"
#include "players_support.h"
#include "session/login.h"
#include "session/state.h"

using players::PlayerRecord;
using session::gSession;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Character;
using testing_zox::ReadUsers;
using testing_zox::Scenario;
using testing_zox::WriteUsers;

namespace {

constexpr const char* kPrompt = "Gib dein PW (fuer dieses Spiel) ein ---> ";
constexpr const char* kQuestion = "Neuer User ? (J/N/Q)\r\n";
constexpr const char* kFarewell = "Thanx for Playing ZOX!ZUB";

size_t Count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

// A caller JOHN SMITH who presses L at the title and then types `keys`.
void Caller(Scenario& s, const std::string& keys) {
  s.Caller("JOHN", "SMITH");
  s.Keys("L" + keys);
}

TEST(Login, FindsTheRecordByNameAndPassword) {
  struct Case {
    const char* What;
    std::vector<PlayerRecord> Stored;
    std::string Keys;
    int Index;  // -1: no match, the new-user question
  } cases[] = {
      {"capitals stored, typed small", {Character("JOHN SMITH", "GEHEIM")}, "geheim\r", 0},
      {"small stored, typed in capitals", {Character("JOHN SMITH", "geheim")}, "GEHEIM\r", -1},
      {"name compared exactly", {Character("John Smith", "pw")}, "pw\r", -1},
      {"another name's password", {Character("JANE DOE", "pw")}, "pw\r", -1},
      {"same name, the typed password's record",
       {Character("JANE DOE", "a"), Character("JOHN SMITH", "a"), Character("JOHN SMITH", "b")},
       "b\r",
       2},
      {"same name and password: the first",
       {Character("JANE DOE", "a"), Character("JOHN SMITH", "a"), Character("JOHN SMITH", "a")},
       "a\r",
       1},
      {"a blank is dropped", {Character("JOHN SMITH", "geheim")}, "ge heim\r", 0},
      {"backspace edits", {Character("JOHN SMITH", "geheim")}, "\bgex\bheim\r", 0},
      {"typed beyond the stored 10", {Character("JOHN SMITH", "abcdefghijklm")}, "abcdefghijklm\r", 0},
      {"the stored 10 alone", {Character("JOHN SMITH", "abcdefghijklm")}, "abcdefghij\r", 0},
      {"an empty file", {}, "pw\r", -1},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, c.Stored);
    Caller(s, c.Keys);
    EXPECT_EQ(s.Run(), 0) << c.What;
    if (c.Index < 0) {
      EXPECT_THAT(s.Sent(), HasSubstr(kQuestion)) << c.What;
    } else {
      EXPECT_THAT(s.Sent(), Not(HasSubstr(kQuestion))) << c.What;
      EXPECT_EQ(gSession.RecordIndex, c.Index) << c.What;
      EXPECT_EQ(gSession.Player.Name, c.Stored[size_t(c.Index)].Name) << c.What;
      EXPECT_EQ(gSession.Player.Password, c.Stored[size_t(c.Index)].Password) << c.What;
    }
  }
}

TEST(Login, PasswordKeysAreAnsweredWithStarsAndBells) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "abd")});
  Caller(s, "\bab c\bd\r");
  s.Run();
  EXPECT_THAT(s.Sent(), HasSubstr(std::string(kPrompt) + "**\a*\b \b*\a"));
  EXPECT_EQ(gSession.RecordIndex, 0);
}

TEST(Login, EscapeWhileTypingQuitsWithoutSaving) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "pw")});
  const std::string before = s.ReadFile("USERS.MUD");
  Caller(s, "p\x1b");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_THAT(s.Sent(), HasSubstr(kFarewell));
  EXPECT_THAT(s.Sent(), Not(HasSubstr(kQuestion)));
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
}

TEST(Login, TheNewUserQuestionsKeys) {
  struct Case {
    std::string Answers;
    size_t Questions, Prompts;
    bool Registered, Quit;
    const char* Stored = "JANE DOE";  // JOHN SMITH: he has a character
  } cases[] = {
      {"x?\rq", 4, 1, false, true},  // any other key asks again
      {"Q", 1, 1, false, true},
      {"nwrong\rq", 2, 2, false, true},
      {"Npw\r", 1, 2, false, false, "JOHN SMITH"},  // found with the second try
      {"jM\r", 1, 1, true, false},
      {"J" "W\r", 1, 1, true, false},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, {Character(c.Stored, "pw")});
    Caller(s, "nope\r" + c.Answers);
    EXPECT_EQ(s.Run(), 0) << c.Answers;
    EXPECT_EQ(Count(s.Sent(), kQuestion), c.Questions) << c.Answers;
    EXPECT_EQ(Count(s.Sent(), kPrompt), c.Prompts) << c.Answers;
    EXPECT_EQ(ReadUsers(s).size(), c.Registered ? 2u : 1u) << c.Answers;
    EXPECT_EQ(Count(s.Sent(), kFarewell), c.Quit ? 1u : 0u) << c.Answers;
  }
}

TEST(Registration, AppendsTheNewCharacterWithItsStartValues) {
  Scenario s;
  WriteUsers(s, {Character("JANE DOE")});
  Caller(s, "Geheim12345\rjxmBaecker\x1b[5m und Zwerg extra lang\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = s.Sent();
  EXPECT_EQ(Count(out, "Willkommen im ZOX!ZUB v2.6 - Du musst, bevor du spielen kannst,\r\n"
                       "dich hier eintragen mit Rasse/Berufung & Geschlecht\r\n"),
            2u);  // x is no sex: everything again
  EXPECT_THAT(out, HasSubstr("\r\nDein Geschlecht: (M)aennlich/(W)eiblich   \r\n"
                             "Deine gewuenschte Rasse/Berufung (Zwerg/Messias/Baecker etc.): \r\n"
                             "\r\nJOHN SMITH, der Baecker"));
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 2u);
  const PlayerRecord expect =
      players::NewCharacter("JOHN SMITH", "Geheim12345", "Baecker\x1b[5m und Zwerg extra lang", false);
  EXPECT_EQ(users[1], expect);
  EXPECT_EQ(users[1].Password, "Geheim1234");
  EXPECT_EQ(users[1].Calling, "Baecker[5m und Zwerg");
  EXPECT_EQ(s.ReadFile("USERS.MUD").substr(399), [&] {
    const auto b = players::EncodeRecord(expect);
    return std::string(b.begin(), b.end());
  }());
  EXPECT_EQ(gSession.RecordIndex, 1);
  EXPECT_EQ(gSession.Player.Name, expect.Name);
}

TEST(Registration, AFemaleCharacterAndTheDebugIndex) {
  Scenario s;
  WriteUsers(s, {Character("A"), Character("B")});
  s.Args({"DEBUG"});
  Caller(s, "pw\rJwHexe\r\r");
  s.Run();
  EXPECT_THAT(s.Sent(), HasSubstr("JOHN SMITH, die Hexe\r\n2\r\n"));
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[2].Flags[1], 1);
  EXPECT_EQ(users[2].Calling, "Hexe");
}

TEST(Registration, RegisterThenLogInAgain) {
  Scenario s;
  Caller(s, "PW\rJMZwerg\r");
  s.Run();
  ASSERT_EQ(ReadUsers(s).size(), 1u);
  // A second session on the same installation: the first caller's
  // question is gone, the record is found.
  s.Keys("Lpw\r");
  s.Run();
  EXPECT_EQ(gSession.RecordIndex, 0);
  EXPECT_EQ(gSession.Player.Calling, "Zwerg");
  EXPECT_EQ(ReadUsers(s).size(), 1u);
}

TEST(Registration, RegisterQuitLogInAgainAndLookAtStatusAndList) {
  Scenario s;
  WriteUsers(s, {Character("JANE DOE", "x", "Hexe", true)});
  Caller(s, "GEHEIM\rJMZwerg\rREIN\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(Count(s.Sent(), kFarewell), 1u);
  ASSERT_EQ(ReadUsers(s).size(), 2u);
  s.Line.Output.clear();
  s.Line.AskedWhenEmpty = false;  // the next caller on the line
  s.Line.CarrierOn = true;
  s.Keys("Lgeheim\rREIN\rSTATUS\r\rLIST\r\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = s.Sent();
  EXPECT_EQ(Count(out, kQuestion), 0u);
  EXPECT_EQ(Count(out, "[STATS] User no. 2\r\n\r\nName ---->John smith, der Zwerg\r\n"), 1u);
  EXPECT_EQ(Count(out, base::CenterText("JANE DOE die Hexe") + "\r\n" +
                           base::CenterText("JOHN SMITH der Zwerg") + "\r\n"),
            1u);
  EXPECT_EQ(Count(out, kFarewell), 1u);
  EXPECT_EQ(ReadUsers(s)[1].Location, "Mainstreet");
}

TEST(Registration, ForbiddenNames) {
  struct Case {
    const char* What;
    std::string First;
    std::string List;  // "" keeps the installed list; "-" removes it
    std::string Keys;
    std::string Name, Password;
    size_t Refusals;
  } cases[] = {
      {"a line in the middle", "GAST", "", "Hans Wurst\rneu\rMZwerg\r", "HANS WURST", "neu", 1},
      {"the new name is checked again", "GAST", "", "ADMIN\rx\rOtto\ry\rMZwerg\r", "OTTO", "y", 2},
      {"compared exactly", "gast", "", "MZwerg\r", "gast", "pw", 0},
      {"LF ends and a last line without one", "KLAUS", "A\nKLAUS", "Kurt\rk\rMZ\r", "KURT", "k", 1},
      {"no list, no check", "GAST", "-", "MZwerg\r", "GAST", "pw", 0},
      {"a name with control bytes is asked again", "GAST", "", "Ha\x1b[5mns\rHans\rp w\rMZ\r", "HANS", "pw", 1},
  };
  for (const auto& c : cases) {
    Scenario s;
    if (c.List == "-")
      std::filesystem::remove(s.File("DONTUSE.LST"));
    else if (!c.List.empty())
      std::ofstream(s.File("DONTUSE.LST"), std::ios::binary | std::ios::trunc) << c.List;
    s.Caller(c.First, "");
    s.Keys("Lpw\rJ" + c.Keys);
    s.Run();
    const std::string out = s.Sent();
    EXPECT_EQ(Count(out, "Du kannst diesen Namen nicht benutzen!\r\n\r\nGib einen Neuen Namen ein:"),
              c.Refusals)
        << c.What;
    if (c.Refusals > 0) {
      EXPECT_THAT(out, HasSubstr("\r\n\r\nDu kannst dieses PW nicht benutzen!\r\n\r\nGib ein neues PW ein:"))
          << c.What;
    }
    const auto users = ReadUsers(s);
    ASSERT_EQ(users.size(), 1u) << c.What;
    EXPECT_EQ(users[0].Name, c.Name) << c.What;
    EXPECT_EQ(users[0].Password, c.Password) << c.What;
  }
}

TEST(ChangePassword, TakesKeysUntilEnterWithoutEchoToTheCaller) {
  struct Case {
    std::string Keys;
    std::string Password;
    size_t Prompts;
  } cases[] = {
      {"neu\r", "neu", 1},
      {"\r\x1b" "ab\x1b", "ab", 3},          // empty entries ask again
      {"a\bb c\r", "abc", 1},                // backspace and blank are not taken
      {"abcdefghijklmn\r", "abcdefghij", 1},  // cut to the field
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, {Character("JOHN SMITH", "alt")});
    const std::string before = s.ReadFile("USERS.MUD");
    s.Keys(c.Keys);
    s.Call([] {
      players::OpenPlayerFile();
      gSession.RecordIndex = 0;
      players::ReloadPlayer();
      session::ChangePassword();
    });
    EXPECT_EQ(gSession.Player.Password, c.Password) << c.Keys;
    EXPECT_EQ(Count(s.Sent(), "Gib dein neues PW (fuer dieses Spiel) ein ---> "), c.Prompts) << c.Keys;
    EXPECT_THAT(s.Sent(), Not(HasSubstr("*"))) << c.Keys;
    const size_t taken = c.Keys.size() > 14 ? 14 : c.Password.size();
    EXPECT_THAT(s.ScreenText(), HasSubstr("ein ---> " + std::string(taken, '*') + " ")) << c.Keys;
    EXPECT_EQ(s.ReadFile("USERS.MUD"), before) << c.Keys;  // saved only with the next SavePlayer
  }
}

// A sysop chat in the middle of the entry hands back key 3, which is no
// part of the password.
TEST(ChangePassword, AChatInTheMiddleLeavesNoKeyBehind) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "alt")});
  s.LocalKeys("ne").LocalExtended(platform::scan::F2).LocalKeys("hallo\x1b").LocalKeys("w\r");
  s.Call([] {
    players::OpenPlayerFile();
    gSession.RecordIndex = 0;
    players::ReloadPlayer();
    session::ChangePassword();
  });
  EXPECT_EQ(gSession.Player.Password, "new");
}

}  // namespace
