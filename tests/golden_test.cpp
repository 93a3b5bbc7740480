// Golden room transcripts: for each tests/golden/NAME.keys, the lines a
// caller types in a room, and in NAME.out the exact bytes he receives for
// them under the harness's fixed seed (code page 437 and ANSI sequences as
// sent), compared byte for byte.
//
// A .keys file is a header of "field: value" lines, a line "--", then the
// typed lines (each is sent followed by Enter; an empty line is a bare
// Enter). Header fields: room (required), ansi (yes/no, default yes), seed,
// money, bank, hitpoints, strength, experience, mission, flag (N=V), item
// (the next free slot), female (yes/no). Lines starting with '#' are notes.
//
// The .out file holds the bytes escaped so that a diff reads well: "\e" for
// escape, "\\" for a backslash, "\r\n" followed by a line break, other
// control bytes and bytes above 126 as "\xNN". To accept a change of text,
// regenerate the transcripts and read their diff (docs/ROOMS.md):
//
//   ZOX_GOLDEN_UPDATE=1 build/bin/zoxzub_tests --gtest_filter='*Golden*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine_support.h"
#include "session/state.h"
#include "support_escape.h"

using namespace testing_zox;

namespace {

const std::filesystem::path kGoldenDir = std::filesystem::path(ZOX_SOURCE_DIR) / "tests" / "golden";

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Transcript {
  std::string Room;
  bool Ansi = true;
  uint32_t Seed = 1;
  players::PlayerRecord Player = John();
  std::string Keys;
};

// Reads a .keys file; an error names the line it found wrong.
Transcript Parse(const std::filesystem::path& file) {
  Transcript t;
  std::istringstream in(ReadAll(file));
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      if (line.empty() || line[0] == '#') continue;
      if (line == "--") {
        header = false;
        continue;
      }
      const size_t colon = line.find(": ");
      if (colon == std::string::npos) throw std::runtime_error("not a header field: " + line);
      const std::string field = line.substr(0, colon), value = line.substr(colon + 2);
      auto& p = t.Player;
      if (field == "room") t.Room = value;
      else if (field == "ansi") t.Ansi = value == "yes";
      else if (field == "seed") t.Seed = static_cast<uint32_t>(std::stoul(value));
      else if (field == "money") p.Money = std::stoi(value);
      else if (field == "bank") p.BankBalance = std::stoi(value);
      else if (field == "hitpoints") p.HitPoints = static_cast<int8_t>(std::stoi(value));
      else if (field == "strength") p.Strength = static_cast<int8_t>(std::stoi(value));
      else if (field == "experience") p.Experience = std::stoi(value);
      else if (field == "mission") p.Mission = static_cast<uint8_t>(std::stoi(value));
      else if (field == "female") p.Flags[1] = value == "yes";
      else if (field == "flag") {
        const size_t eq = value.find('=');
        p.Flags.at(std::stoul(value.substr(0, eq))) = static_cast<uint8_t>(std::stoi(value.substr(eq + 1)));
      } else if (field == "item") {
        const auto free = std::find_if(p.Items.begin() + 1, p.Items.end(),
                                       [](const std::string& s) { return s == "nix" || s.empty(); });
        if (free == p.Items.end()) throw std::runtime_error("no free slot for " + value);
        *free = value;
      } else {
        throw std::runtime_error("unknown header field: " + field);
      }
      continue;
    }
    t.Keys += line + "\r";
  }
  if (t.Room.empty()) throw std::runtime_error("no room: field");
  return t;
}

std::vector<std::string> TranscriptNames() {
  std::vector<std::string> names;
  if (std::filesystem::is_directory(kGoldenDir))
    for (const auto& e : std::filesystem::directory_iterator(kGoldenDir))
      if (e.path().extension() == ".keys") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The first line where two escaped transcripts part, for the failure text.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + ":\n  want: " + (ha ? la : "(end)") + "\n  got:  " + (hb ? lb : "(end)");
  }
}

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, TheCallerReceivesExactlyTheTranscript) {
  const std::filesystem::path keys = kGoldenDir / (GetParam() + ".keys");
  const std::filesystem::path out = kGoldenDir / (GetParam() + ".out");
  const Transcript t = Parse(keys);
  Scenario s(t.Seed);
  s.Remote();
  // As the program starts: no run flags, no switches of the call.
  session::gSession.Run = {};
  session::gSession.SessionFlags = {};
  session::gSession.DonationState = 0;
  PlayFrom(s, t.Room, t.Keys, t.Player, t.Ansi);
  const std::string got = Escape(s.Sent());
  if (std::getenv("ZOX_GOLDEN_UPDATE")) {
    std::ofstream(out, std::ios::binary | std::ios::trunc) << got;
    GTEST_SKIP() << "written " << out;
  }
  ASSERT_TRUE(std::filesystem::exists(out)) << out << " is missing: run with ZOX_GOLDEN_UPDATE=1";
  const std::string want = ReadAll(out);
  EXPECT_TRUE(want == got) << GetParam() << " differs at " << FirstDifference(want, got);
}

INSTANTIATE_TEST_SUITE_P(Rooms, Golden, testing::ValuesIn(TranscriptNames()),
                         [](const testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param;
                           std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return n;
                         });

TEST(GoldenFormat, EscapingKeepsEveryByteApart) {
  EXPECT_EQ(Escape("A\r\nB"), "A\\r\\n\nB");
  EXPECT_EQ(Escape("\x1b[1;31m\\\xdb\r\x07\n"), "\\e[1;31m\\\\\\xdb\\r\\x07\\n");
  EXPECT_NE(Escape("\\e"), Escape("\x1b"));
  EXPECT_NE(Escape("\\xdb"), Escape("\xdb"));
}

}  // namespace
