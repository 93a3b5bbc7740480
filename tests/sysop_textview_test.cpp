// The text-file viewer: pages, keys, the brace filter and its scratch file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "door/door.h"
#include "door/sysop.h"
#include "harness/scenario.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

using door::gDoor;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Scenario;
using testing_zox::VisibleText;
namespace fs = std::filesystem;

namespace {

// Pages compares this with whole lines, so it has to equal the prompt's visible text exactly,
// without colour codes or line end.
constexpr const char* kPrompt = "[Q]uit [T]op [B]ottom [P]revious [N]ext";

// Runs the test in the installation directory (the scratch file's place).
struct InDir {
  // Old is filled before the body changes directory. The tests declare this after their Scenario,
  // so it is destroyed first and the process has left the scenario's directory before the Scenario
  // goes.
  explicit InDir(const fs::path& dir) : Old(fs::current_path()) { fs::current_path(dir); }
  ~InDir() { fs::current_path(Old); }
  fs::path Old;
};

// Binary mode keeps \r\n, a lone \r and a lone \n as given, and the temporary stream closes at the
// end of the statement, before the viewer opens the file.
void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string NumberedLines(int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) t += "Line " + std::to_string(i) + "\r\n";
  return t;
}

// The first and last line of every page the caller was shown.
std::vector<std::pair<std::string, std::string>> Pages(const std::string& sent) {
  std::vector<std::pair<std::string, std::string>> pages;
  std::string text = VisibleText(sent);
  std::vector<std::string> lines;
  size_t p = 0;
  for (size_t e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
    lines.push_back(text.substr(p, e - p));
  std::vector<std::string> page;
  for (const std::string& l : lines) {
    if (l == kPrompt) {
      // the rule is the line before the prompt
      if (page.size() >= 2) pages.push_back({page.front(), page[page.size() - 2]});
      page.clear();
    } else {
      page.push_back(l);
    }
  }
  return pages;
}

// A keyboard without keys that looks around whenever the door asks it.
struct WatchKeyboard : platform::Keyboard {
  explicit WatchKeyboard(std::function<void()> fn) : Fn(std::move(fn)) {}
  // Reports no key on any poll, so the door goes on waiting and Fn runs again and again while it
  // does.
  bool KeyPressed() override {
    Fn();
    return false;
  }
  uint8_t ReadKey() override { return 0; }
  std::function<void()> Fn;
};

// symlink_status looks at the link itself, so a link without a target counts as left behind too.
bool ScratchLeft(const Scenario& s) { return fs::exists(fs::symlink_status(s.Dir / "TDAt.DAT")); }

TEST(TextViewer, BottomInATenLineFileShowsItFromTheStart) {
  Scenario s;
  InDir here(s.Dir);
  WriteText(s.Dir / "TEN.TXT", NumberedLines(10));
  s.Keys("bn");
  s.Call([&] { door::DoorShowTextFile("ten.txt"); });
  const auto pages = Pages(s.Sent());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_THAT(pages[0].first, HasSubstr("Line 1"));
  EXPECT_EQ(pages[0].second, "Line 10");
  EXPECT_EQ(pages[1], (std::pair<std::string, std::string>{"Line 1", "Line 10"}));
  EXPECT_FALSE(ScratchLeft(s));
}

TEST(TextViewer, PagingKeysInAFiftyLineFile) {
  Scenario s;
  InDir here(s.Dir);
  WriteText(s.Dir / "FIFTY.TXT", NumberedLines(50));
  // P on the first page, N, N (the short last page), P, B, T, Q
  s.Keys("pnnpbtq");
  s.Call([&] { door::DoorShowTextFile("FIFTY.TXT"); });
  const auto pages = Pages(s.Sent());
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Line 1", "Line 20"},  {"Line 1", "Line 20"},  {"Line 21", "Line 40"},
      {"Line 41", "Line 50"}, {"Line 21", "Line 40"}, {"Line 31", "Line 50"},
      {"Line 1", "Line 20"},
  };
  ASSERT_EQ(pages.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_THAT(pages[i].first, HasSubstr(want[i].first)) << i;
    EXPECT_EQ(pages[i].second, want[i].second) << i;
  }
  EXPECT_FALSE(ScratchLeft(s));
  // the caller's screen is cleared once; the local one before every page
  EXPECT_EQ(VisibleText(s.Sent()).find("Line 1\r\n"), 0u);
  EXPECT_THAT(s.Row(1), HasSubstr("Line 1"));
}

TEST(TextViewer, BracesFormFeedsLongLinesAndTheRule) {
  Scenario s;
  InDir here(s.Dir);
  // The first line loses {x1}. In the second the lone } stays, {c} goes, and {open without an end
  // drops the rest, leaving "a}bd". The form feed becomes a space, a lone \r or \n ends a line,
  // and of the 200 w only 128 are shown.
  WriteText(s.Dir / "F.TXT", "Hallo {x1}Welt\na}b{c}d{open\nform\ffeed\r" + std::string(200, 'w') +
                                 "\nlast line without end");
  s.Keys("x");
  s.Call([&] { door::DoorShowTextFile("F.TXT"); });
  const std::string text = VisibleText(s.Sent());
  EXPECT_THAT(text, HasSubstr("Hallo Welt\r\na}bd\r\nform feed\r\n" + std::string(128, 'w') +
                              "\r\nlast line without end\r\n"));
  EXPECT_THAT(s.Sent(), HasSubstr("\x1b[34m" + std::string(79, '\xc4') + "\r\n\x1b[0m" +
                                  kPrompt + "\r\n"));
}

