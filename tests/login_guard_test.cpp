// The login guard's record: addresses, the lockout and the hour of new
// characters on given times, GUARD.DAT shared by several processes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "door/config.h"
#include "players_support.h"
#include "players/login_guard.h"

using players::GuardEntry;
using players::GuardEvent;
using players::GuardWrite;

namespace {
namespace fs = std::filesystem;

// Ages are written as kNow minus seconds, and the time is handed in or taken from the entries, so
// the result doesn't depend on when the test runs.
constexpr int64_t kNow = 1'000'000'000;

GuardEntry Fail(int64_t at, const std::string& address = "10.0.0.1") {
  return {at, GuardEvent::FailedLogin, address};
}
GuardEntry New(int64_t at, const std::string& address = "10.0.0.1") {
  return {at, GuardEvent::NewCharacter, address};
}

// The key is what two calls must share to count as one address: the port goes, IPv6 is cut to its
// first 64 bits, and an IPv4 address mapped into IPv6 becomes plain IPv4. Text with no valid
// address, such as an unclosed bracket or a part above 255, gives the empty key.
TEST(LoginGuard, AddressKeys) {
  const struct {
    const char* Peer;
    const char* Key;
  } cases[] = {
      {"127.0.0.2:51122", "127.0.0.2"},
      {"10.1.2.3", "10.1.2.3"},
      {"[2001:db8:1:2:3:4:5:6]:2323", "2001:db8:1:2::/64"},
      {"[2001:db8:1:2:ffff::1]:1", "2001:db8:1:2::/64"},  // one household's network
      {"2001:db8::1", "2001:db8::/64"},
      {"[::ffff:192.0.2.7]:80", "192.0.2.7"},  // IPv4 on an IPv6 socket
      {"[::1]:2323", "::/64"},
      {"203.0.113.9 (via 127.0.0.1:4000)", "203.0.113.9"},  // a browser behind a reverse proxy
      {"stdin", ""},
      {"local", ""},
      {"", ""},
      {"[2001:db8::1:2323", ""},
      {"999.1.1.1:3", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(players::AddressKey(c.Peer), c.Key) << c.Peer;
}

// An address is locked when LockoutFails failures lie no more than LockoutMinutes apart, and the
// lock runs for that same span from the newest one. With 3 and 10, failures 700, 300 and 100
// seconds ago span exactly 600 and leave 600 - 100 = 500 seconds, while 700 to 99 spans 601 and
// doesn't lock.
TEST(LoginGuard, LockoutAndItsEnd) {
  const door::GuardConfig cfg{.LockoutFails = 3, .LockoutMinutes = 10, .NewPerHour = 3};
  const struct {
    const char* What;
    std::vector<GuardEntry> Entries;
    // Seconds until the address may log in again, 0 when it isn't locked.
    int64_t Left;
  } cases[] = {
      {"none", {}, 0},
      {"two are not enough", {Fail(kNow - 60), Fail(kNow - 30)}, 0},
      {"three lock until ten minutes after the last", {Fail(kNow - 90), Fail(kNow - 60), Fail(kNow - 30)}, 570},
      {"one second before the end", {Fail(kNow - 601), Fail(kNow - 600), Fail(kNow - 599)}, 1},
      {"at the end", {Fail(kNow - 602), Fail(kNow - 601), Fail(kNow - 600)}, 0},
      {"three spread over more than the span", {Fail(kNow - 700), Fail(kNow - 300), Fail(kNow - 99)}, 0},
      {"the span exactly", {Fail(kNow - 700), Fail(kNow - 300), Fail(kNow - 100)}, 500},
      {"in any order", {Fail(kNow - 30), Fail(kNow - 90), Fail(kNow - 60)}, 570},
      {"another address's", {Fail(kNow - 3, "10.0.0.2"), Fail(kNow - 2, "10.0.0.2"), Fail(kNow - 1, "10.0.0.2")}, 0},
      {"new characters are no failures", {New(kNow - 3), New(kNow - 2), New(kNow - 1)}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(players::LockedOutFor(c.Entries, "10.0.0.1", kNow, cfg), c.Left) << c.What;

  const std::vector<GuardEntry> three{Fail(kNow - 3), Fail(kNow - 2), Fail(kNow - 1)};
  door::GuardConfig off = cfg;
  // A zero in either setting switches the lockout off, even with three fresh failures on record.
  off.LockoutFails = 0;
  EXPECT_EQ(players::LockedOutFor(three, "10.0.0.1", kNow, off), 0);
  off = cfg;
  off.LockoutMinutes = 0;
  EXPECT_EQ(players::LockedOutFor(three, "10.0.0.1", kNow, off), 0);
  EXPECT_EQ(players::LockedOutFor(three, "", kNow, cfg), 0);  // a board's caller
  // Seconds are rounded up to whole minutes, so 570 (9.5 minutes) reads as 10 and a single second
  // as 1, which also takes the singular.
  EXPECT_EQ(players::LockedOutText(570), "Von deiner Adresse kamen zu viele falsche PWs. Komm in 10 Minuten wieder!");
  EXPECT_EQ(players::LockedOutText(1), "Von deiner Adresse kamen zu viele falsche PWs. Komm in 1 Minute wieder!");
}

// An entry counts while it is younger than 3600 seconds: at 3599 it still fills one of the two
// places, at 3600 it has left them.
TEST(LoginGuard, NewCharactersPerAddressAndHour) {
  const door::GuardConfig cfg{.LockoutFails = 6, .LockoutMinutes = 15, .NewPerHour = 2};
  const struct {
    const char* What;
    std::vector<GuardEntry> Entries;
    bool May;
  } cases[] = {
      {"none yet", {}, true},
      {"one", {New(kNow - 10)}, true},
      {"two in the hour", {New(kNow - 3599), New(kNow - 10)}, false},
      {"one of them an hour ago", {New(kNow - 3600), New(kNow - 10)}, true},
      {"another address's", {New(kNow - 20, "10.0.0.9"), New(kNow - 10, "10.0.0.9")}, true},
      {"failures are no new characters", {Fail(kNow - 20), Fail(kNow - 10)}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(players::MayRegister(c.Entries, "10.0.0.1", kNow, cfg), c.May) << c.What;
  door::GuardConfig unlimited = cfg;
  // Zero means no limit here; under cfg the same two entries would use up the allowance of 2.
  unlimited.NewPerHour = 0;
  EXPECT_TRUE(players::MayRegister({New(kNow - 2), New(kNow - 1)}, "10.0.0.1", kNow, unlimited));
}

TEST(LoginGuard, SettingsFromTheControlFile) {
  const door::GuardConfig defaults = door::GuardConfigOf("");
  EXPECT_EQ(defaults.LockoutFails, 6);
  EXPECT_EQ(defaults.LockoutMinutes, 15);
  EXPECT_EQ(defaults.NewPerHour, 3);
  // Keywords match in either case and lines may end in CR LF. The line that begins with a
  // semicolon is skipped, so NEWPERHOUR ends as 0 and not 9.
  const door::GuardConfig set =
      door::GuardConfigOf("; ours\r\nlockoutfails 3\r\nLOCKOUTMINUTES 60\r\n;NEWPERHOUR 9\r\nNEWPERHOUR 0\r\n");
  EXPECT_EQ(set.LockoutFails, 3);
  EXPECT_EQ(set.LockoutMinutes, 60);
  EXPECT_EQ(set.NewPerHour, 0);
  // Values out of range are pulled to the nearest bound, 0 or 65535, instead of falling back to
  // the default.
  EXPECT_EQ(door::GuardConfigOf("LOCKOUTMINUTES -5\nNEWPERHOUR 99999\n").LockoutMinutes, 0);
  EXPECT_EQ(door::GuardConfigOf("NEWPERHOUR 99999\n").NewPerHour, 65535);
  // The door reads the same keywords from its control file.
  door::DoorState d;
  ASSERT_TRUE(door::ApplyControlText("LOCKOUTFAILS 4\nNEWPERHOUR 1\n", d));
  EXPECT_EQ(d.Config.Guard.LockoutFails, 4);
  EXPECT_EQ(d.Config.Guard.NewPerHour, 1);
}

struct LoginGuardFile : testing::Test {
  LoginGuardFile() {
    // The process id and the test's name keep tests that run side by side out of each other's
    // directory; what an earlier run left under the same name is removed first.
    Dir = fs::temp_directory_path() / ("zoxzub-guard-" + std::to_string(getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Path = (Dir / "GUARD.DAT").string();
  }
  ~LoginGuardFile() override { fs::remove_all(Dir); }
  fs::path Dir;
  std::string Path;
  door::GuardConfig Cfg;  // 15 minutes: entries are kept for 30, new characters for an hour
};

// Adding an entry also drops the ones too old to matter, judged by the time of the new entry. At
// kNow the failure is 3600 seconds old, past its 30 minutes, while the new character at 3599 is
// one second short of its hour and stays.
TEST_F(LoginGuardFile, AddsReadsAndForgetsWhatNoLimitNeeds) {
  EXPECT_TRUE(players::ReadGuardFile(Path).empty());  // missing: nothing happened
  ASSERT_EQ(players::AddGuardEntry(Path, Fail(kNow - 3600), Cfg), GuardWrite::Added);
  ASSERT_EQ(players::AddGuardEntry(Path, New(kNow - 3599), Cfg), GuardWrite::Added);
  ASSERT_EQ(players::AddGuardEntry(Path, Fail(kNow - 10, "2001:db8::/64"), Cfg), GuardWrite::Added);
  // Mode 0660: doors run by other users of the group must be able to write too, and a common umask
  // of 022 would take that bit from a plainly created file.
  EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
  std::vector<GuardEntry> after;
  // The empty braces pass no check, so the entry goes in unconditionally; after receives the list
  // as it now stands in the file.
  ASSERT_EQ(players::AddGuardEntry(Path, New(kNow), Cfg, {}, &after), GuardWrite::Added);
  const std::vector<GuardEntry> kept{New(kNow - 3599), Fail(kNow - 10, "2001:db8::/64"), New(kNow)};
  EXPECT_EQ(after, kept);
  EXPECT_EQ(players::ReadGuardFile(Path), kept);
  std::ifstream in(Path);
  std::string first;
  std::getline(in, first);
  // One entry per line: seconds, a letter for the event (N or F), then the address key.
  EXPECT_EQ(first, std::to_string(kNow - 3599) + " N 10.0.0.1");
}

TEST_F(LoginGuardFile, ARefusedEntryIsNotWrittenAndTornLinesAreSkipped) {
  // A line counts only if it is a number, a known letter and an address with nothing behind. The
  // last one lacks its line end but still has that shape, so it is read with the shortened
  // address.
  std::ofstream(Path) << kNow - 5 << " N 10.0.0.1\n"
                      << "12 X 10.0.0.1\ngarbage\n"
                      << kNow - 4 << " N 10.0.0.1 and more\n"
                      << kNow - 3 << " N 10.0.0.1\n"
                      << kNow - 2 << " F 10.0";  // cut off mid-line
  EXPECT_EQ(players::ReadGuardFile(Path), (std::vector<GuardEntry>{New(kNow - 5), New(kNow - 3), Fail(kNow - 2, "10.0")}));
  door::GuardConfig two = Cfg;
  two.NewPerHour = 2;
  auto mayRegister = [&](const std::vector<GuardEntry>& e) { return players::MayRegister(e, "10.0.0.1", kNow, two); };
  EXPECT_EQ(players::AddGuardEntry(Path, New(kNow), two, mayRegister), GuardWrite::Refused);
  EXPECT_EQ(players::ReadGuardFile(Path).size(), 3u);
  EXPECT_EQ(players::AddGuardEntry(Path, New(kNow, "10.0.0.2"), two,
                                   [&](const std::vector<GuardEntry>& e) { return players::MayRegister(e, "10.0.0.2", kNow, two); }),
            GuardWrite::Added);
}

TEST_F(LoginGuardFile, KeepsTheNewestWhenFull) {
  std::ofstream out(Path);
  for (size_t i = 0; i < players::kMaxGuardEntries + 50; ++i) out << kNow - 100 + int64_t(i) / 100 << " F 10.9.9.9\n";
  // Closing writes out the buffered lines, which the next call has to find in the file.
  out.close();
  std::vector<GuardEntry> after;
  ASSERT_EQ(players::AddGuardEntry(Path, Fail(kNow), Cfg, {}, &after), GuardWrite::Added);
  // 50 lines too many plus the new one make 51 entries that have to go, and the new one must not
  // be among them.
  ASSERT_EQ(after.size(), players::kMaxGuardEntries);
  EXPECT_EQ(after.back(), Fail(kNow));
  EXPECT_EQ(players::ReadGuardFile(Path).size(), players::kMaxGuardEntries);
}

TEST_F(LoginGuardFile, ADirectoryInItsPlaceFailsWithoutHarm) {
  fs::create_directories(Path);
  EXPECT_EQ(players::AddGuardEntry(Path, Fail(kNow), Cfg), GuardWrite::Failed);
  EXPECT_TRUE(players::ReadGuardFile(Path).empty());
}

// Doors write the file at the same time: no entry is lost, and a limit
// checked under the lock lets no more through than it allows.
TEST_F(LoginGuardFile, ManyProcessesAtOnce) {
  // Eight children add 40 failures each, 320 in all, and try for 320 new characters where 5 are
  // allowed.
  constexpr int kProcs = 8, kEach = 40;
  door::GuardConfig cfg = Cfg;
  cfg.NewPerHour = 5;
  // A failed expectation inside a forked child would stay in that child's memory, so children
  // report by return value: the number of characters allowed, at most 40, or 200 for a failed
  // write.
  const std::vector<int> codes = testing_zox::ForkChildren(kProcs, [&](int p) {
    int allowed = 0;
    for (int k = 0; k < kEach; ++k) {
      if (players::AddGuardEntry(Path, Fail(kNow + k, "10.1.0." + std::to_string(p)), cfg) != GuardWrite::Added)
        return 200;
      // All children use one address here, so they compete for the same 5 places; a refusal is an
      // expected answer and only Failed counts as an error.
      const GuardWrite w = players::AddGuardEntry(Path, New(kNow + k, "10.2.2.2"), cfg, [&](const auto& e) {
        return players::MayRegister(e, "10.2.2.2", kNow + k, cfg);
      });
      if (w == GuardWrite::Failed) return 200;
      allowed += w == GuardWrite::Added;
    }
    return allowed;
  });
  int allowed = 0;
  for (int c : codes) {
    ASSERT_LT(c, 200);
    allowed += c;
  }
  EXPECT_EQ(allowed, 5);
  const std::vector<GuardEntry> entries = players::ReadGuardFile(Path);
  EXPECT_EQ(entries.size(), size_t(kProcs * kEach + 5));
  // Each failure has its own pair of address and time, and a set merges duplicates, so 320 pairs
  // show that none was overwritten by another process.
  std::set<std::pair<std::string, int64_t>> fails;
  for (const GuardEntry& e : entries)
    if (e.Event == GuardEvent::FailedLogin) fails.insert({e.Address, e.At});
  EXPECT_EQ(fails.size(), size_t(kProcs * kEach));
}

}  // namespace
