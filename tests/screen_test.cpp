#include <gmock/gmock.h>
#include <set>
#include <gtest/gtest.h>

#include "base/text.h"
#include "door/door.h"
#include "door/sysop.h"
#include "harness/caller_screen.h"
#include "harness/scenario.h"
#include "platform/clock.h"
#include "screen/screen.h"
#include "screen/screen_data.h"
#include "session/session.h"

using door::gDoor;
using testing::HasSubstr;
using testing_zox::Scenario;
using testing_zox::VisibleText;

namespace {

size_t Count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

TEST(ShowHeader, PlainCallersGetTheCentredName) {
  Scenario s;
  s.Remote();
  s.Call([] {
    gDoor.Caller.GraphicsMode = 1;
    gDoor.CurrentBack = 0;
    screen::ShowHeader();
  });
  EXPECT_EQ(s.Sent(), "\x1b[2J" + std::string(34, ' ') + "ZOX!ZUB v2.6\r\n\r\n");
}

TEST(ShowHeader, AnsiVariantsColourEachLetter) {
  std::set<std::string> variants;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Scenario s(seed);
    s.Remote();
    s.Call([] {
      gDoor.CurrentBack = 0;
      screen::ShowHeader();
    });
    const std::string out = s.Sent();
    EXPECT_EQ(VisibleText(out), "ZOX!ZUB v2.6\r\n\r\n");
    EXPECT_THAT(out, HasSubstr(" \x1b[1;37mv\x1b[0;37m2\x1b[1;30m.6\x1b[0m\r\n"));
    variants.insert(out);
  }
  EXPECT_EQ(variants.size(), 5u);
}

TEST(StaticPrompt, PlainFormIsCentredWithoutLineEndAndTakesAWholeLine) {
  Scenario s;
  s.Keys("egal\r");
  s.Call([] {
    gDoor.Caller.GraphicsMode = 1;
    screen::ShowStaticPrompt(11);
  });
  EXPECT_EQ(s.Sent(), std::string(33, ' ') + "\xfe pReZZ eNTHa \xfe" "egal\r\n");
}

TEST(StaticPrompt, AnsiFormsEndTheirLineAndRowThreeStaysPlain) {
  Scenario s;
  s.Keys("\r\r");
  s.Line.DropWhenEmpty = false;
  s.Call([&] {
    screen::ShowStaticPrompt(0);
    EXPECT_EQ(s.TakeSent(),
              "\x1b[26C\x1b[1mp\x1b[0mR\x1b[1;30mESS\x1b[0m \x1b[1me\x1b[0mN\x1b[1;30mTER\x1b[0m\r\n\r\n");
    screen::ShowStaticPrompt(2);
    EXPECT_EQ(s.TakeSent(), base::CenterText("SiEHST DU DiE GROSSE TASTE?") + "\r\n");
  });
}

// Frames of a run: each frame is written, ended, and erased again.
size_t FramesSent(const std::string& out) { return Count(out, "\x1b[K"); }

TEST(Animation, LettersDoNotStopItEnterAndEscapeDo) {
  for (const char* stop : {"\r", "\x1b"}) {
    Scenario s;
    s.Keys(std::string("ab") + stop);
    const int64_t t0 = s.Clock.NowMs();
    s.Call([] { screen::RunAnimation(2); });
    // keys typed before the start are seen after the first frame, one per frame
    EXPECT_EQ(FramesSent(s.Sent()), 3u);
    EXPECT_EQ(s.Clock.NowMs() - t0, 3 * 60);
  }
}

TEST(Animation, EachFrameIsWrittenOnItsLineAndErased) {
  Scenario s;
  s.Keys("\r");
  s.Call([] {
    door::DoorGotoXY(1, 10);
    screen::RunAnimation(3);
  });
  const std::string first(screen::kAnimations[3][0]);
  EXPECT_EQ(s.Sent(), "\x1b[10;1f" + first + "\r\n\x1b[A\x1b[K");
}

// The rows of a screen that hold something, top to bottom.
std::vector<std::string> Written(const testing_zox::CallerScreen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= screen.Rows(); ++r)
    if (!screen.Row(r).empty()) rows.push_back(screen.Row(r));
  return rows;
}

