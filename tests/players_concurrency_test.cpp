// Several node processes on one USERS.MUD at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "harness/scenario.h"
#include "platform/args.h"
#include "players/player_record.h"
#include "players_support.h"
#include "session/login.h"
#include "session/state.h"

using players::PlayerRecord;
using session::gSession;
using testing_zox::Character;
using testing_zox::Numbered;
using testing_zox::ForkChildren;
using testing_zox::ReadUsers;
using testing_zox::Scenario;
using testing_zox::WriteUsers;

namespace {

// Every field of a saved record tells the same value, so a record put
// together from two writes shows.
void Stamp(PlayerRecord& r, int32_t v) {
  r.Money = r.Experience = r.BankBalance = v;
  r.Location = Numbered("V", v);
  r.Items[9] = Numbered("I", v);
  // The flag is one byte and keeps just the low eight bits: 20031 is stored as 63. Whole() must
  // make the same cast before it compares.
  r.Flags[20] = static_cast<uint8_t>(v);
}

// Money is taken as the reference for the other stamped fields. The last comparison relies on the
// test passing the name as the calling too, so a mixture of two players' records is noticed even
// if their stamps agree.
bool Whole(const PlayerRecord& r) {
  const int32_t v = r.Money;
  return r.Experience == v && r.BankBalance == v && r.Location == Numbered("V", v) &&
         r.Items[9] == Numbered("I", v) && r.Flags[20] == static_cast<uint8_t>(v) &&
         r.Calling == r.Name.substr(0, 20);
}

TEST(PlayerFileConcurrency, AppendsAndSavesFromManyProcesses) {
  // A stamp is node * 10000 + k * 10 + save number. With k up to 39 and saves up to 5 no two
  // records share a stamp: node 7, k 39, save 5 gives 70395.
  constexpr int kNodes = 8, kEach = 40, kSaves = 5;
  Scenario s;
  WriteUsers(s, {});
  const std::string home = (s.Dir / "zoxzub").string();
  const std::vector<int> codes = ForkChildren(kNodes, [&](int node) {
    platform::SetArgs({home});
    // Opened after the fork, so that the children do not share one open file and its position.
    players::OpenPlayerFile();
    for (int k = 0; k < kEach; ++k) {
      const std::string name = Numbered("N", node) + "-" + std::to_string(k);
      PlayerRecord r = Character(name, "pw", name);
      Stamp(r, node * 10000 + k * 10);
      // SavePlayer takes no arguments; the index and the record have to be in gSession before it
      // is called.
      gSession.RecordIndex = static_cast<int32_t>(players::AppendPlayer(r));
      for (int v = 1; v <= kSaves; ++v) {
        gSession.Player = r;
        Stamp(gSession.Player, node * 10000 + k * 10 + v);
        session::SavePlayer();
      }
      // Other nodes' records, read while they are written.
      players::PlayerScan scan;
      // The scan meets records that other nodes are saving at that moment. A mixed one ends the
      // child with 2; its own record lost or out of date ends it with 3, so the code tells which
      // check failed.
      uint32_t index = 0;
      while (const uint8_t* raw = players::NextRecord(scan, index))
        if (!Whole(players::DecodeRecord(raw))) return 2;
      testing_zox::ReloadPlayer();
      if (gSession.Player.Name != name || gSession.Player.Money != node * 10000 + k * 10 + kSaves) return 3;
    }
    return 0;
  });
  EXPECT_EQ(codes, std::vector<int>(kNodes, 0));

  // 8 nodes times 40 records of 399 bytes make 127680. Two appends landing in the same place would
  // leave the file shorter.
  EXPECT_EQ(s.ReadFile("USERS.MUD").size(), size_t(kNodes * kEach) * 399);
  const auto users = ReadUsers(s);
  std::set<std::string> names;
  for (const auto& r : users) {
    EXPECT_TRUE(Whole(r)) << r.Name;
    // The last digit is the save number, so 5 means that no earlier save came out on top.
    EXPECT_EQ(r.Money % 10, kSaves) << r.Name;
    names.insert(r.Name);
  }
  EXPECT_EQ(names.size(), size_t(kNodes * kEach));
}

TEST(PlayerFileConcurrency, RegistrationsAtTheSameMomentGetTheirOwnRecords) {
  constexpr int kNodes = 6;
  Scenario s;
  s.Remote();
  s.Call([] {});  // the harness writes its drop file once, before the nodes start
  const std::vector<int> codes = ForkChildren(kNodes, [&](int node) {
    s.Keys("MZwerg\r");
    s.Call([&] {
      players::OpenPlayerFile();
      // Starts at -1 so that an index left unset fails the range check below.
      gSession.RecordIndex = -1;
      gSession.PlayerName = Numbered("NODE ", node);
      gSession.TypedPassword = "pw";
      session::Registration();
    });
    // The child's gSession is lost to the parent, so the index travels back as the child's result.
    return gSession.RecordIndex;
  });
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), size_t(kNodes));
  std::set<int> indices(codes.begin(), codes.end());
  EXPECT_EQ(indices.size(), size_t(kNodes));
  for (int node = 0; node < kNodes; ++node) {
    // The index a node was told must lead to the record with that node's name, not merely be
    // unique.
    const int index = codes[size_t(node)];
    ASSERT_GE(index, 0);
    ASSERT_LT(index, kNodes);
    EXPECT_EQ(users[size_t(index)].Name, Numbered("NODE ", node));
    EXPECT_EQ(users[size_t(index)].Calling, "Zwerg");
  }
}

