#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "door/door.h"
#include "engine_support.h"
#include "harness/caller_screen.h"
#include "harness/scenario.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

using door::gDoor;
using testing::HasSubstr;
using testing_zox::Scenario;

namespace {

// The first read takes the whole typed line, returns the part before the first semicolon and keeps
// the rest in gDoor.StackedCommands. The next two reads are served from there without any new key.
TEST(DoorReadLn, StackedCommandsAreHandedOutOneByOne) {
  Scenario s;
  s.Keys("LOOK;GO 2;TAKE 1\r");
  s.Line.DropWhenEmpty = false;
  std::vector<std::string> lines;
  s.Call([&] {
    for (int i = 0; i < 3; ++i) lines.push_back(door::DoorReadLn());
    EXPECT_EQ(gDoor.StackedCommands, "");
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"LOOK", "GO 2", "TAKE 1"}));
  // every key echoed once, then each stacked command echoed with its line end
  EXPECT_EQ(s.Sent(), "LOOK;GO 2;TAKE 1\r\nGO 2\r\nTAKE 1\r\n");
}

// A semicolon at the end does not stack an empty command, so the second read goes back to the
// keys. With StackingOn false the semicolon is an ordinary character.
TEST(DoorReadLn, TrailingSemicolonLeavesNothingStackedAndStackingCanBeOff) {
  Scenario s;
  s.Keys("LOOK;\rA;B\r");
  s.Line.DropWhenEmpty = false;
  s.Call([&] {
    EXPECT_EQ(door::DoorReadLn(), "LOOK");
    EXPECT_EQ(gDoor.StackedCommands, "");
    gDoor.StackingOn = false;
    EXPECT_EQ(door::DoorReadLn(), "A;B");
  });
}

// The first Backspace finds nothing to delete and sends nothing. The second one removes the B and
// sends back, blank, back, which wipes the character on the caller's screen.
TEST(DoorReadLn, BackspaceEditsAndIsSilentOnAnEmptyLine) {
  Scenario s;
  s.Keys("\bAB\bC\r");
  std::string line;
  s.Call([&] { line = door::DoorReadLn(); });
  EXPECT_EQ(line, "AC");
  EXPECT_EQ(s.Sent(), "AB\b \bC\r\n");
}

// DEL is what many terminals send for Backspace: it edits a line, but a
// single key read still gets 127.
TEST(DoorReadLn, DelEditsLikeBackspace) {
  Scenario s;
  // The literals are split because a hex escape takes every hex digit that follows; "\x7fAB" would
  // be read as one oversized character. The last DEL comes after the line end and is left for
  // DoorReadKey.
  s.Keys("\x7f" "AB\x7f" "C\r\x7f");
  s.Line.DropWhenEmpty = false;
  std::string line;
  uint8_t key = 0;
  s.Call([&] {
    line = door::DoorReadLn();
    key = door::DoorReadKey();
  });
  EXPECT_EQ(line, "AC");
  EXPECT_EQ(s.Sent(), "AB\b \bC\r\n");
  EXPECT_EQ(key, 127);
}

// However the caller's client ends a line (CR, CR LF, CR NUL, LF), each
// Enter ends exactly one line and leaves nothing for the next.
TEST(DoorReadLn, EveryLineEndOfTheCallerEndsOneLine) {
  Scenario s;
  // The length 17 is given because the text contains a NUL, at which a plain C string would stop.
  // An LF or NUL right after a CR belongs to that CR, but two LFs in a row are two line ends,
  // hence the empty line after "E".
  s.Keys(std::string("LOKX\x7f" "K\r\nLOOK\rGO\r\0", 17) + "TAKE\nE\n\nX\r");
  s.Line.DropWhenEmpty = false;
  std::vector<std::string> lines;
  s.Call([&] {
    for (int i = 0; i < 7; ++i) lines.push_back(door::DoorReadLn());
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"LOKK", "LOOK", "GO", "TAKE", "E", "", "X"}));
}

// 0x0e is Ctrl-N. With no replay keys set it adds nothing to the line, while Escape is kept as a
// character.
TEST(DoorReadLn, ControlKeysAreTakenAndCtrlNIsSwallowed) {
  Scenario s;
  s.Keys(std::string("a\x0e\x1b" "b\r"));
  std::string line;
  s.Call([&] { line = door::DoorReadLn(); });
  EXPECT_EQ(line, "a\x1b" "b");
}

