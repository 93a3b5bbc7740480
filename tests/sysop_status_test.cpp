// The status line, the time limit and the sysop's function keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "door/door.h"
#include "door/sysop.h"
#include "harness/scenario.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "platform/video.h"

using door::gDoor;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Scenario;
using testing_zox::VisibleText;

namespace {

constexpr int64_t kHour = 3600 * 1000;

// A caller who starts now with `minutes` left.
void StartCall(Scenario& s, int minutes) {
  // The start is stored as a time of day, whole days dropped: 86370 s becomes 23, 59 and 30.
  const int64_t now = s.Clock.NowMs() / 1000;
  gDoor.Caller.StartHour = static_cast<int>(now / 3600 % 24);
  gDoor.Caller.StartMinute = static_cast<int>(now / 60 % 60);
  gDoor.Caller.StartSecond = static_cast<int>(now % 60);
  gDoor.Caller.MinutesLeft = static_cast<int16_t>(minutes);
  gDoor.Caller.FirstName = "KARL";
  gDoor.Caller.LastName = "KLAMMER";
  gDoor.Config.NodeNumber = 3;
  door::ResetTimeLimit();
  door::RequestFullStatusLine();
}

// The field starts at column 74, index 73 of the row. A blank field gives "": find_last_not_of
// returns npos, and npos + 1 wraps to 0.
std::string TimeField(const Scenario& s) {
  std::string t = s.Row(25).substr(73);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

TEST(StatusLine, NameTitleAndTimeOnRow25OnlyInWhiteOnCyan) {
  Scenario s;
  s.Remote();
  s.Call([&] {
    StartCall(s, 10);
    auto& con = s.Screen;
    door::DoorGotoXY(5, 7);
    door::DoorSetColor(12, 1);
    const uint8_t attr = con.TextAttr();
    // Drops what the cursor and colour calls sent, so that the check below sees the bytes of
    // StatusUpdate alone.
    s.TakeSent();
    door::StatusUpdate();
    EXPECT_EQ(s.Sent(), "");  // the caller never sees it
    EXPECT_EQ(s.Row(25).substr(0, 12), "KARL KLAMMER");
    const std::string title = "ZuNDa KLaX`s ZOX!ZUB - Node 3";
    // Centred on column 40: the title has 29 characters, so it starts at index 40 - 14 - 1 = 25
    // and covers columns 26 to 54.
    EXPECT_EQ(s.Row(25).substr(40 - title.size() / 2 - 1, title.size()), title);
    EXPECT_EQ(TimeField(s), "9:60");
    // 0x3F is background 3 (cyan) with foreground 15 (bright white); blanks between the texts must
    // carry it too.
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(con.At(col, 25).Attr, 0x3F) << col;
    // the game's screen is as it was
    EXPECT_EQ(con.WhereX(), 5);
    EXPECT_EQ(con.WhereY(), 7);
    EXPECT_EQ(con.TextAttr(), attr);
    EXPECT_EQ(gDoor.LocalFore, 12);
    EXPECT_EQ(gDoor.LocalBack, 1);
    // The window still ends at row 24, which keeps the game's own scrolling off the status row.
    EXPECT_EQ(con.WindMaxY(), 24);
    EXPECT_TRUE(con.CursorVisible());
  });
}

// A full minute is shown as 60 seconds of the minute below it: 600 s left reads 9:60 and 540 s
// reads 8:60, while 550 s is the ordinary 9:10.
TEST(StatusLine, CountsDownWithTheSixtyRuleAndEndsAfterTheLastMinute) {
  Scenario s;
  s.Remote();
  const int rc = s.Call([&] {
    StartCall(s, 10);
    const struct {
      int64_t AtSecond;
      const char* Shown;
    } steps[] = {{0, "9:60"}, {1, "9:59"}, {50, "9:10"}, {51, "9:09"}, {59, "9:01"},
                 {60, "8:60"}, {61, "8:59"}, {9 * 60 + 59, "0:01"}};
    int64_t at = 0;
    for (const auto& step : steps) {
      // AtSecond counts from the start of the call, so the clock moves only by the difference to
      // the step before.
      s.Clock.Advance((step.AtSecond - at) * 1000);
      at = step.AtSecond;
      door::StatusUpdate();
      EXPECT_EQ(TimeField(s), step.Shown) << step.AtSecond;
    }
    s.TakeSent();
    s.Clock.Advance(999);  // 9:59.999: still the last second
    door::StatusUpdate();
    door::DoorWrite("output never ends the game");
    // Now exactly 600 s have passed. DoorWrite does not test the time, so the text still goes out
    // whole; the StatusUpdate after it ends the game.
    s.Clock.Advance(1);
    door::DoorWrite(" even now");
    EXPECT_EQ(s.TakeSent(), "output never ends the game even now");
    door::StatusUpdate();
    ADD_FAILURE() << "the tenth minute is over";
  });
  // Call gives 0 when the game ended inside it and -1 when the lambda ran to its end, so 0 proves
  // that the limit struck.
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(s.Sent(), "\r\n");  // no message unless switched on
}

TEST(StatusLine, TimeOutMessageWhenSwitchedOnAndAnotherThreshold) {
  Scenario s;
  s.Remote();
  const int rc = s.Call([&] {
    StartCall(s, 10);
    gDoor.Sysop.TimeOutMessage = true;
    gDoor.Sysop.TimeLimitThreshold = 3;
    // A minute that has begun counts as a whole one: at 7:59 there are 121 s left, still three
    // minutes, and at 8:00 there are 120 s, two minutes and thus below the threshold of 3.
    s.Clock.Advance((7 * 60 + 59) * 1000);
    door::StatusUpdate();  // 3 minutes left at 7:59
    EXPECT_EQ(TimeField(s), "2:01");
    s.Clock.Advance(1000);
    door::StatusUpdate();
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(s.Sent(), "*** Time limit exceeded ***)\r\n\r\n");
}

TEST(StatusLine, ElapsedTimeCountsOnePassOverMidnight) {
  // A clock that keeps counting past midnight and one that starts again at 0.
  for (bool wraps : {false, true}) {
    Scenario s;
    s.Clock.Set(24 * kHour - 30 * 1000);  // 23:59:30
    s.Call([&] {
      StartCall(s, 10);
      // With the clock back at 0 the plain difference is 90 - 86370 = -86280 s; one day of 86400 s
      // added gives the same 120 as the clock that runs on.
      if (wraps)
        s.Clock.Set(90 * 1000);  // 00:01:30
      else
        s.Clock.Advance(120 * 1000);
      EXPECT_EQ(door::ElapsedSeconds(), 120) << wraps;
      door::StatusUpdate();
      EXPECT_EQ(TimeField(s), "7:60") << wraps;
    });
  }
}

TEST(StatusLine, SevenAndEightGiveAndTakeFiveMinutes) {
  Scenario s;
  s.Remote();
  // The function keys are handled inside DoorReadKey and not returned, so each letter marks the
  // point where the keys before it have taken effect: twice +5 before the a, five times -5 before
  // the b, hence 10 and then -15.
  s.LocalExtended(platform::scan::F7).LocalExtended(platform::scan::F7).LocalKeys("a");
  s.LocalExtended(platform::scan::F8).LocalExtended(platform::scan::F8);
  s.LocalExtended(platform::scan::F8).LocalExtended(platform::scan::F8);
  s.LocalExtended(platform::scan::F8).LocalKeys("b");
  s.Line.DropWhenEmpty = false;
  const int rc = s.Call([&] {
    StartCall(s, 10);
    EXPECT_EQ(door::DoorReadKey(), 'a');
    EXPECT_EQ(gDoor.Sysop.TimeAdjustment, 10);
    door::RequestFullStatusLine();
    door::StatusUpdate();
    EXPECT_EQ(TimeField(s), "19:60");
    // five times F8: five minutes less than none left; the wait that
    // reads them does not test the time again
    EXPECT_EQ(door::DoorReadKey(), 'b');
    EXPECT_EQ(gDoor.Sysop.TimeAdjustment, -15);
    door::DoorReadKey();
    ADD_FAILURE() << "the next update ends the game";
  });
  EXPECT_EQ(rc, 0);
}

TEST(StatusLine, KeyWaitEndsAtTheLimitWithoutKeyboardAndNeverWithStatusOff) {
  for (bool statusOn : {true, false}) {
    Scenario s;
    s.Keys("k");
    s.Line.DropWhenEmpty = false;
    platform::NullKeyboard none;  // started by a board without a local console
    const int rc = s.Call([&] {
      platform::WirePc(&s.Screen, &none, &s.Line);
      StartCall(s, 1);
      gDoor.Config.StatusOn = statusOn;
      EXPECT_EQ(door::DoorReadKey(), 'k');
      s.Clock.Advance(5 * 60 * 1000);
      if (!statusOn) {
        s.Line.Feed("x");
        EXPECT_EQ(door::DoorReadKey(), 'x');  // five minutes over: no test at all
        return;
      }
      door::DoorReadKey();
      ADD_FAILURE() << "time is up";
    });
    // With the status line off the lambda returns normally, hence -1; with it on, the second wait
    // ends the game.
    EXPECT_EQ(rc, statusOn ? 0 : -1);
  }
}

TEST(StatusLine, SilentWaitEndsWhenTheMinuteIsOver) {
  Scenario s;
  s.Remote();
  // The line stays open though nothing arrives, so the time limit has to end the wait, not a lost
  // carrier.
  s.Line.DropWhenEmpty = false;
  int64_t start = 0;
  const int rc = s.Call([&] {
    StartCall(s, 1);
    start = s.Clock.NowMs();
    door::DoorReadKey();
  });
  EXPECT_EQ(rc, 0);
  const int64_t waited = s.Clock.NowMs() - start;
  EXPECT_GE(waited, 60 * 1000);
  EXPECT_LT(waited, 62 * 1000);  // found within 1001 passes
  // The row keeps the last second: the game ends before a newer time is drawn.
  EXPECT_EQ(TimeField(s), "0:01");
}

TEST(FunctionKeys, HelpTogglesWithTheStatusLine) {
  Scenario s;
  s.Call([&] {
    StartCall(s, 10);
    door::StatusUpdate();
    // Switching the help on draws it at once over the whole row, time included. Its 69 characters
    // end before column 74, so the next update can put the time beside it.
    door::SysopFunctionKey(1);
    const std::string help =
        " 1: Bar  2: Chat 3: Textfile 4: Dosshell 7: Time \x18 8: Time \x19 10: Kick";
    EXPECT_EQ(s.Row(25).substr(0, help.size()), help);
    EXPECT_EQ(TimeField(s), "");
    door::StatusUpdate();  // the time comes back beside the help
    EXPECT_EQ(s.Row(25).substr(0, help.size()), help);
    EXPECT_EQ(TimeField(s), "9:60");
    // Switching it off only changes the state; the help stays on the row until the next
    // StatusUpdate.
    door::SysopFunctionKey(1);
    EXPECT_EQ(s.Row(25).substr(0, help.size()), help);
    door::StatusUpdate();
    EXPECT_EQ(s.Row(25).substr(0, 12), "KARL KLAMMER");
    EXPECT_EQ(TimeField(s), "9:60");
  });
}

TEST(FunctionKeys, TenKicksTheCallerAndFiveSixNineDoNothing) {
  Scenario s;
  s.Remote();
  s.LocalExtended(platform::scan::F5).LocalExtended(platform::scan::F6);
  // The z comes after F5, F6 and F9, so getting it as the first key shows that the three were
  // swallowed.
  s.LocalExtended(platform::scan::F9).LocalKeys("z").LocalExtended(platform::scan::F10);
  s.Line.DropWhenEmpty = false;
  int64_t before = 0;
  const int rc = s.Call([&] {
    StartCall(s, 10);
    const std::string screen = s.ScreenText();
    EXPECT_EQ(door::DoorReadKey(), 'z');
    EXPECT_EQ(s.TakeSent(), "");
    EXPECT_EQ(gDoor.Sysop.TimeAdjustment, 0);
    before = s.Clock.NowMs();
    door::DoorReadKey();
    ADD_FAILURE() << "kicked";
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(s.Sent(),
            "\r\n\r\n\x1b[1;37mThe SYSOP has terminated the game and is returning you to the BBS!\r\n");
  EXPECT_GE(s.Clock.NowMs() - before, 500);
}

TEST(FunctionKeys, TheCallerCannotReachThem) {
  Scenario s;
  // The length is given because the bytes contain zeros, at the first of which a plain C string
  // would end. From the caller's side a zero does not introduce a function key: it is dropped and
  // the D and the semicolon arrive as ordinary keys.
  s.Keys(std::string("\0D\0;x", 5));  // 0 and the scan codes of F10 and F1
  s.Call([&] {
    StartCall(s, 10);
    EXPECT_EQ(door::DoorReadKey(), 'D');
    EXPECT_EQ(door::DoorReadKey(), ';');
    EXPECT_FALSE(gDoor.Sysop.HelpShown);
  });
}

TEST(FunctionKeys, KeysFromAPipeAreNoSysopsKeys) {
  // A board that starts the door without a terminal: whatever arrives on
  // standard input may be the caller's.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string bytes("\0D\0;x", 5);  // F10, F1, x
  ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  // With the writing end closed, the pipe reports end of file after the five bytes.
  close(fds[1]);
  platform::PipeKeyboard pipeKeys(fds[0]);
  Scenario s;
  s.Remote();
  s.Line.DropWhenEmpty = false;
  const int rc = s.Call([&] {
    platform::WirePc(&s.Screen, &pipeKeys, &s.Line);
    StartCall(s, 10);
    // Unlike on the caller's line, both bytes of each function key vanish here, so x is the first
    // key returned. Had F10 worked, the call would have ended with 0, not -1.
    EXPECT_EQ(door::DoorReadKey(), 'x');
    EXPECT_FALSE(gDoor.Sysop.HelpShown);
  });
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(s.Sent(), "");
  close(fds[0]);
}

class Cursor : public testing::Test {
 protected:
  // TheVideo is shared by the whole test program, so changed adapter values would carry over into
  // later tests.
  void TearDown() override { platform::ResetVideo(); }
};

TEST_F(Cursor, ShapeFollowsTheAdapterAndHidesOnTheConsole) {
  // A shape holds the first scan line in its high byte and the last in its low byte, and the
  // cursor takes the bottom two: 16 lines give 14 and 15, 0x0E0F. Without an EGA, Points does not
  // count; the last two cases say 16 and still get the shapes for 14 and 8 lines.
  const struct {
    bool Ega, EgaMono;
    uint16_t Points, Equipment;
    int Adapter;
    uint16_t Shape;
  } cases[] = {
      {true, false, 16, 0x0020, 3, 0x0E0F},   // VGA
      {true, false, 14, 0x0020, 3, 0x0C0D},   // EGA colour
      {true, true, 14, 0x0030, 2, 0x0C0D},    // EGA monochrome
      {false, false, 16, 0x0030, 0, 0x0C0D},  // monochrome adapter: 14 lines
      {false, false, 16, 0x0020, 1, 0x0607},  // CGA: 8 lines
  };
  for (const auto& c : cases) {
    Scenario s;
    s.Call([&] {
      auto& v = platform::TheVideo();
      v.Ega = c.Ega;
      v.EgaMono = c.EgaMono;
      v.Points = c.Points;
      v.Equipment = c.Equipment;
      // -1 means not determined yet, so the adapter is worked out anew from the values just set.
      gDoor.Sysop.VideoAdapter = -1;
      door::CursorOff();
      // Bit 5 of the start line byte switches the cursor off on PC text adapters.
      EXPECT_EQ(v.CursorShape, 0x2000);
      EXPECT_FALSE(s.Screen.CursorVisible());
      door::CursorOn();
      EXPECT_EQ(gDoor.Sysop.VideoAdapter, c.Adapter);
      EXPECT_EQ(v.CursorShape, c.Shape) << c.Adapter;
      EXPECT_TRUE(s.Screen.CursorVisible());
    });
    platform::ResetVideo();
  }
}

TEST(StatusLine, LongTimesStayOnTheRowAndNamesCannotScroll) {
  Scenario s;
  s.Call([&] {
    StartCall(s, 30000);
    // Written raw on row 25, the line feed would scroll the screen; both control characters must
    // come out as blanks, and row 1 must stay in place.
    gDoor.Caller.FirstName = "A\nB\rC";
    const std::string top = s.Row(1);
    door::StatusUpdate();
    EXPECT_EQ(s.Row(25).substr(0, 5), "A B C");
    // The eight characters of 29999:60 would reach column 81 if they started at 74. They cover
    // columns 72 to 79 instead, and column 80 stays blank.
    EXPECT_EQ(s.Row(25).substr(70), " 29999:60 ");  // moved left to end at column 79
    EXPECT_EQ(s.Row(1), top);
  });
}

}  // namespace
