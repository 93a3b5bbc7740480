#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "door/door.h"
#include "platform/pc.h"
#include "harness/scenario.h"

using door::gDoor;
using testing::HasSubstr;
using testing_zox::Scenario;

namespace {

// A foreground of 0..31 is a base colour 0..7 plus 8 for bold and 16 for blink. The PC and ANSI
// colour orders swap red and blue, so 14 is 8 + 6 and goes out as 1;33, and background 1 goes out
// as 44.
struct ColourCase {
  uint8_t Fore, Back;  // current colour before the call
  uint8_t NewFore, NewBack;
  const char* Sent;
};

// Every cell of the intensity/blink range tables.
const ColourCase kSetForeCases[] = {
    {7, 0, 14, 0, "\x1b[1;33m"},        // 0..7 -> 8..15
    {14, 1, 2, 1, "\x1b[0;32;44m"},     // 8..15 -> 0..7 repeats the background
    {14, 0, 2, 0, "\x1b[0;32m"},        // no background after a reset on black
    {3, 0, 5, 0, "\x1b[35m"},           // same range: colour only
    {3, 0, 20, 0, "\x1b[5;31m"},        // 0..7 -> 16..23
    {3, 2, 28, 2, "\x1b[1;5;31m"},      // 0..7 -> 24..31
    {9, 0, 10, 0, "\x1b[32m"},          // 8..15 same range
    {9, 3, 17, 3, "\x1b[0;5;34;46m"},   // 8..15 -> 16..23
    {9, 0, 25, 0, "\x1b[5;34m"},        // 8..15 -> 24..31
    {17, 4, 1, 4, "\x1b[0;34;41m"},     // 16..23 -> 0..7
    {17, 4, 9, 4, "\x1b[0;1;34;41m"},   // 16..23 -> 8..15
    {17, 0, 18, 0, "\x1b[32m"},         // 16..23 same range
    {17, 0, 30, 0, "\x1b[1;33m"},       // 16..23 -> 24..31
    {26, 5, 6, 5, "\x1b[0;33;45m"},     // 24..31 -> 0..7
    {26, 0, 12, 0, "\x1b[0;1;31m"},     // 24..31 -> 8..15
    {26, 6, 19, 6, "\x1b[0;5;36;43m"},  // 24..31 -> 16..23
    {26, 0, 31, 0, "\x1b[37m"},         // 24..31 same range
    {12, 0, 7, 0, "\x1b[0m"},           // light grey on black is a reset
    {12, 1, 7, 1, "\x1b[0;37;44m"},
};

// Turning bold or blink off takes a reset, which also blackens the background. So 12 on 1 to 4 on
// 0 sends just 0;31, while 7 on 1 to 12 on 0 has no reset and must send 40 itself. An attribute
// already on is not sent again: 10 to 27 adds only the 5.
const ColourCase kSetColorCases[] = {
    {12, 1, 7, 0, "\x1b[0m"},
    {7, 1, 12, 0, "\x1b[1;31;40m"},
    {12, 1, 4, 0, "\x1b[0;31m"},        // the reset already gives black
    {12, 1, 4, 2, "\x1b[0;31;42m"},
    {2, 1, 3, 2, "\x1b[36;42m"},
    {2, 1, 19, 0, "\x1b[5;36;40m"},
    {2, 1, 27, 0, "\x1b[1;5;36;40m"},
    {10, 1, 27, 0, "\x1b[5;36;40m"},
    {10, 1, 19, 0, "\x1b[0;5;36m"},
    {20, 1, 11, 0, "\x1b[0;1;36m"},
    {20, 1, 27, 3, "\x1b[1;36;46m"},
    {28, 1, 19, 4, "\x1b[0;5;36;41m"},
    {28, 1, 10, 0, "\x1b[0;1;32m"},
    {28, 1, 29, 0, "\x1b[35;40m"},
};

// Sets the starting colour directly in gDoor, so the returned bytes are those of DoorSetFore
// alone. NewBack is not read; the rows of kSetForeCases repeat Back there.
std::string SetFore(const ColourCase& c) {
  Scenario s;
  s.Remote();
  s.Call([&] {
    gDoor.CurrentFore = c.Fore;
    gDoor.CurrentBack = c.Back;
    door::DoorSetFore(c.NewFore);
  });
  return s.Sent();
}

TEST(DoorColour, SetForeSendsTheShortestSequenceForEachRange) {
  for (const auto& c : kSetForeCases) {
    EXPECT_EQ(SetFore(c), c.Sent) << int(c.Fore) << "/" << int(c.Back) << " -> " << int(c.NewFore);
  }
}

TEST(DoorColour, SetColorSendsPrefixAndBackground) {
  for (const auto& c : kSetColorCases) {
    Scenario s;
    s.Remote();
    s.Call([&] {
      gDoor.CurrentFore = c.Fore;
      gDoor.CurrentBack = c.Back;
      door::DoorSetColor(c.NewFore, c.NewBack);
      EXPECT_EQ(gDoor.CurrentFore, c.NewFore);
      EXPECT_EQ(gDoor.CurrentBack, c.NewBack);
    });
    EXPECT_EQ(s.Sent(), c.Sent) << int(c.Fore) << "/" << int(c.Back) << " -> " << int(c.NewFore)
                                << "/" << int(c.NewBack);
  }
}

TEST(DoorColour, SetBackAndRepeatsAndRangeChecks) {
  Scenario s;
  s.Remote();
  s.Call([&] {
    gDoor.CurrentFore = 7;
    gDoor.CurrentBack = 1;
    door::DoorSetBack(0);
    EXPECT_EQ(s.TakeSent(), "\x1b[0m");
    door::DoorSetBack(3);
    EXPECT_EQ(s.TakeSent(), "\x1b[46m");
    door::DoorSetBack(3);    // unchanged: nothing
    door::DoorSetFore(7);    // unchanged: nothing
    door::DoorSetColor(7, 3);
    door::DoorSetFore(32);   // out of range
    door::DoorSetBack(8);
    door::DoorSetColor(40, 0);
    // Six calls and no bytes: foregrounds end at 31, backgrounds at 7, and DoorSetColor(40, 0) is
    // dropped whole although its background is valid. The next call shows this by sending no
    // background, so 3 was still current.
    EXPECT_EQ(s.TakeSent(), "");
    door::DoorSetColor(9, 3);  // only the foreground differs
    EXPECT_EQ(s.TakeSent(), "\x1b[1;34m");
    EXPECT_EQ(s.Screen.TextAttr(), 0x39);
  });
}

TEST(DoorColour, LocalColourFollowsButMonoKeepsTheScreenPlain) {
  Scenario s;
  s.Call([&] {
    door::DoorSetColor(28, 2);
    // 28 is 16 + 12: the 16 becomes the blink bit 0x80, the 12 stays in the low nibble and
    // background 2 moves up to 0x20.
    EXPECT_EQ(s.Screen.TextAttr(), 0x80 | 0x20 | 12);
    gDoor.ColorDisplay = false;
    door::DoorSetColor(3, 0);
    EXPECT_EQ(s.Screen.TextAttr(), 0x80 | 0x20 | 12);
    EXPECT_EQ(gDoor.LocalFore, 3);
    EXPECT_EQ(gDoor.LocalBack, 0);
  });
}

TEST(DoorOutput, WriteLnGotoAndClearSendExactBytesAndMirrorLocally) {
  Scenario s;
  s.Remote();
  s.Call([&] {
    door::DoorClrScr();
    door::DoorWriteLn("Mainstreet");
    door::DoorWrite("> ");
    door::DoorGotoXY(5, 12);
    // DoorGotoXY takes the column first but sends the row first, and the line counter takes over
    // the row.
    EXPECT_EQ(gDoor.LineCounter, 12);
    door::DoorClrEol();
    door::DoorWriteAt(1, 3, "x");
    door::DoorClearLines(2, 5, 4);  // nothing when y1 > y2
    // Rows 6 and 7 each get a jump to column 2 and a clear to the end of the line.
    door::DoorClearLines(2, 6, 7);
  });
  EXPECT_EQ(s.Sent(),
            "\x1b[2JMainstreet\r\n> \x1b[12;5f\x1b[K\x1b[3;1fx\x1b[6;2f\x1b[K\x1b[7;2f\x1b[K");
  EXPECT_EQ(s.Row(1).substr(0, 10), "Mainstreet");
  EXPECT_EQ(s.Row(3)[0], 'x');
  EXPECT_EQ(s.Row(2).substr(0, 2), "> ");
}

// A text as it is sent is the DoorWriteLn of each of its lines and the
// DoorWrite of an unended last one: the same bytes, the same line count,
// the same screen.
TEST(DoorOutput, WriteTextAndWriteLinesAreTheLineCallsTheyStandFor) {
  struct Case {
    std::string Text;
    std::vector<std::string> Lines;  // each with DoorWriteLn
    std::string Last;                // with DoorWrite
  } cases[] = {
      {"", {}, ""},
      {"eins\r\n", {"eins"}, ""},
      {"eins\r\n\r\nzwei\r\n", {"eins", "", "zwei"}, ""},
      {"\x1b[1;33mgelb\x1b[0m\r\nDeine Wahl: ", {"\x1b[1;33mgelb\x1b[0m"}, "Deine Wahl: "},
      {"nur\rCR und\nLF\r\n", {"nur\rCR und\nLF"}, ""},
  };
  for (const Case& c : cases) {
    auto run = [](const std::function<void()>& write) {
      Scenario s;
      s.Remote();
      int16_t lines = 0;
      s.Call([&] {
        write();
        lines = gDoor.LineCounter;
      });
      return std::make_tuple(s.Sent(), lines, s.Row(1) + s.Row(2) + s.Row(3));
    };
    const auto expected = run([&] {
      for (const std::string& l : c.Lines) door::DoorWriteLn(l);
      if (!c.Last.empty()) door::DoorWrite(c.Last);
    });
    EXPECT_EQ(run([&] { door::DoorWriteText(c.Text); }), expected) << c.Text;
    if (c.Last.empty() && c.Lines.size() == 3) {
      EXPECT_EQ(run([&] { door::DoorWriteLines({"eins", "", "zwei"}); }), expected);
    }
  }
}

// Lines written as a block reach both screens as DoorWriteLn of each
// would write them, counted alike; the caller's bytes come as one run,
// after one carrier check.
TEST(DoorOutput, ABlockOfLinesIsWhatItsLinesOneByOneAre) {
  const std::vector<std::string_view> lines = {"\x1b[1;33mGelb\x1b[0m", "", "\x1b[12C\x1b[44mblau", "ende"};
  struct Result {
    std::string Sent, Screen;
    int16_t Counter;
    uint8_t Attr;
    int Checks;
  };
  auto run = [&](bool block, bool screenOff) {
    Scenario s;
    s.Remote();
    Result r;
    s.Call([&] {
      gDoor.LocalScreenOff = screenOff;
      gDoor.LineCounter = 21;  // the count reaches 24 and starts again within the block
      s.Line.CarrierChecks = 0;
      if (block) {
        door::DoorWriteLines(lines);
      } else {
        for (std::string_view l : lines) door::DoorWriteLn(l);
      }
      r.Counter = gDoor.LineCounter;
      r.Checks = s.Line.CarrierChecks;
    });
    r.Sent = s.Sent();
    r.Screen = s.ScreenText();
    r.Attr = s.Screen.TextAttr();
    return r;
  };
  for (const bool screenOff : {false, true}) {
    SCOPED_TRACE(screenOff ? "local screen off" : "local screen on");
    const Result one = run(false, screenOff), block = run(true, screenOff);
    EXPECT_EQ(block.Sent, one.Sent);
    EXPECT_EQ(block.Screen, one.Screen);
    EXPECT_EQ(block.Counter, one.Counter);
    EXPECT_EQ(block.Attr, one.Attr);
    EXPECT_EQ(one.Checks, 4 * block.Checks);  // the driver asks too, once per run
  }
  // No lines: nothing sent, the carrier not asked.
  Scenario s;
  s.Remote();
  s.Call([&] {
    s.Line.CarrierChecks = 0;
    door::DoorWriteLines(std::vector<std::string_view>{});
    EXPECT_EQ(s.Line.CarrierChecks, 0);
  });
  EXPECT_EQ(s.Sent(), "");
}

// With paging on, the pause can come between two lines of a block.
TEST(DoorOutput, ABlockOfLinesPausesWhereItsLinesWould) {
  Scenario s;
  s.Remote().Keys("x");
  s.Call([&] {
    gDoor.PagingOn = true;
    gDoor.LineCounter = 23;
    door::DoorWriteLines(std::vector<std::string_view>{"eins", "zwei"});
  });
  EXPECT_EQ(s.Sent(), "eins\r\n<More>\b\b\b\b\b\bzwei\r\n");
}

// The door's own colour changes come after what it wrote before them,
// though the local screen draws that later: also on a screen that shows
// no colours, where only the remembered colour changes.
TEST(DoorOutput, LocalColoursFollowWhatWasWrittenBefore) {
  Scenario s;
  s.Call([&] {
    gDoor.ColorDisplay = false;
    door::DoorWrite("\x1b[31mrot");
    door::LocalSetFore(2);
    door::LocalSetBack(1);
    EXPECT_EQ(s.Screen.WhereX(), 4);  // the screen looked at: "rot" drawn
    EXPECT_EQ(gDoor.LocalFore, 2);
    EXPECT_EQ(gDoor.LocalBack, 1);
    gDoor.ColorDisplay = true;
    door::DoorWrite("\x1b[33m");
    door::LocalSetFore(9);
    EXPECT_EQ(s.Screen.TextAttr() & 0x0F, 9);
  });
  EXPECT_EQ(s.Row(1).substr(0, 3), "rot");
}

TEST(DoorOutput, LocalModeNeverTouchesTheLine) {
  Scenario s;  // no line wired: a local logon
  s.Call([&] {
    EXPECT_TRUE(gDoor.LocalMode);
    door::DoorClrScr();
    door::DoorWriteLn("hallo");
    door::DoorSetColor(12, 3);
    door::DoorGotoXY(1, 5);
  });
  EXPECT_EQ(s.Sent(), "");
  EXPECT_EQ(s.Line.CarrierChecks, 0);
  EXPECT_EQ(s.Row(1).substr(0, 5), "hallo");
}

TEST(DoorOutput, LineCounterPagesAfterTwentyThreeLines) {
  Scenario s;
  s.Keys("x");
  s.Line.DropWhenEmpty = false;
  s.Call([&] {
    gDoor.PagingOn = true;
    for (int i = 0; i < 22; ++i) door::DoorWriteLn("l");
    // The counter starts at 1, so 22 lines bring it to 23 without a prompt. The 23rd line sets off
    // the prompt, and the count begins again at 1.
    EXPECT_EQ(gDoor.LineCounter, 23);
    EXPECT_EQ(s.Sent().find("<More>"), std::string::npos);
    s.TakeSent();
    door::DoorWriteLn("l");
    EXPECT_EQ(gDoor.LineCounter, 1);
    EXPECT_EQ(s.TakeSent(), "l\r\n<More>\b\b\b\b\b\b");
    EXPECT_TRUE(s.Line.Input.empty());  // the key was taken
  });
}

TEST(DoorOutput, SwitchedOffLocalScreenShowsNoticeAndDoesNotCount) {
  Scenario s;
  s.Remote();
  s.Call([&] {
    gDoor.LocalScreenOff = true;
    door::DoorClrScr();
    door::DoorWriteLn("secret");
    EXPECT_EQ(gDoor.LineCounter, 1);
  });
  EXPECT_EQ(s.Row(10).substr(29, 20), "ZuNDa KLaX`s ZOX!ZUB");
  EXPECT_EQ(s.Row(12).substr(25, 29), "Local screen mode turned off.");
  EXPECT_THAT(s.ScreenText(), testing::Not(HasSubstr("secret")));
  EXPECT_EQ(s.Sent(), "\x1b[2Jsecret\r\n");
  EXPECT_EQ(s.Screen.At(1, 1).Attr, 0x17);  // status colours, 7 on 1
}

TEST(DoorOutput, LostCarrierWhileSendingEndsTheSession) {
  Scenario s;
  s.Remote();
  int rc = s.Call([&] {
    s.Line.CarrierOn = false;
    door::DoorWriteLn("never");
    // Reached only if DoorWriteLn comes back. With the carrier gone it has to leave Call with
    // result 0 before any byte goes out.
    ADD_FAILURE() << "returned after lost carrier";
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(s.Sent(), "");
  EXPECT_THAT(s.ScreenText(), HasSubstr("Carrier Dropped, returning to BBS."));
}

// ---- local ANSI interpreter ----

struct AnsiCase {
  const char* Name;
  const char* Input;
  int Col, Row;      // cursor afterwards (window coordinates)
  int Attr;          // attribute afterwards, -1: not checked
};

// Moves past the top or left margin are dropped whole, not cut short: five up from row 3 stays on
// row 3. A tab from column 5 lands on 8. A reset falls back to light grey, so 36 followed by 0;1
// gives 0x0F and not bright cyan, while 32 followed by 1 gives 0x0A.
const AnsiCase kAnsiCases[] = {
    {"up beyond the top is ignored", "\r\n\r\n\x1b[5A", 1, 3, -1},
    {"up within the screen", "\r\n\r\n\x1b[2A", 1, 1, -1},
    {"home", "abc\r\n\x1b[H", 1, 1, -1},
    {"row;col", "\x1b[12;5f", 5, 12, -1},
    {"right and left", "\x1b[10C\x1b[3D", 8, 1, -1},
    {"left beyond the margin ignored", "ab\x1b[5D", 3, 1, -1},
    {"save and restore", "\x1b[4;4H\x1b[s\x1b[9;9H\x1b[u", 4, 4, -1},
    {"tab to the next multiple of eight", "abcd\t", 8, 1, -1},
    {"bold red", "\x1b[1;31m", 1, 1, 0x0C},
    {"red then reset", "\x1b[31m\x1b[0m", 1, 1, 0x07},
    {"blinking green on blue", "\x1b[5;32;44m", 1, 1, 0x80 | 0x10 | 0x02},
    {"bold stays for the next colour", "\x1b[1m\x1b[34m", 1, 1, 0x09},
    {"reset with background only", "\x1b[33m\x1b[0;41m", 1, 1, 0x47},
    {"bold alone brightens the last colour", "\x1b[32m\x1b[1m", 1, 1, 0x0A},
    {"reset then bold keeps the colour bright", "\x1b[36m\x1b[0;1m", 1, 1, 0x0F},
};

// Each case in one write, and again one byte per write: a sequence may
// be split across writes.
TEST(LocalAnsi, CursorAndColourSequences) {
  for (const bool byByte : {false, true}) {
    for (const auto& c : kAnsiCases) {
      SCOPED_TRACE(byByte ? "one byte per write" : "one write");
      Scenario s;
      s.Call([&] {
        s.Screen.SetTextAttr(0x07);
        const std::string in = c.Input;
        if (byByte)
          for (char ch : in) door::LocalAnsiWrite(std::string(1, ch));
        else
          door::LocalAnsiWrite(in);
      });
      EXPECT_EQ(s.Screen.WhereX(), c.Col) << c.Name;
      EXPECT_EQ(s.Screen.WhereY(), c.Row) << c.Name;
      if (c.Attr >= 0) {
        EXPECT_EQ(s.Screen.TextAttr(), c.Attr) << c.Name;
      }
    }
  }
}

// A sequence keeps at most 255 bytes: one longer than that loses its end
// and has no effect, and the text after it is drawn.
TEST(LocalAnsi, OverlongSequenceHasNoEffect) {
  Scenario s;
  s.Call([&] {
    s.Screen.SetTextAttr(0x07);
    // 303 bytes: the escape, the bracket, 300 digits and the m, which falls past the limit.
    door::LocalAnsiWrite("\x1b[" + std::string(300, '1') + "m");
    door::LocalAnsiWrite("\r\nok");
  });
  EXPECT_EQ(s.Screen.TextAttr(), 0x07);
  EXPECT_EQ(s.Row(2).substr(0, 2), "ok");
}

TEST(LocalAnsi, EscapeWithoutBracketDrawsTheEscapeAndDropsTheLetter) {
  Scenario s;
  s.Call([&] { door::LocalAnsiWrite("a\x1bXb"); });
  // The literal is split because \x takes as many hex digits as follow: \x1bb would be read as one
  // escape.
  EXPECT_EQ(s.Row(1).substr(0, 3), "a\x1b" "b");
}

TEST(LocalAnsi, ClearScreenAndClearToEndOfLine) {
  Scenario s;
  s.Call([&] {
    door::LocalAnsiWrite("garbage\r\nmore garbage");
    door::LocalAnsiWrite("\x1b[2J");
    EXPECT_EQ(s.Row(1), std::string(80, ' '));
    // The clear also homed the cursor, so this text starts in row 1. It ends with the cursor in
    // column 10; five left is column 5, and clearing from there keeps just the four letters of the
    // first word.
    door::LocalAnsiWrite("keep this\x1b[5D\x1b[K");
  });
  EXPECT_EQ(s.Row(1).substr(0, 10), "keep      ");
}

TEST(LocalAnsi, SequenceCutByLineEndHasNoEffect) {
  Scenario s;
  s.Call([&] {
    door::LocalAnsiWrite("\x1b[1;3\r\x1b[32m");
    // Had the 1 of the cut sequence been kept as bold, the low nibble would be 10.
    EXPECT_EQ(s.Screen.TextAttr() & 0x0F, 2);  // the cut sequence left nothing behind
    door::LocalAnsiWrite("ok");
  });
  EXPECT_EQ(s.Row(1).substr(0, 2), "ok");
}

TEST(LocalAnsi, TitlePictureStyleTextLandsOnTheScreen) {
  Scenario s;
  s.Call([&] { door::DoorWriteLn("\x1b[0;1;31mR\x1b[0;36mo\x1b[1;30mw"); });
  EXPECT_EQ(s.Row(1).substr(0, 3), "Row");
  EXPECT_EQ(s.Screen.At(1, 1).Attr, 0x0C);
  // The reset ahead of 36 matters: without it the bold of the first letter would carry over and
  // give 0x0B.
  EXPECT_EQ(s.Screen.At(2, 1).Attr, 0x03);
  EXPECT_EQ(s.Screen.At(3, 1).Attr, 0x08);
}

}  // namespace

// The door's exit ends the caller's line when text stands on it: whatever
// was sent, in one piece or several, however long.
TEST(DoorOutput, ExitEndsTheCallersLineOnlyAfterText) {
  const std::string art(5000, '\xdb');  // more than is followed at a time
  const struct Case {
    std::vector<std::string> Pieces;
    bool Ended;  // the exit sends CR LF
  } cases[] = {
      {{"Was willste nu? "}, true},
      {{"zeile\r\n"}, false},
      {{"text\x1b[0m"}, true},             // a sequence is no text
      {{"text\x1b[2J"}, false},            // a cleared screen
      {{"text\x0c"}, false},               // a form feed
      {{"\r\n\x1b" "A"}, false},           // ESC and the byte after it are no text
      {{"\r\n\x1b" "[31m"}, false},
      {{"\r\n\x1b" "[3", "1m"}, false},    // a sequence over two writes
      {{"\r\n\x1b", "[31mX"}, true},
      {{"\r\n\x1b[31" + art + "m"}, false},  // a long sequence ends with its final byte
      {{"\r\n\x1b[31" + art}, false},        // and goes on in the next write
      {{"\r\n\x1b[31" + art, "mab"}, true},
      {{"\r\n\x1b[" + art + "Jab\x1b[J"}, false},
      {{art + "\r\n"}, false},
      {{"\r\n" + art}, true},
      {{"ab\x1b", "\x1b" "ab"}, true},     // ESC after ESC: the second is dropped
      {{"\r\n\x1b", "\n"}, false},         // the byte after ESC is dropped, a line feed too
      {{"ab\x1b", "\n"}, true},
      {{"ab\x1b[", "\n", "\x7f"}, true},   // a line feed inside a sequence is none
      {{"\r\n\x7f\b\a"}, false},           // DEL and control bytes are no text
      {{"\r\n\x1b[0m\x7f"}, false},
      {{"\r\n\x1b[0m\xdb"}, true},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.Remote();
    std::string all;
    s.Call([&] {
      for (const std::string& p : c.Pieces) {
        door::DoorWrite(p);
        all += p;
      }
      door::EndRemoteLine();
    });
    const std::string sent = s.Sent();
    const bool ended = sent.ends_with(all + "\r\n");
    ASSERT_TRUE(ended || sent.ends_with(all)) << c.Pieces.front().substr(0, 20);
    EXPECT_EQ(ended, c.Ended) << c.Pieces.front().substr(0, 20);
  }
}

// A run gathers the caller's bytes until its end or the door's next wait:
// a Delay or a wait for input sends what stands (an animation frame, a box
// before its pause), and what follows gathers again.
TEST(DoorOutput, WhatARunGatheredGoesOutAtTheNextWait) {
  Scenario s;
  s.Remote();
  std::vector<std::string> seen;
  s.Call([&] {
    s.TakeSent();
    const door::OneRun run;
    door::DoorWrite("eins");
    seen.push_back(s.TakeSent());
    platform::Delay(10);
    seen.push_back(s.TakeSent());
    door::DoorWrite("zwei");
    seen.push_back(s.TakeSent());
    platform::WaitForInput(10);
    seen.push_back(s.TakeSent());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"", "eins", "", "zwei"}));
}