// Wherever the cursor stands when an animation starts, each frame clears
// what the one before left, and the screen it ends on is the one its first
// frame left: on the caller's screen with 25 rows or 24, holding a wrap in
// the last column or wrapping at once, as on the local one.
TEST(Animation, EveryFrameClearsTheLastOnEveryScreen) {
  using testing_zox::CallerScreen;
  const std::string kMid = "Was willste nu? ";
  const struct Start {
    const char* What;
    std::string Before;  // written from (1, 10)
    uint8_t Row;
  } starts[] = {
      {"a fresh row", "", 10},
      {"mid-line", kMid, 10},
      {"the last column", std::string(79, '-'), 10},
      {"past the last column", std::string(80, '='), 10},
      {"the bottom row", "", 24},
  };
  constexpr std::string_view kFrameEnd = "\x1b[K";  // a frame ends with its clearing
  for (const Start& start : starts) {
    for (size_t a = 0; a < 5; ++a) {
      const std::string what = std::string(start.What) + ", animation " + std::to_string(a);
      Scenario s;
      // every frame once, then the first again
      s.Keys(std::string(screen::kAnimations[a].size(), 'x') + "\r");
      size_t begin = 0;
      s.Call([&] {
        for (uint8_t row = 3; row <= 9; ++row) door::DoorWriteAt(1, row, "text above, row " + std::to_string(row));
        door::DoorWriteAt(1, start.Row, start.Before);
        begin = s.Sent().size();
        screen::RunAnimation(a);
      });
      const std::string sent = s.Sent();
      ASSERT_EQ(Count(sent, std::string(kFrameEnd)), screen::kAnimations[a].size() + 1) << what;
      for (const auto& [rows, holds] : {std::pair{25, true}, {24, true}, {25, false}, {24, false}}) {
        CallerScreen screen(rows, holds);
        screen.Feed(std::string_view(sent).substr(0, begin));
        const std::vector<std::string> found = Written(screen);
        std::string first;
        int col = 0, line = 0;
        size_t at = 0;
        for (size_t end; (end = sent.find(kFrameEnd, at)) != std::string::npos; at = end + kFrameEnd.size()) {
          screen.Feed(std::string_view(sent).substr(at, end + kFrameEnd.size() - at));
          if (first.empty()) {
            first = screen.Text();
            col = screen.Column();
            line = screen.Line();
            // what stood there before, perhaps scrolled up: nothing more
            EXPECT_EQ(Written(screen), found) << what << " on " << rows << (holds ? " held" : "");
          }
          EXPECT_EQ(screen.Text(), first) << what << " on " << rows << (holds ? " held" : "");
          EXPECT_EQ(screen.Column(), col) << what;
          EXPECT_EQ(screen.Line(), line) << what;
        }
        screen.Feed(std::string_view(sent).substr(at));
        EXPECT_EQ(screen.Text(), first) << what;
        // the local console is the 24-row screen that wraps at once
        if (rows == 24 && !holds) {
          std::string local;
          for (int r = 1; r <= 24; ++r) local += (r > 1 ? "\n" : "") + s.Row(r).substr(0, s.Row(r).find_last_not_of(' ') + 1);
          EXPECT_EQ(local, screen.Text()) << what;
        }
      }
    }
  }
}

// No frame reaches the last column: none wraps, whatever the terminal.
TEST(Animation, NoFrameReachesTheLastColumn) {
  for (size_t a = 0; a < 5; ++a)
    for (const std::string_view frame : screen::kAnimations[a]) {
      testing_zox::CallerScreen screen(25, true);
      screen.Feed(frame);
      EXPECT_EQ(screen.Line(), 1) << a << ": " << frame;
      EXPECT_LT(screen.Row(1).size(), 80u) << a << ": " << frame;
      EXPECT_FALSE(screen.HoldsWrap()) << a << ": " << frame;
    }
}

TEST(Animation, LoopsBackToItsFirstFrame) {
  const auto frames = screen::kAnimations[1];
  ASSERT_EQ(frames.size(), 18u);
  Scenario s;
  s.Keys(std::string(18, 'x') + "\r");
  s.Call([] { screen::RunAnimation(1); });
  EXPECT_EQ(FramesSent(s.Sent()), 19u);
  EXPECT_EQ(Count(s.Sent(), std::string(frames[0]) + "\r\n"), 2u);
}

