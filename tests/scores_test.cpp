// The score bulletins: the ranking read from USERS.MUD beside the nodes,
// its three renderings byte for byte, and the program as a board's event
// runs it.
//
// The expected renderings live in tests/scores/; the ANSI one escaped as
// the golden transcripts are ("\e", "\xNN", "\r\n" ending a line). To
// accept a change, regenerate them and read their diff:
//
//   ZOX_GOLDEN_UPDATE=1 build/bin/zoxzub_tests --gtest_filter='Scores*'
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "door/door.h"
#include "harness/scenario.h"
#include "platform/datafile.h"
#include "players/player_record.h"
#include "players/scores.h"
#include "players_support.h"
#include "support_door.h"
#include "support_escape.h"

using players::PlayerRecord;
using players::Ranking;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Character;
using testing_zox::Escape;

namespace {
namespace fs = std::filesystem;

const fs::path kExpectedDir = fs::path(ZOX_SOURCE_DIR) / "tests" / "scores";

// A directory of its own for one test, removed at its end.
struct TempDir {
  explicit TempDir(const std::string& tag)
      : Path(fs::temp_directory_path() / ("zoxzub-scores-" + tag + "-" + std::to_string(getpid()))) {
    fs::remove_all(Path);
    fs::create_directories(Path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  std::string Str() const { return Path.string(); }
  fs::path Path;
};

std::string Bytes(const PlayerRecord& r) {
  const players::RecordBytes b = players::EncodeRecord(r);
  return std::string(b.begin(), b.end());
}

PlayerRecord Player(const std::string& name, const std::string& calling, int32_t xp, int32_t money,
                    int32_t bank = 0, const std::string& place = "Mainstreet", uint8_t mission = 0,
                    bool female = false) {
  PlayerRecord r = Character(name, "pw", calling, female);
  r.Calling = calling;  // as stored, controls and all
  r.Experience = xp;
  r.Money = money;
  r.BankBalance = bank;
  r.Location = place;
  r.Mission = mission;
  return r;
}

// Players whose names, callings and places try everything a caller could
// type or a damaged file could hold, plus ones that do not count, and a
// short piece of a record at the end.
std::string HostileFile() {
  std::string f;
  f += Bytes(Player("\x1b[2J\x1b[1;31mHACKER\x1b[0m\x1b]0;owned\x07", "<script>alert(1)</script>", 5000, 5, 0,
                    "Hafen", 13, true));
  f += Bytes(Player("TOM & JERRY \"DIE\" 'ZWEI'", "Messias & Co", 1200, 1003, 500, "Galbar", 9));
  f += Bytes(Player("KARL KLAMMER", "Zwerg", 1200, 1503, 0, "Mainstreet", 4));
  f += Bytes(Player("J\x94RG M\x9aLLER", "Gro\xe1maul B\x84""cker", 1200, 1000, 0, "Mainstreet Sued", 2));
  f += Bytes(Player("CTRL\x01\x07\x08\t\r\n\x1a\x7f\x9b[31mNAME\xff!", "Elfe\x1b", 0, -50, 0, "", 200, true));
  f += Bytes(Player("\xc9\xcd\xbb BOX \xdb\xb0\xe1\xfe", "Geist", 50, 7, 0, "Kirche", 6));
  {
    // Every length byte 255: the fields read as their whole width.
    std::string r = Bytes(Player("", "", 10, INT32_MAX, INT32_MAX, "", 5));
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx";
    r.replace(players::offs::Name, 61, "\xff" + name);
    r.replace(players::offs::Calling, 21, "\xff" + std::string(20, 'Y'));
    r.replace(players::offs::Location, 21, "\xff" + std::string(20, 'Z'));
    f += r;
  }
  f += Bytes(Player("ZACK", "Baer", -5, 0, 0, "Park", 1));
  PlayerRecord killed = Player("DEAD MAN", "Zombie", 99999, 99999);
  killed.Flags[4] = 1;
  f += Bytes(killed);
  f += Bytes(Player("", "Niemand", 99999, 0));
  f += Bytes(Player("\x1b\x07  ", "Nur Steuerzeichen", 99999, 0));
  return f + std::string(100, '\x55');
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares with tests/scores/NAME, or writes it under ZOX_GOLDEN_UPDATE.
void ExpectFile(const std::string& name, const std::string& bytes) {
  const fs::path file = kExpectedDir / name;
  if (std::getenv("ZOX_GOLDEN_UPDATE")) {
    fs::create_directories(kExpectedDir);
    Write(file, bytes);
  }
  ASSERT_TRUE(fs::exists(file)) << file << " is missing: run with ZOX_GOLDEN_UPDATE=1";
  EXPECT_TRUE(Read(file) == bytes) << name << " differs: run with ZOX_GOLDEN_UPDATE=1 and read the diff";
}

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t e; (e = text.find(end, at)) != std::string::npos; at = e + end.size()) lines.push_back(text.substr(at, e - at));
  EXPECT_EQ(at, text.size()) << "text after the last line end";
  return lines;
}

std::vector<std::string> Names(const Ranking& r) {
  std::vector<std::string> names;
  for (const auto& e : r.Entries) names.push_back(e.Name);
  return names;
}

// What a terminal would see of the ANSI bulletin: the colour, clear and
// home sequences it is made of taken out.
std::string WithoutOwnSequences(const std::string& ansi) {
  return std::regex_replace(ansi, std::regex("\x1b\\[[0-9;]*[mJH]"), "");
}

TEST(Scores, RanksByExperienceThenMoneyThenNameAndLeavesOutWhoDoesNotCount) {
  TempDir d("rank");
  Write(d.Path / "USERS.MUD", HostileFile());
  const Ranking r = players::ReadRanking(d.Str(), 0);
  ASSERT_EQ(r.Error, "");
  // Killed, nameless and control-only records do not count.
  EXPECT_EQ(r.Characters, 8u);
  ASSERT_EQ(r.Entries.size(), 8u);
  EXPECT_THAT(Names(r)[0], HasSubstr("HACKER"));
  EXPECT_EQ(Names(r)[1], "KARL KLAMMER");  // same experience and money as TOM: by name
  EXPECT_EQ(Names(r)[2], "TOM & JERRY \"DIE\" 'ZWEI'");
  EXPECT_EQ(Names(r)[3], "J\x94RG M\x9aLLER");  // same experience, less money
  EXPECT_EQ(r.Entries[5].Money, 2 * int64_t(INT32_MAX));  // cash and bank without overflow
  EXPECT_EQ(Names(r)[7], "ZACK");
  for (size_t i = 0; i < r.Entries.size(); ++i) EXPECT_EQ(r.Entries[i].Rank, i + 1);
  // The piece of a record at the end is read past, and said.
  ASSERT_EQ(r.Warnings.size(), 1u);
  EXPECT_THAT(r.Warnings[0], HasSubstr("ends in 100 bytes of a damaged record"));
}

TEST(Scores, HostileNamesRenderByteForByteInEachFormat) {
  TempDir d("hostile");
  Write(d.Path / "USERS.MUD", HostileFile());
  const Ranking r = players::ReadRanking(d.Str(), players::kDefaultTop);
  ExpectFile("hostile.ansi.expected", Escape(players::RenderAnsi(r)));
  ExpectFile("hostile.ascii.expected", players::RenderAscii(r));
  ExpectFile("hostile.html.expected", players::RenderHtml(r));
}

TEST(Scores, AnEmptyFileRendersItsFrameInEachFormat) {
  TempDir d("empty");
  Write(d.Path / "USERS.MUD", "");
  const Ranking r = players::ReadRanking(d.Str(), players::kDefaultTop);
  ASSERT_EQ(r.Error, "");
  EXPECT_TRUE(r.Entries.empty());
  EXPECT_TRUE(r.Warnings.empty());
  ExpectFile("empty.ansi.expected", Escape(players::RenderAnsi(r)));
  ExpectFile("empty.ascii.expected", players::RenderAscii(r));
  ExpectFile("empty.html.expected", players::RenderHtml(r));
}

// Whatever a name holds, the bulletin's own bytes stay in charge: no
// control byte of a player reaches the terminal, no markup the page.
TEST(Scores, NoNameReachesOutOfItsPlace) {
  TempDir d("escape");
  Write(d.Path / "USERS.MUD", HostileFile());
  const Ranking r = players::ReadRanking(d.Str(), 0);

  const std::string ansi = players::RenderAnsi(r);
  const std::string seen = WithoutOwnSequences(ansi);
  for (const std::string& line : Lines(seen, "\r\n")) {
    EXPECT_EQ(line.size(), 79u) << line;
    for (const char c : line) EXPECT_TRUE(uint8_t(c) >= 32 && uint8_t(c) != 127) << Escape(line);
  }

  const std::string ascii = players::RenderAscii(r);
  for (const std::string& line : Lines(ascii, "\r\n")) {
    EXPECT_EQ(line.size(), 79u) << line;
    for (const char c : line) EXPECT_TRUE(c >= 32 && c < 127) << Escape(line);
  }
  EXPECT_THAT(ascii, HasSubstr("JoeRG MUELLER, der Grossmaul Baecker"));

  const std::string html = players::RenderHtml(r);
  EXPECT_THAT(html, Not(HasSubstr("<script")));
  EXPECT_THAT(html, HasSubstr("die &lt;script&gt;alert(1)&lt;/sc<"));
  EXPECT_THAT(html, HasSubstr("TOM &amp; JERRY &quot;DIE&quot; &#39;ZWEI&#39;"));
  EXPECT_THAT(html, HasSubstr("J\xc3\xb6RG M\xc3\x9cLLER"));  // JöRG MÜLLER
  for (const char c : html) EXPECT_TRUE(uint8_t(c) >= 32 || c == '\n') << int(c);
}

// The ANSI bulletin on the PC's screen as its ANSI driver draws it: the
// frame's sides in the first and the 79th column of every row, nothing
// wrapped or moved by a name.
TEST(Scores, TheAnsiBulletinDrawsItsFrameOnThePcScreen) {
  TempDir d("screen");
  Write(d.Path / "USERS.MUD", HostileFile());
  const std::string ansi = players::RenderAnsi(players::ReadRanking(d.Str(), players::kDefaultTop));
  testing_zox::Scenario s;
  s.Call([&] { door::LocalAnsiWrite(ansi); });
  const std::string top = s.Row(1), bottom = s.Row(18);
  EXPECT_EQ(top.substr(0, 1) + top.substr(78, 2), "\xc9\xbb ");
  EXPECT_THAT(top, HasSubstr(" ZOX!ZUB v2.6 \xfe DiE BESTENLiSTE "));
  for (int row = 2; row <= 17; ++row) EXPECT_EQ(s.Row(row).substr(0, 1) + s.Row(row).substr(78, 2), "\xba\xba ") << row;
  EXPECT_EQ(bottom.substr(0, 1) + bottom.substr(78, 2), "\xc8\xbc ");
  EXPECT_THAT(s.Row(2), HasSubstr("  1. [2J[1;31mHACKER[0m]0;owned, die <script>alert(1)</sc "));
  EXPECT_THAT(s.Row(8), HasSubstr("  4. J\x94RG M\x9aLLER, der Gro\xe1maul B\x84""cker "));
  EXPECT_EQ(s.Row(19), std::string(80, ' '));
}

TEST(Scores, TopKeepsTheBestAndTheDefaultFitsA24RowScreen) {
  TempDir d("top");
  std::string f;
  for (int i = 0; i < 30; ++i) f += Bytes(Player(testing_zox::Numbered("SPIELER ", 100 + i), "Zwerg", i * 10, 0));
  Write(d.Path / "USERS.MUD", f);

  const Ranking all = players::ReadRanking(d.Str(), 0);
  ASSERT_EQ(all.Entries.size(), 30u);
  const Ranking three = players::ReadRanking(d.Str(), 3);
  EXPECT_EQ(three.Characters, 30u);
  const std::vector<std::string> best = Names(all);
  EXPECT_EQ(Names(three), std::vector<std::string>(best.begin(), best.begin() + 3));
  EXPECT_EQ(Names(three)[0], "SPIELER 129");
  EXPECT_THAT(players::RenderAscii(three), HasSubstr(" Top 3 von 30 Charakteren "));

  const Ranking board = players::ReadRanking(d.Str(), players::kDefaultTop);
  EXPECT_EQ(Lines(players::RenderAnsi(board), "\r\n").size(), 22u);
  EXPECT_EQ(Lines(players::RenderAscii(board), "\r\n").size(), 22u);
  EXPECT_EQ(Lines(players::RenderAscii(all), "\r\n").size(), 62u);
}

TEST(Scores, TheFileIsFoundUnderAnyCaseAndBadPlacesAreSaid) {
  TempDir d("errors");
  EXPECT_THAT(players::ReadRanking((d.Path / "nowhere").string(), 10).Error, HasSubstr("No such file"));
  Write(d.Path / "plain", "x");
  EXPECT_THAT(players::ReadRanking((d.Path / "plain").string(), 10).Error, HasSubstr("is not a directory"));
  EXPECT_THAT(players::ReadRanking(d.Str(), 10).Error, HasSubstr("no USERS.MUD in"));

  fs::create_directories(d.Path / "dir" / "USERS.MUD");
  EXPECT_THAT(players::ReadRanking((d.Path / "dir").string(), 10).Error, HasSubstr("is not a regular file"));
  // A FIFO in its place neither stops the open nor is read.
  fs::create_directories(d.Path / "fifo");
  ASSERT_EQ(mkfifo((d.Path / "fifo" / "USERS.MUD").c_str(), 0600), 0);
  EXPECT_THAT(players::ReadRanking((d.Path / "fifo").string(), 10).Error, HasSubstr("is not a regular file"));

  fs::create_directories(d.Path / "lower");
  Write(d.Path / "lower" / "users.mud", Bytes(Player("KLEIN", "Zwerg", 1, 1)));
  const Ranking lower = players::ReadRanking((d.Path / "lower").string(), 10);
  EXPECT_EQ(lower.Error, "");
  EXPECT_EQ(Names(lower), std::vector<std::string>{"KLEIN"});
}

// The purge holds the whole file while it copies it; the bulletin reads
// on meanwhile (the purge never writes the file it replaces).
TEST(Scores, AMaintenanceRunInProgressDoesNotHoldTheReaderUp) {
  testing_zox::Scenario s;
  PlayerRecord killed = Character("A");
  killed.Flags[4] = 1;
  testing_zox::WriteUsers(s, {killed, Player("B", "Zwerg", 20, 0), Player("C", "Elfe", 30, 0)});
  static std::string gDir;
  static Ranking gSeen;
  gDir = s.Dir.string();
  s.Caller("SYSTEM", "MAINTENANCE");
  EXPECT_EQ(s.Call([] { players::MaintenancePurge([] { gSeen = players::ReadRanking(gDir, 10); }); }), 0);
  EXPECT_EQ(gSeen.Error, "");
  EXPECT_EQ(Names(gSeen), (std::vector<std::string>{"C", "B"}));
}

// A node saving its player over and over while the bulletin reads: every
// record read is one of the versions written, never a mix of both.
TEST(Scores, ReadingWhileADoorSavesNeverSeesATornRecord) {
  TempDir d("torn");
  const PlayerRecord a = Player(std::string(60, 'A'), std::string(20, 'a'), 111, 111, 0, std::string(20, 'H'), 1);
  const PlayerRecord b = Player(std::string(60, 'B'), std::string(20, 'b'), 222, 222, 0, std::string(20, 'K'), 2);
  std::string f;
  for (int i = 0; i < 12; ++i) f += Bytes(a);  // record 10 crosses a page boundary
  Write(d.Path / "USERS.MUD", f);

  const std::string path = (d.Path / "USERS.MUD").string();
  std::atomic<bool> done{false};
  std::thread door([&] {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    const players::RecordBytes bytes[2] = {players::EncodeRecord(a), players::EncodeRecord(b)};
    for (uint32_t n = 0; !done; ++n) {
      const int64_t at = int64_t(9 + n % 3) * int64_t(players::kRecordSize);
      // As SavePlayer writes: the record's lock, one write.
      platform::LockRange(fd, F_WRLCK, at, players::kRecordSize, true);
      platform::WriteAll(fd, bytes[(n / 3) % 2].data(), players::kRecordSize, at);
      platform::Unlock(fd, at, players::kRecordSize);
      std::this_thread::yield();
    }
    close(fd);
  });
  for (int round = 0; round < 300; ++round) {
    const Ranking r = players::ReadRanking(d.Str(), 0);
    ASSERT_EQ(r.Error, "");
    ASSERT_EQ(r.Entries.size(), 12u);
    for (const auto& e : r.Entries) {
      const PlayerRecord& v = e.Experience == 111 ? a : b;
      ASSERT_EQ(e.Name, v.Name);
      ASSERT_EQ(e.Calling, v.Calling);
      ASSERT_EQ(e.Money, v.Money);
      ASSERT_EQ(e.Location, v.Location);
      ASSERT_EQ(e.Mission, v.Mission);
    }
  }
  done = true;
  door.join();
}

TEST(Scores, EveryMissionStepHasItsWords) {
  std::vector<std::string> seen;
  for (int step = 0; step <= 14; ++step) {
    const std::string w = players::MissionWords(uint8_t(step));
    EXPECT_LE(w.size(), 22u) << w;  // the bulletin's column
    for (const char c : w) EXPECT_TRUE(c >= 32 && c < 127) << w;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), w), 0) << w;
    seen.push_back(w);
  }
  EXPECT_EQ(players::MissionWords(255), players::MissionWords(14));
}