// The replay keys go into the line as if typed. They hold no line end, so the Enter after Ctrl-N
// is still needed to finish it.
TEST(DoorReadLn, CtrlNReplaysTheReplayKeys) {
  Scenario s;
  s.Keys("\x0e\r");
  std::string line;
  s.Call([&] {
    gDoor.ReplayKeys = "GO 1";
    line = door::DoorReadLn();
  });
  EXPECT_EQ(line, "GO 1");
}

TEST(DoorReadLn, LongLinesKeepTheirFirst255CharactersButEchoAll) {
  Scenario s;
  s.Keys(std::string(300, 'x') + "\r");
  std::string line;
  s.Call([&] { line = door::DoorReadLn(); });
  EXPECT_EQ(line.size(), 255u);
  // each full row is taken to the next one (" \b"), whatever the terminal
  std::string echo;
  for (int row = 0; row < 3; ++row) echo += std::string(80, 'x') + " \b";
  EXPECT_EQ(s.Sent(), echo + std::string(60, 'x') + "\r\n");
}

// A line that runs past the right edge and is edited back across it: the
// caller's screen (25 rows or 24, holding the wrap in the last column or
// wrapping at once) and the local one show what the line holds, with the
// cursor behind it.
TEST(DoorReadLn, BackspaceGoesBackOverTheRowBoundaryOnBothScreens) {
  const std::string prompt = "Was willste nu? ";  // 16 columns: 64 typed fill the row
  const struct Case {
    size_t Typed, Erased;
    std::string More;  // typed after the erasing
  } cases[] = {
      {70, 10, ""}, {70, 6, ""}, {70, 7, ""}, {64, 0, ""}, {64, 1, ""}, {65, 1, ""},
      {144, 80, ""}, {144, 81, "ab"}, {200, 150, ""}, {70, 10, "abcdefghij"}, {63, 0, "yz"},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (size_t i = 0; i < c.Typed; ++i) typed += char('a' + i % 26);
    const std::string line = typed.substr(0, c.Typed - c.Erased) + c.More;
    const std::string what = std::to_string(c.Typed) + " typed, " + std::to_string(c.Erased) + " erased, then \"" + c.More + "\"";
    const std::string keys = typed + std::string(c.Erased, '\b') + c.More;
    // what both screens must show from the prompt's row 10 on
    const std::string shown = prompt + line;
    std::vector<std::string> rows;
    for (size_t at = 0; at < shown.size() || at == 0; at += 80) rows.push_back(shown.substr(at, 80));
    const int endCol = int(shown.size() % 80) + 1, endRow = 10 + int(shown.size() / 80);

    Scenario s;
    s.Keys(keys);  // then the line drops: the screens as the caller left them
    s.Call([&] {
      door::DoorWriteAt(1, 10, prompt);
      door::DoorReadLn();
    });
    for (const auto& [height, holds] : {std::pair{25, true}, {24, true}, {25, false}, {24, false}}) {
      testing_zox::CallerScreen screen(height, holds);
      screen.Feed(s.Sent());
      for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(screen.Row(10 + int(r)), rows[r]) << what;
      EXPECT_EQ(screen.Row(10 + int(rows.size())), "") << what;
      // the cursor where the next key goes (a held wrap stands for the next row's start)
      const bool held = screen.HoldsWrap();
      EXPECT_EQ(held ? 1 : screen.Column(), endCol) << what << (holds ? " held" : "");
      EXPECT_EQ(screen.Line() + (held ? 1 : 0), endRow) << what << (holds ? " held" : "");
    }
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(s.Row(10 + int(r)), rows[r] + std::string(80 - rows[r].size(), ' ')) << what;

    Scenario whole;
    whole.Keys(keys + "\r");
    std::string got;
    whole.Call([&] { got = door::DoorReadLn(); });
    EXPECT_EQ(got, line) << what;
  }
}

