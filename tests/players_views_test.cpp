/*
 * Runs the user list and the status screen inside door calls and compares what the caller was
 * sent. Each test writes USERS.MUD and queues the caller's keys before the call starts; inside it
 * the player file is opened before a screen is shown. The status tests put the player into
 * gSession by hand, so the values in play can differ from the stored ones. Some tests also compare
 * the file before and after, since looking must change nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "harness/scenario.h"
#include "players/player_record.h"
#include "players_support.h"
#include "session/state.h"

using players::PlayerRecord;
using base::CenterText;
using session::gSession;
using testing::HasSubstr;
using testing_zox::Character;
using testing_zox::Scenario;
using testing_zox::WriteUsers;

namespace {

// Lines are compared whole, so the padding from CenterText has to match too.
const std::string kTitle = CenterText("--------- USER LiSTER ---------");

// The article is "der" because Numbered makes its characters with the default sex, male.
std::string NameLine(int i) { return CenterText("NAME " + std::to_string(i) + " der Beruf" + std::to_string(i)); }

// Names count from 1 but records from 0: "NAME 1" is record 0.
std::vector<PlayerRecord> Numbered(int n) {
  std::vector<PlayerRecord> recs;
  for (int i = 1; i <= n; ++i)
    recs.push_back(Character("NAME " + std::to_string(i), "pw", "Beruf" + std::to_string(i)));
  return recs;
}

// The lines the list sent: titles, names and questions, in order.
std::vector<std::string> ListLines(const std::string& sent) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The start moves past both bytes of each line end. Text after the last line end is left out.
  for (size_t end; (end = sent.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = sent.substr(start, end - start);
    if (line == kTitle || line == "Mehr? J/N" || line.find(" der Beruf") != std::string::npos)
      lines.push_back(line);
  }
  return lines;
}

// Each run is one page, given by its first and last number; a page after the first is preceded by
// the question and a new title. The count adds questions that no page followed. {{1, 21}, {22,
// 30}} with 0 gives 1 + 21 + 2 + 9 = 33 lines; {{1, 21}} with 1 gives 23.
std::vector<std::string> Expected(std::initializer_list<std::pair<int, int>> runs, int questions) {
  std::vector<std::string> v{kTitle};
  int q = 0;
  for (auto [from, to] : runs) {
    if (from > 1) v.insert(v.end(), {"Mehr? J/N", kTitle});
    for (int i = from; i <= to; ++i) v.push_back(NameLine(i));
  }
  for (; q < questions; ++q) v.push_back("Mehr? J/N");
  return v;
}

TEST(UserList, OneQuestionPerPageOfTwentyOne) {
  // The question comes only when a further record follows a full page: 21 records bring none, 30
  // bring one and 50 bring two. An empty file still shows the title.
  struct Case {
    int Records;
    std::string Keys;
    std::vector<std::string> Lines;
  } cases[] = {
      {30, "J\r", Expected({{1, 21}, {22, 30}}, 0)},
      {30, "j\r", Expected({{1, 21}, {22, 30}}, 0)},
      {30, "N\r", Expected({{1, 21}}, 1)},
      {50, "JJ\r", Expected({{1, 21}, {22, 42}, {43, 50}}, 0)},
      {21, "\r", Expected({{1, 21}}, 0)},
      {0, "\r", Expected({}, 0)},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, Numbered(c.Records));
    s.Keys(c.Keys);
    s.Call([] {
      players::OpenPlayerFile();
      players::UserList();
    });
    EXPECT_EQ(ListLines(s.Sent()), c.Lines) << c.Records << " " << c.Keys;
  }
}

TEST(UserList, AnyOtherAnswerListsOnWithoutAFurtherQuestion) {
  Scenario s;
  WriteUsers(s, Numbered(50));
  s.Keys("x\r");
  s.Call([] {
    players::OpenPlayerFile();
    players::UserList();
  });
  std::vector<std::string> expect{kTitle};
  for (int i = 1; i <= 50; ++i) {
    // One key is enough for 50 records: after "x" neither a question nor a title comes before name
    // 22's successors, not even at 43, where a third page would start.
    if (i == 22) expect.push_back("Mehr? J/N");
    expect.push_back(NameLine(i));
  }
  EXPECT_EQ(ListLines(s.Sent()), expect);
}

TEST(UserList, JClearsOnlyTheLocalScreen) {
  Scenario s;
  WriteUsers(s, Numbered(30));
  s.Keys("J\r");
  s.Call([] {
    players::OpenPlayerFile();
    players::UserList();
  });
  const std::string& out = s.Sent();
  const size_t q = out.find("Mehr? J/N");
  ASSERT_NE(q, std::string::npos);
  // The search starts at the question, so a clear sent earlier in the call does not count.
  EXPECT_EQ(out.find("\x1b[2J", q), std::string::npos);
  // The local screen was cleared, so the second page starts at the top, with name 22 under the
  // title. Only the text's own length is compared, as the row continues behind it.
  EXPECT_EQ(s.Row(1).substr(0, kTitle.size()), kTitle);
  EXPECT_EQ(s.Row(2).substr(0, NameLine(22).size()), NameLine(22));
}

TEST(UserList, ShowsSexAndNoControlBytesAndLeavesThePlayerAlone) {
  Scenario s;
  WriteUsers(s, {Character("HEXE", "pw", "Kraeuterfrau", true), Character("EVIL\x1b[2J", "pw", "Bell\a\a", false)});
  const std::string before = s.ReadFile("USERS.MUD");
  s.Keys("\r");
  // Read back from the file, so this player equals his stored form and saving him must leave every
  // byte as it was. If the list left another record in gSession.Player, the save would write that
  // one over his.
  PlayerRecord mine = testing_zox::ReadUsers(s)[1];
  s.Call([&] {
    players::OpenPlayerFile();
    gSession.RecordIndex = 1;
    gSession.Player = mine;
    players::UserList();
    EXPECT_EQ(gSession.RecordIndex, 1);
    EXPECT_EQ(gSession.Player, mine);
    session::SavePlayer();  // "save your game" after LIST
  });
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
  EXPECT_THAT(s.Sent(), HasSubstr(CenterText("HEXE die Kraeuterfrau") + "\r\n"));
  EXPECT_THAT(s.Sent(), HasSubstr(CenterText("EVIL[2J der Bell") + "\r\n"));
  EXPECT_EQ(s.Sent().find('\a'), std::string::npos);
}

// Values at the edges of what the screen must print: a negative Strength, the lowest signed byte
// in HitPoints, and an empty item slot beside slots holding "nix".
PlayerRecord StatusRecord() {
  PlayerRecord r = Character("JOHN SMITH", "pw", "Hexe", true);
  r.Strength = -5;
  r.Money = 1234567;
  r.HitPoints = -128;
  r.Experience = 77;
  r.Items[1] = "Schwert";
  r.Items[5] = "";
  r.Items[9] = "Schluessel";
  r.Location = "Kanal";
  r.Mission = 3;
  return r;
}

// Index 1 is shown as user no. 2, and "JOHN SMITH" keeps only its first capital. Item 5 is empty
// in the record but reads "nix" like the other free slots.
const std::string kStatusLines =
    "[STATS] User no. 2\r\n"
    "\r\n"
    "Name ---->John smith, die Hexe\r\n"
    "Kraft die dir noch bleibt ------>-5\r\n"
    "Dein Geld was dir noch bleibt -->1234567\r\n"
    "Deine HitPoints   -------------->-128\r\n"
    "Deine Erfahrungspunkte --------->77\r\n"
    "Item 1 ------------------------->Schwert\r\n"
    "Item 2 ------------------------->nix\r\n"
    "Item 3 ------------------------->nix\r\n"
    "Item 4 ------------------------->nix\r\n"
    "Item 5 ------------------------->nix\r\n"
    "Item 6 ------------------------->nix\r\n"
    "Item 7 ------------------------->nix\r\n"
    "Item 8 ------------------------->nix\r\n"
    "Item 9 ------------------------->Schluessel\r\n"
    "Wo bist du ? ------------------->Kanal\r\n";

// The values in play, also those not saved yet; they stay in play and the
// file stays as it is.
TEST(StatusScreen, ShowsTheValuesInPlayAndKeepsThem) {
  Scenario s;
  // The stored copy differs in Money and Mission, so a screen that took its values from the file
  // would show 5 instead of 1234567.
  PlayerRecord stored = StatusRecord();
  stored.Money = 5;
  stored.Mission = 1;
  WriteUsers(s, {Character("A"), stored});
  const std::string before = s.ReadFile("USERS.MUD");
  s.Keys("\r");
  s.Call([] {
    players::OpenPlayerFile();
    gSession.RecordIndex = 1;
    gSession.Player = StatusRecord();  // achieved since the last save
    players::StatusScreen(gSession.Player, gSession.RecordIndex);
    EXPECT_EQ(gSession.Player.Money, 1234567);
    EXPECT_EQ(gSession.Player.Mission, StatusRecord().Mission);
  });
  EXPECT_THAT(s.Sent(), HasSubstr(kStatusLines));
  EXPECT_THAT(s.Sent(), testing::Not(HasSubstr("Mission")));
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
}

TEST(StatusScreen, DebugModeAddsIndexMissionAndSystemInfo) {
  Scenario s;
  WriteUsers(s, {Character("A"), StatusRecord()});
  s.Args({"DEBUG"});
  s.Keys("\r\r\r\r");
  s.Call([] {
    players::OpenPlayerFile();
    gSession.RecordIndex = 1;
    gSession.Player = StatusRecord();
    players::StatusScreen(gSession.Player, gSession.RecordIndex);
  });
  const std::string& out = s.Sent();
  // Debug mode first prints the raw index, 1, while the heading below still says user no. 2.
  EXPECT_EQ(out.substr(0, 3), "1\r\n");
  // Searching for both texts joined proves that the Mission line follows the last status line
  // directly.
  const size_t stats = out.find(kStatusLines + "Mission ------------------------>3\r\n");
  ASSERT_NE(stats, std::string::npos);
  EXPECT_NE(out.find("BoardName -------------->", stats), std::string::npos);
}

TEST(StatusScreen, AMaleCharacter) {
  Scenario s;
  PlayerRecord r = Character("J", "pw", "Zwerg", false);
  WriteUsers(s, {r});
  s.Keys("\r");
  s.Call([&] {
    players::OpenPlayerFile();
    gSession.RecordIndex = 0;
    gSession.Player = r;
    players::StatusScreen(gSession.Player, gSession.RecordIndex);
  });
  // The lowest index, 0, gives user no. 1, and a name of one letter is printed unchanged.
  EXPECT_THAT(s.Sent(), HasSubstr("[STATS] User no. 1\r\n\r\nName ---->J, der Zwerg\r\n"));
}

}  // namespace