TEST(TextViewer, EmptyAndMissingFiles) {
  Scenario s;
  InDir here(s.Dir);
  WriteText(s.Dir / "EMPTY.TXT", "");
  s.Remote();
  s.Call([&] {
    door::DoorShowTextFile("NOPE.TXT");
    // The raw bytes are compared here: a missing file must not even clear the caller's screen. The
    // empty file below does clear it, so there only the visible text is empty.
    EXPECT_EQ(s.TakeSent(), "");
    door::DoorShowTextFile(s.Dir.string());  // a directory is no text file
    EXPECT_EQ(s.TakeSent(), "");
    door::DoorShowTextFile("EMPTY.TXT");
    EXPECT_EQ(VisibleText(s.TakeSent()), "");  // cleared, nothing to page
  });
  EXPECT_FALSE(ScratchLeft(s));
}

TEST(TextViewer, ScratchFileGoesWhenTheCarrierDropsAtThePrompt) {
  Scenario s;
  InDir here(s.Dir);
  WriteText(s.Dir / "T.TXT", NumberedLines(30));
  s.Keys("n");  // then the carrier drops while the last page waits
  // Set once the scratch file has been seen during a poll. Without it the last check would also
  // pass if no scratch file had ever been made.
  bool sawScratch = false;
  WatchKeyboard watch([&] { sawScratch = sawScratch || ScratchLeft(s); });
  const int rc = s.Call([&] {
    platform::WirePc(&s.Screen, &watch, &s.Line);
    door::DoorShowTextFile("T.TXT");
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(sawScratch);
  EXPECT_THAT(s.Sent(), HasSubstr("Line 30"));
  EXPECT_FALSE(ScratchLeft(s));
}

TEST(TextViewer, ScratchFileNeverOverwritesWhatIsThere) {
  Scenario s;
  InDir here(s.Dir);
  WriteText(s.Dir / "VICTIM", "precious");
  // Opening the scratch name for writing would follow this link and truncate VICTIM, so the viewer
  // has to notice that the name is taken.
  fs::create_symlink(s.Dir / "VICTIM", s.Dir / "TDAt.DAT");
  WriteText(s.Dir / "T.TXT", NumberedLines(3));
  s.Keys("q");
  s.Call([&] { door::DoorShowTextFile("T.TXT"); });
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Line 1\r\nLine 2\r\nLine 3\r\n"));
  EXPECT_EQ(s.ReadFile("VICTIM"), "precious");
  EXPECT_TRUE(fs::is_symlink(s.Dir / "TDAt.DAT"));  // not ours to remove
}

// With the scratch name taken here and TMPDIR naming nothing, the viewer
// still shows the file (through /tmp) instead of ending the door.
TEST(TextViewer, ScratchFileWhenTheTemporaryDirectoryIsUnusable) {
  Scenario s;
  InDir here(s.Dir);
  WriteText(s.Dir / "TDAt.DAT", "another node's");
  WriteText(s.Dir / "T.TXT", NumberedLines(3));
  // The value is copied because setenv may invalidate the pointer from getenv. The pointer itself
  // is still tested later, to tell an unset variable from an empty one.
  const char* old = getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", "/nonexistent/dir", 1);
  s.Keys("q");
  s.Call([&] { door::DoorShowTextFile("T.TXT"); });
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Line 3\r\n"));
  EXPECT_EQ(s.ReadFile("TDAt.DAT"), "another node's");
}

TEST(TextViewer, ScratchFileInAPrivateDirectoryWhenHereIsReadOnly) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  Scenario s;
  const fs::path ro = s.Dir / "RO";
  fs::create_directory(ro);
  WriteText(s.Dir / "T.TXT", NumberedLines(3));
  // Read and execute let the process enter and list the directory, but without write permission no
  // file can be created in it.
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  {
    InDir here(ro);
    s.Keys("q");
    s.Call([&] { door::DoorShowTextFile((s.Dir / "T.TXT").string()); });
  }
  fs::permissions(ro, fs::perms::owner_all);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Line 3\r\n"));
  EXPECT_TRUE(fs::is_empty(ro));
}

TEST(FunctionKeys, ThreeAsksForTheFileOnTheLocalScreen) {
  Scenario s;
  InDir here(s.Dir);
  WriteText(s.Dir / "NEWS.TXT", "Neuigkeiten\r\n");
  s.Remote();
  s.Line.DropWhenEmpty = false;
  // The backspace takes back the x: "news.tx" becomes "news.t", and "xt" completes "news.txt",
  // which finds NEWS.TXT. The q then leaves the viewer. The last F3 gets an empty name, and only k
  // comes out of DoorReadKey.
  s.LocalExtended(platform::scan::F3).LocalKeys("news.tx\bxt\rq");
  s.LocalExtended(platform::scan::F3).LocalKeys("gone.txt\r");
  s.LocalExtended(platform::scan::F3).LocalKeys("\r").LocalKeys("k");
  int64_t before = 0, after = 0;
  std::string screen;
  s.Call([&] {
    before = s.Clock.NowMs();
    EXPECT_EQ(door::DoorReadKey(), 'k');
    after = s.Clock.NowMs();
    screen = s.ScreenText();
  });
  const std::string sent = VisibleText(s.Sent());
  EXPECT_THAT(sent, HasSubstr("Neuigkeiten\r\n"));
  EXPECT_THAT(sent, Not(HasSubstr("Textfile name")));
  EXPECT_THAT(sent, Not(HasSubstr("gibt es nicht")));
  EXPECT_THAT(screen, HasSubstr("Textfile name + Path: gone.txt"));
  EXPECT_THAT(screen, HasSubstr("Dieses File gibt es nicht"));
  EXPECT_GE(after - before, 2 * 1500);  // a missing and an empty name
  EXPECT_FALSE(ScratchLeft(s));
}

}  // namespace