// ---- the program ----

struct Result {
  int Code = -1;
  std::string Out, Err;
};

// Runs the installed zoxzub-scores with `args` (none may hold a quote).
Result RunScores(const TempDir& d, const fs::path& program, const std::string& args) {
  const fs::path out = d.Path / "stdout", err = d.Path / "stderr";
  const std::string cmd =
      "'" + program.string() + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
  const int status = std::system(cmd.c_str());
  Result r;
  r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.Out = Read(out);
  r.Err = Read(err);
  return r;
}

TEST(ScoresProgram, TheSetupInstallsItAndItWritesTheBulletin) {
  TempDir d("program");
  testing_zox::DoorInstallation inst(d.Path / "inst");
  ASSERT_TRUE(inst.Ok);
  const fs::path prog = inst.Dir / "zoxzub-scores";
  ASSERT_TRUE(fs::exists(prog));
  const std::string dir = inst.Dir.string();

  // Before the first caller there is no player file.
  Result r = RunScores(d, prog, dir);
  EXPECT_EQ(r.Code, 1);
  EXPECT_THAT(r.Err, HasSubstr("no USERS.MUD in"));

  Write(inst.Dir / "USERS.MUD", HostileFile());
  const Ranking ranking = players::ReadRanking(dir, players::kDefaultTop);
  r = RunScores(d, prog, dir);
  EXPECT_EQ(r.Code, 0);
  EXPECT_TRUE(r.Out == players::RenderAnsi(ranking));
  EXPECT_THAT(r.Err, HasSubstr("warning: ")) << "the short last record";
  r = RunScores(d, prog, "--format ascii --top 3 " + dir);
  EXPECT_EQ(r.Code, 0);
  EXPECT_TRUE(r.Out == players::RenderAscii(players::ReadRanking(dir, 3)));
  r = RunScores(d, prog, "-f html -o '" + (d.Path / "scores.html").string() + "' " + dir);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, "");
  EXPECT_TRUE(Read(d.Path / "scores.html") == players::RenderHtml(ranking));
  EXPECT_EQ(fs::status(d.Path / "scores.html").permissions(), fs::perms(0644));
  // Nothing is left beside the bulletin, and USERS.MUD is as it was.
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(d.Path)) ++files;
  EXPECT_EQ(files, 4u);  // inst, stdout, stderr, scores.html
  EXPECT_TRUE(Read(inst.Dir / "USERS.MUD") == HostileFile());

  r = RunScores(d, prog, "-o '" + (d.Path / "missing" / "x.ans").string() + "' " + dir);
  EXPECT_EQ(r.Code, 3);
  EXPECT_THAT(r.Err, HasSubstr("cannot write"));
}