// The same at a room prompt: 70 characters wrap, 10 Backspaces leave 60 on
// the prompt's row and nothing below it.
TEST(DoorReadLn, BackspaceAtARoomPromptUndoesTheWrap) {
  Scenario s;
  s.Keys(std::string(70, 'x') + std::string(10, '\b'));
  testing_zox::PlayFrom(s, "Mainstreet", "");
  testing_zox::CallerScreen screen(25, true);
  screen.Feed(s.Sent());
  const int row = screen.Line();
  EXPECT_EQ(screen.Row(row), "Was willste nu? " + std::string(60, 'x'));
  EXPECT_EQ(screen.Row(row + 1), "");
  EXPECT_EQ(screen.Column(), 77);
}

// The echo goes to the caller as typed; on the sysop's screen a typed
// escape sequence is drawn, not obeyed, so it cannot blank his view.
TEST(DoorReadLn, ATypedEscapeSequenceDoesNotRecolourTheLocalScreen) {
  Scenario s;
  s.Remote();
  s.Keys("\x1b[30m\x1b[40mhidden\r");
  std::string line;
  uint8_t attr = 0;
  s.Call([&] {
    door::DoorSetColor(7, 0);
    attr = s.Screen.TextAttr();
    // Drops the colour sequences that DoorSetColor sent, so that Sent() below holds the echo
    // alone.
    s.TakeSent();
    line = door::DoorReadLn();
  });
  EXPECT_EQ(line, "\x1b[30m\x1b[40mhidden");
  EXPECT_EQ(s.Sent(), "\x1b[30m\x1b[40mhidden\r\n");
  EXPECT_EQ(s.Screen.TextAttr(), attr);
  EXPECT_THAT(s.ScreenText(), HasSubstr("[40mhidden"));
}

TEST(DoorReadLn, LocalKeyboardIsHeardToo) {
  Scenario s;
  s.Remote();
  s.Line.DropWhenEmpty = false;
  s.LocalKeys("hi\r");
  std::string line;
  s.Call([&] {
    line = door::DoorReadLn();
    EXPECT_FALSE(gDoor.LastKeyRemote);
  });
  EXPECT_EQ(line, "hi");
  EXPECT_EQ(s.Sent(), "hi\r\n");  // the caller sees what the sysop types
}

// Neither key ends the read or returns a scan code; the wait goes on until an ordinary character
// arrives.
TEST(DoorReadKey, ExtendedLocalKeysOtherThanFunctionKeysAreIgnored) {
  Scenario s;
  s.LocalExtended(platform::scan::Up);
  s.LocalExtended(platform::scan::F9);
  s.LocalKeys("k");
  uint8_t key = 0;
  s.Call([&] { key = door::DoorReadKey(); });
  EXPECT_EQ(key, 'k');
}

// A byte of 1 is discarded and the next key is taken. Reading a key also puts the line counter
// back to 1, not 0.
TEST(DoorReadKey, NeverReturnsOneAndResetsTheLineCounter) {
  Scenario s;
  s.Keys("\x01z");
  uint8_t key = 0;
  s.Call([&] {
    gDoor.LineCounter = 17;
    key = door::DoorReadKey();
    EXPECT_EQ(gDoor.LineCounter, 1);
  });
  EXPECT_EQ(key, 'z');
}

TEST(DoorReadKey, CallerHangingUpWhileWaitingEndsTheSession) {
  Scenario s;
  s.Remote();  // no keys: the carrier drops on the first wait
  int rc = s.Call([&] {
    door::DoorReadKey();
    // Not reached: the lost carrier leaves Call from inside DoorReadKey, with exit code 0.
    ADD_FAILURE() << "returned without carrier";
  });
  EXPECT_EQ(rc, 0);
  EXPECT_THAT(s.ScreenText(), HasSubstr("Carrier Dropped, returning to BBS."));
}