TEST(Animation, AKeyWaitingAfterTheFirstFrameIsTheOneThatCounts) {
  Scenario s;
  s.Keys("\r");
  s.Call([] { screen::RunAnimation(0); });
  EXPECT_EQ(FramesSent(s.Sent()), 1u);
  EXPECT_TRUE(s.Sent().starts_with("\x1b[255D\x1b[21C"));
}

// Nobody presses Enter: the animation ends with the session like a key
// wait does, when the local keyboard's input ends or the time runs out.
TEST(Animation, EndsWhenTheKeyboardEndsOrTheTimeRunsOut) {
  {
    Scenario s;  // a local logon whose keyboard goes away
    s.Keyboard.CloseWhenEmpty = true;
    EXPECT_EQ(s.Call([] { screen::RunAnimation(1); }), 0);
    EXPECT_THAT(s.ScreenText(), HasSubstr("Carrier Dropped"));
  }
  {
    Scenario s;  // a caller who walked away with one minute left
    s.Remote();
    s.Line.DropWhenEmpty = false;
    s.Line.DropAfterOutput = 50'000'000;  // only a safety net
    const int64_t t0 = s.Clock.NowMs();
    EXPECT_EQ(s.Call([&] {
      gDoor.Config.StatusOn = true;
      gDoor.Caller.MinutesLeft = 1;
      door::ResetTimeLimit();
      screen::RunAnimation(1);
    }), 0);
    EXPECT_LT(s.Clock.NowMs() - t0, 2 * 60 * 1000);
    EXPECT_TRUE(s.Line.CarrierOn);  // it was the time limit, not the line
  }
}

TEST(PressEnter, EitherFormEndsOnEnter) {
  std::set<bool> animated;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Scenario s(seed);
    s.Keys("x\r");
    s.Line.DropWhenEmpty = false;
    int rc = s.Call([] { screen::PressEnter(); });
    EXPECT_EQ(rc, -1) << seed;
    EXPECT_TRUE(s.Line.Input.empty());
    animated.insert(FramesSent(s.Sent()) > 0);
  }
  EXPECT_EQ(animated.size(), 2u);  // both forms were chosen
}

TEST(RandomRetort, AnswersGrumpily) {
  Scenario s;
  s.Keys("\r");
  s.Call([] { screen::RandomRetort(); });
  const std::string text = VisibleText(s.Sent());
  EXPECT_TRUE(text.find("Was is los ?!?") != std::string::npos ||
              text.find("Was willst du ?!?") != std::string::npos ||
              text.find("Haeh?!?") != std::string::npos || text.find("Wassi?") != std::string::npos);
}

TEST(PauseMs, WaitsInWholeTicksAndSurvivesMidnight) {
  struct Case {
    int64_t Start;
    int16_t Ms;
    int64_t Min, Max;
  } cases[] = {
      {12 * 3600 * 1000, 1000, 930, 990},     // 18 ticks
      {12 * 3600 * 1000 + 20, 1000, 930, 990},
      {12 * 3600 * 1000, 0, 0, 0},
      {12 * 3600 * 1000, -5, 0, 0},
      {12 * 3600 * 1000, 60, 1, 56},          // one tick
      {platform::kMsPerDay - 500, 1000, 930, 990},  // across midnight
  };
  for (const auto& c : cases) {
    Scenario s;
    s.Clock.Set(c.Start);
    s.Call([&] { screen::PauseMs(c.Ms); });
    const int64_t spent = s.Clock.NowMs() - c.Start;
    EXPECT_GE(spent, c.Min) << c.Start << " " << c.Ms;
    EXPECT_LE(spent, c.Max) << c.Start << " " << c.Ms;
  }
}

TEST(TitlePicture, HasItsMenuAndFitsTheScreen) {
  Scenario s;
  s.Remote();
  s.Call([] { session::TitleScreen(); });
  const std::string text = VisibleText(s.Sent());
  // One line end for each of the 21 picture lines, which takes the cursor from row 1 to row 22
  // unless a line wraps.
  EXPECT_EQ(Count(s.Sent(), "\r\n"), 21u);
  EXPECT_THAT(text, HasSubstr("2.4.4"));
  EXPECT_THAT(text, HasSubstr("ogin"));
  EXPECT_THAT(text, HasSubstr("xit"));
  EXPECT_TRUE(s.Sent().starts_with("\x1b[2J\x1b[0m"));
  EXPECT_EQ(s.Screen.WhereY(), 22);  // no line wrapped on the local screen
}

}  // namespace