TEST(ScoresProgram, HelpVersionAndBadCommandLines) {
  TempDir d("usage");
  const fs::path prog = fs::path(ZOX_BIN_DIR) / "zoxzub-scores";
  Write(d.Path / "USERS.MUD", "");
  const std::string dir = d.Str();

  Result r = RunScores(d, prog, "--help");
  EXPECT_EQ(r.Code, 0);
  EXPECT_THAT(r.Out, HasSubstr("usage: zoxzub-scores [--format ansi|ascii|html] [--top N] [--output FILE] DIR"));
  for (const char* option : {"--format", "--top", "--output", "--help", "--version"})
    EXPECT_THAT(r.Out, HasSubstr(option));
  r = RunScores(d, prog, "--version");
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, "zoxzub-scores 2.6\n");

  const struct {
    std::string Args, Says;
  } kBad[] = {
      {"", "which installation?"},
      {dir + " " + dir, "one directory only"},
      {"--format pdf " + dir, "--format takes ansi, ascii or html, not 'pdf'"},
      {"--top -1 " + dir, "--top takes a number from 0 (all) to 65536, not '-1'"},
      {"--top 3x " + dir, "not '3x'"},
      {"--top 99999 " + dir, "not '99999'"},
      {dir + " --top", "--top needs a value"},
      {"--bogus " + dir, "unknown option --bogus"},
      {"-x " + dir, "unknown option -x"},
  };
  for (const auto& bad : kBad) {
    r = RunScores(d, prog, bad.Args);
    EXPECT_EQ(r.Code, 2) << bad.Args;
    EXPECT_THAT(r.Err, HasSubstr(bad.Says)) << bad.Args;
    EXPECT_THAT(r.Err, HasSubstr("--help")) << bad.Args;
    EXPECT_EQ(r.Out, "") << bad.Args;
  }

  r = RunScores(d, prog, (d.Path / "nowhere").string());
  EXPECT_EQ(r.Code, 1);
  EXPECT_THAT(r.Err, HasSubstr("nowhere"));
  EXPECT_EQ(r.Out, "");
}

}  // namespace