// Nodes registering the same names at the same moment: each name gets
// one record, and every node but one hears that it is taken.
TEST(PlayerFileConcurrency, TheSameNameAtTheSameMomentMakesOneRecord) {
  constexpr int kNodes = 8, kNames = 30;
  Scenario s;
  WriteUsers(s, {});
  const std::string home = (s.Dir / "zoxzub").string();
  const std::vector<int> codes = ForkChildren(kNodes, [&](int node) {
    platform::SetArgs({home});
    players::OpenPlayerFile();
    int made = 0;
    for (int k = 0; k < kNames; ++k) {
      PlayerRecord r = Character(Numbered("TWIN ", k), Numbered("pw", node));
      // A negative result means the name was taken, so this adds 1 for a record made and 0 for a
      // refusal.
      made += players::AppendNewCharacter(r) >= 0;
    }
    return made;
  });
  int made = 0;
  for (int c : codes) made += c;
  // Of 240 attempts 30 may succeed. A higher sum means a name was given twice, a lower one that a
  // name was refused to everybody.
  EXPECT_EQ(made, kNames);
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), size_t(kNames));
  std::set<std::string> names;
  for (const auto& r : users) names.insert(r.Name);
  EXPECT_EQ(names.size(), size_t(kNames));
}

TEST(PlayerFileConcurrency, RegistrationsOfOneNameAtTheSameMomentTellAllButOne) {
  constexpr int kNodes = 4;
  Scenario s;
  s.Remote();
  s.Call([] {});
  const std::vector<int> codes = ForkChildren(kNodes, [&](int node) {
    s.Keys("MZwerg\r");
    s.Call([&] {
      players::OpenPlayerFile();
      // The name is the same on every node and the passwords differ, so the nodes are rivals for
      // one record.
      gSession.PlayerName = "ZWILLING EINS";
      gSession.TypedPassword = Numbered("pw", node);
      session::Registration();
    });
    return s.Sent().find("Zu spaet - Den Namen gibts schon!") != std::string::npos ? 1 : 0;
  });
  int told = 0;
  for (int c : codes) told += c;
  // Three of the four must read the refusal; the one that does not is the owner of the single
  // record.
  EXPECT_EQ(told, kNodes - 1);
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Name, "ZWILLING EINS");
}

}  // namespace
