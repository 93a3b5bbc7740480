/*
 * Checks the 399-byte player record and the USERS.MUD file made of such records. The first tests
 * stay in memory: they decode or encode a record and compare fields or raw bytes. The file tests
 * write records with WriteUsers, run player code through InHome or Scenario::Call, and then read
 * the file again from outside. Player code shares gSession, so a test opens the player file and
 * sets RecordIndex before it reloads or saves the player.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "base/fields.h"
#include "base/text.h"
#include "harness/scenario.h"
#include "platform/datafile.h"
#include "players/player_record.h"
#include "players_support.h"
#include "session/ends.h"
#include "session/state.h"

using players::PlayerRecord;
using session::gSession;
using testing_zox::Character;
using testing_zox::Numbered;
using testing_zox::InHome;
using testing_zox::ReadUsers;
using testing_zox::Scenario;
using testing_zox::WriteUsers;

namespace {

// A record laid out by hand, field by field, from the offset table.
std::string HandRecord() {
  // Bytes not set below stay zero. The round trip compares the whole record, so the encoder must
  // also write zeros behind short texts.
  std::string b(399, '\0');
  // A text field is a length byte followed by its characters. The replacement is as long as what
  // it replaces, so the record keeps its 399 bytes; the field's width is not checked here.
  auto str = [&](size_t at, std::string_view s) {
    b[at] = static_cast<char>(s.size());
    b.replace(at + 1, s.size(), s);
  };
  // Lowest byte first: 70000 is 0x00011170 and is stored as 70 11 01 00.
  auto i32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  str(0, "JOHN SMITH");
  i32(61, 0x01020304);   // Money
  i32(65, 0xFFFFFFFE);   // BankBalance -2
  // HitPoints is one signed byte: 0x85 is 133, and 133 - 256 = -123.
  b[69] = '\x85';        // HitPoints -123
  i32(70, 70000);        // Experience
  b[74] = '\x7f';        // Strength 127
  str(75, "Schwert");    // Items[1]
  // An item takes 21 bytes, a length and 20 characters. Items[9] therefore starts at 75 + 168 =
  // 243 and ends at 263, just before Calling at 264.
  str(75 + 21 * 8, "nix");  // Items[9]
  str(264, "Zwerg");
  str(285, "geheim");
  str(296, "Mainstreet");
  b[317] = 7;            // Mission
  b[318] = 9;            // Reserved318
  b[319] = '\x55';       // Reserved319 first
  b[377] = '\x66';       // Reserved319 last
  b[378] = 2;            // Flags[0]
  b[379] = 1;            // Flags[1]
  b[382] = 1;            // Flags[4]
  // Flags[i] lies at 378 + i, so Flags[20] is the last byte of the record.
  b[398] = 1;            // Flags[20]
  return b;
}

// The pointer looks into the string, which must outlive it and stay unchanged while it is used.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(PlayerRecord, ReadsAndWritesTheStoredLayout) {
  const std::string hand = HandRecord();
  const PlayerRecord r = players::DecodeRecord(Bytes(hand));
  EXPECT_EQ(r.Name, "JOHN SMITH");
  EXPECT_EQ(r.Money, 0x01020304);
  EXPECT_EQ(r.BankBalance, -2);
  EXPECT_EQ(r.HitPoints, -123);
  EXPECT_EQ(r.Experience, 70000);
  EXPECT_EQ(r.Strength, 127);
  EXPECT_EQ(r.Items[1], "Schwert");
  EXPECT_EQ(r.Items[2], "");
  EXPECT_EQ(r.Items[9], "nix");
  EXPECT_EQ(r.Calling, "Zwerg");
  EXPECT_EQ(r.Password, "geheim");
  EXPECT_EQ(r.Location, "Mainstreet");
  EXPECT_EQ(r.Mission, 7);
  EXPECT_EQ(r.Reserved318, 9);
  EXPECT_EQ(r.Reserved319[0], 0x55);
  EXPECT_EQ(r.Reserved319[58], 0x66);
  EXPECT_EQ(r.Flags[0], 2);
  EXPECT_EQ(r.Flags[1], 1);
  EXPECT_EQ(r.Flags[4], 1);
  EXPECT_EQ(r.Flags[20], 1);
  // Encoding must give back every byte, the reserved ones included, or a load followed by a save
  // would alter data the game does not interpret.
  const players::RecordBytes back = players::EncodeRecord(r);
  EXPECT_EQ(std::string(back.begin(), back.end()), hand);
}

TEST(PlayerRecord, StringsAreCutToTheirFieldsAndBytesBehindAreIgnored) {
  PlayerRecord r;
  r.Name = std::string(70, 'N');
  r.Password = "abcdefghijklm";
  r.Calling = std::string(25, 'C');
  r.Location = std::string(21, 'L');
  r.Items[1] = std::string(30, 'I');
  const players::RecordBytes b = players::EncodeRecord(r);
  EXPECT_EQ(b[0], 60);
  EXPECT_EQ(b[61], 0);  // Money untouched by the long name
  EXPECT_EQ(b[285], 10);
  EXPECT_EQ(b[296], 20);
  EXPECT_EQ(b[96], 0);  // Items[2] length byte after a long Items[1]
  const PlayerRecord d = players::DecodeRecord(b.data());
  EXPECT_EQ(d.Name, std::string(60, 'N'));
  EXPECT_EQ(d.Password, "abcdefghij");
  EXPECT_EQ(d.Calling, std::string(20, 'C'));

  // Garbage behind a short name, and a length byte beyond its field.
  std::string hand = HandRecord();
  hand[0] = 4;  // "JOHN", the rest of the old text stays behind it
  // A length of 200 must be held to the field's 10 characters. Behind "geheim" these include four
  // zero bytes, so the check below looks at the size alone.
  hand[285] = static_cast<char>(200);
  const PlayerRecord g = players::DecodeRecord(Bytes(hand));
  EXPECT_EQ(g.Name, "JOHN");
  EXPECT_EQ(g.Password.size(), 10u);
}

TEST(PlayerRecord, NewAndRecreatedCharacters) {
  // The name is cut from 65 to 60 characters and the password from 12 to 10. In the calling the
  // escape byte goes, but the printable "[2J" behind it stays.
  const PlayerRecord n = players::NewCharacter(std::string(65, 'X'), "abcdefghijkl", "Baecker\x1b[2J", true);
  EXPECT_EQ(n.Name, std::string(60, 'X'));
  EXPECT_EQ(n.Password, "abcdefghij");
  EXPECT_EQ(n.Calling, "Baecker[2J");  // no control bytes for other players' screens
  EXPECT_EQ(n.Money, 100);
  EXPECT_EQ(n.BankBalance, 0);
  EXPECT_EQ(n.HitPoints, 100);
  EXPECT_EQ(n.Strength, 100);
  EXPECT_EQ(n.Experience, 0);
  for (size_t k = 1; k <= 9; ++k) EXPECT_EQ(n.Items[k], "nix");
  EXPECT_EQ(n.Location, "Mainstreet");
  EXPECT_EQ(n.Flags[1], 1);
  for (size_t i = 2; i <= 20; ++i) EXPECT_EQ(n.Flags[i], 0);
  EXPECT_EQ(players::NewCharacter("A", "p", "c", false).Flags[1], 0);

  PlayerRecord old = players::DecodeRecord(Bytes(HandRecord()));
  // Password, items, Reserved319 and the first two flags carry over, while the other values start
  // afresh, with 150 money instead of a new character's 100. The hand-made record has nonzero
  // values in the fields to be reset, so a forgotten reset shows.
  const PlayerRecord r = players::RecreatedCharacter(old, "Neuer Name", "Messias");
  EXPECT_EQ(r.Name, "Neuer Name");
  EXPECT_EQ(r.Calling, "Messias");
  EXPECT_EQ(r.Password, old.Password);
  EXPECT_EQ(r.Money, 150);
  EXPECT_EQ(r.BankBalance, 0);
  EXPECT_EQ(r.HitPoints, 100);
  EXPECT_EQ(r.Strength, 100);
  EXPECT_EQ(r.Experience, 0);
  EXPECT_EQ(r.Items, old.Items);
  EXPECT_EQ(r.Location, "Mainstreet");
  EXPECT_EQ(r.Mission, 0);
  EXPECT_EQ(r.Reserved318, 0);
  EXPECT_EQ(r.Reserved319, old.Reserved319);
  EXPECT_EQ(r.Flags[0], old.Flags[0]);
  EXPECT_EQ(r.Flags[1], 1);
  for (size_t i = 2; i <= 20; ++i) EXPECT_EQ(r.Flags[i], 0) << i;
}

TEST(PlayerRecord, FreeItemSlots) {
  EXPECT_TRUE(players::IsFreeSlot("nix"));
  EXPECT_TRUE(players::IsFreeSlot(""));
  EXPECT_FALSE(players::IsFreeSlot("Nix"));
  EXPECT_FALSE(players::IsFreeSlot("NIX"));
}

TEST(PlayerFile, CreatedEmptyForOwnerAndGroup) {
  Scenario s;
  // This mask would turn 0660 into 0640, so the test shows that the group's write permission
  // survives it. The mask belongs to the whole process and is put back before the checks.
  const mode_t old = umask(022);
  EXPECT_EQ(InHome(s, [] {
    players::OpenPlayerFile();
    EXPECT_EQ(players::PlayerCount(), 0u);
  }), -1);
  umask(old);
  struct stat st {};
  ASSERT_EQ(stat(s.File("USERS.MUD").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST(PlayerFile, SaveWritesOnlyItsRecordAndReloadDiscardsChanges) {
  Scenario s;
  WriteUsers(s, {Character("A"), Character("B"), Character("C")});
  const std::string before = s.ReadFile("USERS.MUD");
  InHome(s, [] {
    players::OpenPlayerFile();
    // Indexes count from 0: record 1 is B, in bytes 399 to 797. The comparisons at the end cover
    // the bytes on both sides of it.
    gSession.RecordIndex = 1;
    testing_zox::ReloadPlayer();
    EXPECT_EQ(gSession.Player.Name, "B");
    gSession.Player.Money = -5;
    gSession.Player.Items[3] = "Schluessel";
    session::SavePlayer();
    gSession.Player.Money = 999;  // not saved
    testing_zox::ReloadPlayer();
    EXPECT_EQ(gSession.Player.Money, -5);
  });
  const std::string after = s.ReadFile("USERS.MUD");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 399), before.substr(0, 399));
  EXPECT_EQ(after.substr(798), before.substr(798));
  EXPECT_EQ(ReadUsers(s)[1].Items[3], "Schluessel");
}

// The save comes before the farewell, so a caller who hangs up while it
// plays (it even shows "NO CARRIER") keeps what he did.
TEST(PlayerFile, QuitGameSavesThePlayerAlsoWhenTheLineDropsDuringTheFarewell) {
  // -1 sets no drop, 0 drops the line as the farewell starts, and 200 drops it 200 bytes further
  // on.
  for (const long dropAfter : {-1L, 0L, 200L}) {
    SCOPED_TRACE(dropAfter);
    Scenario s;
    WriteUsers(s, {Character("A"), Character("B")});
    s.Remote();
    EXPECT_EQ(s.Call([&] {
      players::OpenPlayerFile();
      gSession.RecordIndex = 1;
      testing_zox::ReloadPlayer();
      gSession.Player.Location = "Kanal";
      // The limit counts from the start of the call's output, so what was already sent is added.
      // It is set just before QuitGame, so the drop falls into the farewell.
      s.Line.DropAfterOutput = dropAfter < 0 ? -1 : static_cast<long>(s.Line.Output.size()) + dropAfter;
      session::QuitGame();
    }), 0);
    EXPECT_EQ(ReadUsers(s)[1].Location, "Kanal");
    EXPECT_EQ(ReadUsers(s)[0], Character("A"));
  }
}

TEST(PlayerFile, AShortLastRecordIsNotReadAndTheNextAppendReplacesIt) {
  Scenario s;
  WriteUsers(s, {Character("A"), Character("B")});
  std::string bytes = s.ReadFile("USERS.MUD");
  // 499 bytes remain: one whole record and 100 bytes of the second.
  bytes.resize(399 + 100);  // B torn off
  {
    // The inner block closes the stream, which flushes it before the player file is opened.
    std::ofstream out(s.File("USERS.MUD"), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  InHome(s, [] {
    players::OpenPlayerFile();
    EXPECT_EQ(players::PlayerCount(), 1u);
    players::PlayerRecord r;
    EXPECT_TRUE(players::ReadPlayerAt(0, r));
    EXPECT_FALSE(players::ReadPlayerAt(1, r));
    players::PlayerScan scan;
    uint32_t index = 0, seen = 0;
    while (players::NextRecord(scan, index)) ++seen;
    EXPECT_EQ(seen, 1u);
    // The new record gets index 1 and starts at byte 399, over the torn piece. The file ends up
    // with 798 bytes, not 898.
    EXPECT_EQ(players::AppendPlayer(Character("C")), 1u);
  });
  EXPECT_EQ(s.ReadFile("USERS.MUD").size(), 798u);
  EXPECT_EQ(ReadUsers(s)[1].Name, "C");
}

TEST(PlayerFile, ScansCrossBlocksInOrder) {
  Scenario s;
  std::vector<PlayerRecord> recs;
  for (int i = 0; i < 600; ++i) recs.push_back(Character(Numbered("P", i)));
  WriteUsers(s, recs);
  InHome(s, [] {
    players::OpenPlayerFile();
    players::PlayerScan scan;
    uint32_t index = 0, expect = 0;
    // NextRecord returns the record's raw bytes and sets index, or returns null at the end. The
    // final count catches a scan that stops early.
    while (const uint8_t* r = players::NextRecord(scan, index)) {
      ASSERT_EQ(index, expect);
      ASSERT_EQ(base::FieldText(r + players::offs::Name, 60), Numbered("P", expect));
      ++expect;
    }
    EXPECT_EQ(expect, 600u);
  });
}

TEST(PlayerFile, InputOutputErrorsEndWithDosNumbers) {
  // The code depends on the direction as well as on errno: EIO gives 100 when reading and 101 when
  // writing.
  struct Case {
    int Err;
    bool Writing;
    int Code;
  } cases[] = {{ENOENT, false, 2}, {ENOTDIR, false, 3}, {EMFILE, false, 4}, {EACCES, true, 5},
               {EBADF, false, 6},  {EDEADLK, true, 33}, {EIO, false, 100},  {EIO, true, 101},
               {ENOSPC, true, 101}, {EROFS, true, 150}};
  for (const auto& c : cases) EXPECT_EQ(platform::IoErrorCode(c.Err, c.Writing), c.Code) << c.Err;

  // A player file that cannot be opened ends the start-up with its code.
  Scenario s;
  // A directory cannot be opened for writing whatever rights the user has, so this also works as
  // root. InHome returns the halt code, here 5 as for a refused write.
  std::filesystem::create_directory(s.File("USERS.MUD"));
  EXPECT_EQ(InHome(s, [] { players::OpenPlayerFile(); }), 5);
}

}  // namespace