TEST(DoorReadKey, IdleWaitGivesTheProcessorAwayEveryHundredPasses) {
  // A keyboard that counts the passes of the wait and hangs the line up
  // after a simulated minute.
  struct Watch : platform::Keyboard {
    platform::VirtualClock* Clock;
    platform::TestLine* Line;
    int64_t Until;
    long Passes = 0;
    bool KeyPressed() override {
      ++Passes;
      if (Clock->NowMs() >= Until) Line->CarrierOn = false;
      return false;
    }
    uint8_t ReadKey() override { return 0; }
  };
  Scenario s;
  s.Remote();
  s.Line.DropWhenEmpty = false;
  Watch watch;
  watch.Clock = &s.Clock;
  watch.Line = &s.Line;
  int rc = s.Call([&] {
    // Set inside Call, so that simulated time used up before the wait does not shorten the minute.
    watch.Until = s.Clock.NowMs() + 60'000;
    platform::ThePc().Keys = &watch;
    door::DoorReadKey();
  });
  // ThePc outlives this test and "watch" does not, so the pointer has to be put back before
  // "watch" is destroyed.
  platform::ThePc().Keys = &s.Keyboard;
  EXPECT_EQ(rc, 0);
  // 100 passes per slice of 55 ms: about 1800 passes a second.
  EXPECT_GT(watch.Passes, 60 * 1700);
  // A minute holds about 1091 slices of 55 ms, or 109,100 passes; the limits of 102,000 and
  // 114,000 leave room on both sides.
  EXPECT_LT(watch.Passes, 60 * 1900);
}

struct NumberCase {
  const char* Text;
  int32_t Long;
  uint8_t Byte;
  uint16_t Word;
};

// Leading blanks, a sign and $ for hexadecimal are accepted; a trailing blank or stray character
// makes the whole number 0. So does a value outside 32 bits, while $FFFFFFFF still fits and reads
// as -1. Byte and Word are the low bits of Long: 70000 is 0x11170, giving 0x70 and 0x1170 = 4464.
const NumberCase kNumbers[] = {
    {"12", 12, 12, 12},           {"  42", 42, 42, 42},
    {"12 ", 0, 0, 0},             {"$1F", 31, 31, 31},
    {"$ff", 255, 255, 255},       {"300", 300, 44, 300},
    {"-1", -1, 255, 65535},       {"+7", 7, 7, 7},
    {"", 0, 0, 0},                {"abc", 0, 0, 0},
    {"1x", 0, 0, 0},              {"70000", 70000, 0x70, 4464},
    {"2147483647", 2147483647, 255, 65535},
    {"2147483648", 0, 0, 0},      {"-2147483648", INT32_MIN, 0, 0},
    {"$FFFFFFFF", -1, 255, 65535}, {"$100000000", 0, 0, 0},
};

TEST(DoorNumbers, ConversionTable) {
  for (const auto& c : kNumbers) {
    EXPECT_EQ(door::DoorStrToLong(c.Text), c.Long) << '"' << c.Text << '"';
    EXPECT_EQ(static_cast<uint8_t>(door::DoorStrToLong(c.Text)), c.Byte) << c.Text;
    EXPECT_EQ(static_cast<uint16_t>(door::DoorStrToLong(c.Text)), c.Word) << c.Text;
  }
}

// Each read uses up one complete line and narrows the result to its own width. The last line has a
// blank before Enter and therefore counts as 0.
TEST(DoorNumbers, ReadsGoThroughALine) {
  Scenario s;
  s.Keys("300\r-1\r$1F\r12 \r");
  s.Line.DropWhenEmpty = false;
  s.Call([&] {
    EXPECT_EQ(door::DoorReadByte(), 44);
    EXPECT_EQ(door::DoorReadWord(), 65535);
    EXPECT_EQ(door::DoorReadLong(), 31);
    EXPECT_EQ(door::DoorReadByte(), 0);
  });
}

TEST(DoorKeyPressed, SeesEverySourceWithoutTakingAndKeyWithinWaits) {
  Scenario s;
  s.Remote();
  s.Line.DropWhenEmpty = false;
  s.Call([&] {
    EXPECT_FALSE(door::DoorKeyPressed());
    const int64_t t0 = s.Clock.NowMs();
    EXPECT_FALSE(door::DoorKeyWithin(10));
    EXPECT_EQ(s.Clock.NowMs() - t0, 10);
    gDoor.PendingKeys = "a";
    EXPECT_TRUE(door::DoorKeyPressed());
    // Emptied so that the next positive answer can come from nowhere but the line.
    gDoor.PendingKeys.clear();
    s.Line.Feed("b");
    EXPECT_TRUE(door::DoorKeyPressed());
    EXPECT_TRUE(door::DoorKeyPressed());
    EXPECT_EQ(door::DoorReadKey(), 'b');  // asking took nothing
  });
}

}  // namespace
