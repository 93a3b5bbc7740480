/*
 * Plays whole door sessions from scripted keys and checks what went to the caller, what stands on
 * the local screen, the exit code and the time that passed. Most tests build a Scenario, queue its
 * keys and then call Run, which works through the script and returns the exit code; Call instead
 * runs a single function under the same harness. Sent() is read afterwards as the raw byte stream
 * with its ANSI sequences, while Row() and Screen show the local side. The exit procedure and
 * argument tests need no Scenario and work on state shared by the process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "door/door.h"
#include "engine_support.h"
#include "harness/caller_screen.h"
#include "harness/scenario.h"
#include "harness/turn_keyboard.h"
#include "platform/args.h"
#include "platform/dospath.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "screen/screen.h"
#include "session/ends.h"

using door::gDoor;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Scenario;
using testing_zox::VisibleText;

namespace {

// Overlapping hits count too, because the search resumes one byte after the last hit: "aa" is
// found twice in "aaa".
size_t Count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

// Both rows are 79 columns wide: the second is 65 + 1 + 7 + 1 + 5, with the colour sequences
// taking no column.
const std::string kFarewellTail =
    "\x1b[2J\x1b[34m" + std::string(79, '\xdb') + "\r\n" + std::string(65, '\xdf') +
    " \x1b[0mZOX!ZUB\x1b[34m \xdf\xdf\xdf\xdf\xdf\r\n";

TEST(TitleLoop, OtherKeysRedrawTheTitleAndEQuits) {
  Scenario s;
  s.Keys("x\rE");
  EXPECT_EQ(s.Run(), 0);
  // Three draws are the first one plus one for each of the two other keys; E leaves without
  // drawing again.
  EXPECT_EQ(Count(s.Sent(), "\x1b[2J\x1b[0m"), 3u);  // x and Enter redraw
  EXPECT_EQ(Count(s.Sent(), "\x1b[0;0f"), 3u);
  EXPECT_THAT(s.Sent(), HasSubstr("Thanx for Playing ZOX!ZUB"));
}

TEST(TitleLoop, LowerCaseAndEscapeQuitToo) {
  for (const char* key : {"e", "\x1b"}) {
    Scenario s;
    s.Keys(key);
    EXPECT_EQ(s.Run(), 0) << key;
    EXPECT_THAT(s.Sent(), HasSubstr("Thanx for Playing ZOX!ZUB")) << key;
  }
}

TEST(TitleLoop, LGoesOnToLogin) {
  for (const char* key : {"L", "l"}) {
    Scenario s;
    s.Keys(key);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_THAT(s.Sent(), HasSubstr("present ZOX!ZUB  (c) 1997\r\n\r\n"));
    // The missing thanks tell this way out from quitting at the title, since both return 0.
    EXPECT_THAT(s.Sent(), Not(HasSubstr("Thanx for Playing")));
  }
}

TEST(Farewell, QuitWithoutSaveSendsTheWholeSequence) {
  Scenario s;
  s.Keys("E");
  EXPECT_EQ(s.Run(), 0);
  const std::string& out = s.Sent();
  // Each search below starts where the one before it matched, so the test proves the order of the
  // parts and not just their presence.
  const size_t thanx = out.find("\x1b[1;36mThanx for Playing ZOX!ZUB\r\n\r\n");
  ASSERT_NE(thanx, std::string::npos);
  const std::string green =
      "\x1b[2J\r\n\r\n\r\n\r\n\r\n\r\n"
      "\x1b[24C\x1b[1;32mK\x1b[0;32momm\x1b[1m m\x1b[0;32mal\x1b[1m b\x1b[0;32mald\x1b[1m "
      "w\x1b[0;32mieda\x1b[1m !\x1b[0m\r\n";
  const size_t bye = out.find(green, thanx);
  ASSERT_NE(bye, std::string::npos);
  const size_t carrier = out.find("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nNO CARRIER\r\n<Reingelegt>\r\n", bye);
  ASSERT_NE(carrier, std::string::npos);
  EXPECT_TRUE(out.ends_with(kFarewellTail));
  EXPECT_THAT(out, Not(HasSubstr("Bye!")));  // local screen only
  EXPECT_EQ(s.Row(1).substr(0, 79), std::string(79, '\xdb'));
  // ANSI colour 34 is blue, which is 1 in a PC text attribute, on black.
  EXPECT_EQ(s.Screen.At(1, 1).Attr, 0x01);
}

TEST(Farewell, PausesAreTakenOnTheClock) {
  Scenario s;
  s.Keys("E");
  const int64_t t0 = s.Clock.NowMs();
  s.Run();
  // banner 1000 ms, then 500 + 1000 + 900 ms, each in whole ticks
  const int64_t spent = s.Clock.NowMs() - t0;
  // The pauses add up to 3400 ms by name; the bounds leave room for rounding to ticks.
  EXPECT_GT(spent, 3200);
  EXPECT_LT(spent, 3500);
}

// However a session ends, the caller's last line has its line end: his
// terminal's own notice after the call stands on a line of its own.
TEST(SessionEnds, TheLastLineTheCallerGetsIsEnded) {
  const struct Case {
    const char* What;
    std::string Keys;  // after the login, at Mainstreet West
    // Adds the event that ends the session to the script, behind the login and Keys; null where
    // the typed keys end it themselves.
    std::function<void(Scenario&, testing_zox::TurnKeyboard&)> Then;
    std::string Last;  // the end of what he got
  } cases[] = {
      {"the sysop's kick", "", [](Scenario&, testing_zox::TurnKeyboard& k) { k.Key(platform::scan::F10); },
       "returning you to the BBS!\r\n"},
      {"the kick while he types", "GO", [](Scenario&, testing_zox::TurnKeyboard& k) { k.Key(platform::scan::F10); },
       "returning you to the BBS!\r\n"},
      {"the time limit", "",
       [](Scenario& s, testing_zox::TurnKeyboard& k) {
         // The jump of 121 minutes (7,260,000 ms) happens when the script reaches this step, not
         // while the script is built, so the login still runs on the old time. The key after it
         // gives the session input to go on with.
         k.Check([&s] { s.Clock.Advance(121 * 60 * 1000); }).Remote("x");
       },
       "\r\n"},
      {"EXIT", "EXIT\r", nullptr, " \xdf\xdf\xdf\xdf\xdf\r\n"},
      {"a fatal error", "", [](Scenario&, testing_zox::TurnKeyboard& k) { k.Check([] { session::FatalError(2); }); },
       "\r\n"},
  };
  for (const Case& c : cases) {
    Scenario s;
    // Together with DropAtEnd below, this keeps an exhausted script from ending the call, so that
    // the end comes from the case's own event.
    s.Line.DropWhenEmpty = false;
    testing_zox::TurnKeyboard keys(s.Line);
    // The scenario holds only a pointer, so keys has to live until Run has returned.
    s.OwnKeyboard = &keys;
    testing_zox::LogIn(s, {testing_zox::John()}, "REIN\r" + c.Keys);
    if (c.Then) c.Then(s, keys);
    keys.DropAtEnd = false;  // each of these ends the session itself
    EXPECT_EQ(s.Run(), 0) << c.What;
    const std::string sent = s.Sent();
    EXPECT_TRUE(sent.ends_with(c.Last)) << c.What << ": " << VisibleText(sent.substr(sent.size() - 80));
    testing_zox::CallerScreen screen;
    screen.Feed(sent);
    // The bytes are replayed on a terminal model because colour or cursor sequences could hide
    // where the cursor really stands; column 1 means the line was ended.
    EXPECT_EQ(screen.Column(), 1) << c.What;
  }
}

TEST(StartUp, BannerIsShownOnTheLocalScreenOnly) {
  Scenario s;
  s.Keys("E");
  s.Run();
  // The banner lines reach the caller once: in the farewell, not at start.
  EXPECT_EQ(Count(s.Sent(), "The Ultimate Multi-User Adventure"), 1u);
  // The title's first clear comes before the banner, so the one copy counted above can't be from
  // the start.
  EXPECT_LT(s.Sent().find("\x1b[2J\x1b[0m"), s.Sent().find("The Ultimate Multi-User"));
}

TEST(FatalError, WritesItsMessageLocallyAndExitsWithZero) {
  // Code 9 has no text of its own and yields the bare prefix.
  struct Case {
    int Code;
    const char* Text;
  } cases[] = {{1, "\xfe FATAL ERROR Kann nicht ZOX!ZUB.CFG Lesen/Schreiben"},
               {2, "\xfe FATAL ERROR Kann nicht USERS.MUD Lesen/Schreiben"},
               {3, "\xfe FATAL ERROR Kann NODEINFO.MUD nicht oeffnen. Setup Ausfuehren."},
               {9, "\xfe FATAL ERROR  "}};
  for (const auto& c : cases) {
    Scenario s;
    s.Remote();
    EXPECT_EQ(s.Call([&] { session::FatalError(c.Code); }), 0);
    // Only as many columns as the expected text has are compared; the rest of the row is left out.
    EXPECT_EQ(s.Row(1).substr(0, std::string(c.Text).size()), c.Text) << c.Code;
    EXPECT_EQ(s.Sent(), "");
  }
}

TEST(ExitProcs, RunOnceLastFirstAndSurviveAHaltInside) {
  // The list is global to the process, so entries left by an earlier test would run here as well.
  platform::ResetExitProcs();
  std::string order;
  platform::AddExitProc([&] { order += "a"; });
  platform::AddExitProc([&] {
    order += "b";
    // A Halt inside an exit procedure must neither stop the remaining ones nor replace the outer
    // code: b runs first, halts with 5, a still runs, and the caller sees 7.
    platform::Halt(5);
  });
  try {
    platform::Halt(7);
  } catch (const platform::HaltRequest& h) {
    EXPECT_EQ(h.Code, 7);
  }
  try {
    // The list is used up by now; were a procedure to run again, order would grow beyond "ba".
    platform::Halt(0);
  } catch (const platform::HaltRequest&) {
  }
  EXPECT_EQ(order, "ba");
}

TEST(Helpers, DebugModeAndHomeDir) {
  // DEBUG counts as the first argument or behind others, but only in capitals.
  struct Case {
    std::vector<std::string> Args;
    bool Debug;
  } cases[] = {{{"/d/zoxzub", "DEBUG"}, true},
               {{"/d/zoxzub", "/L", "DEBUG", "/N2"}, true},
               {{"/d/zoxzub", "/L", "DEBUG"}, true},
               {{"/d/zoxzub", "debug"}, false},
               {{"/d/zoxzub"}, false}};
  for (const auto& c : cases) {
    platform::SetArgs(c.Args);
    EXPECT_EQ(platform::DebugMode(), c.Debug);
  }
  // The directory comes from the program path in argument 0 and keeps its closing slash, even at
  // the root.
  platform::SetArgs({"/opt/bbs/doors/zoxzub"});
  EXPECT_EQ(platform::HomeDir(), "/opt/bbs/doors/");
  platform::SetArgs({"/zoxzub"});
  EXPECT_EQ(platform::HomeDir(), "/");
}

TEST(Helpers, FileAndDirExistThroughDosNames) {
  Scenario s;
  const std::string home = s.Dir.string() + "/";
  // The path mixes a slash and a backslash side by side, and the name matches in either case.
  EXPECT_TRUE(platform::FileExists(home + "\\NODEINFO.MUD"));
  EXPECT_TRUE(platform::FileExists(home + "\\nodeinfo.mud"));
  EXPECT_TRUE(platform::FileExists(home + "\\DOCS\\rules.txt"));
  // A directory is no file, and below a file is no directory.
  EXPECT_FALSE(platform::FileExists(home + "\\DOCS"));
  EXPECT_FALSE(platform::FileExists(""));
  EXPECT_TRUE(platform::DirExists(home + "\\docs"));
  EXPECT_FALSE(platform::DirExists(home + "\\NODEINFO.MUD"));
}

TEST(SystemInfo, ShowsTheBoardAndTheEnvironment) {
  Scenario s;
  s.Keys("\r\r\r");
  // The environment belongs to the whole process: both variables are fixed before the screen reads
  // them, and PCB is removed afterwards so that later tests don't see it.
  setenv("PCB", "pcb-setting", 1);
  unsetenv("RA");
  s.Call([] { screen::SystemInfoScreen(); });
  unsetenv("PCB");
  const std::string text = VisibleText(s.Sent());
  EXPECT_THAT(text, HasSubstr("BoardName -------------->ZOX Land\r\n"));
  EXPECT_THAT(text, HasSubstr("Memory Available ------->"));
  EXPECT_THAT(text, HasSubstr(" kb free\r\n"));
  EXPECT_THAT(text, HasSubstr(" kb capacity\r\n"));
  // An unset variable leaves its line empty after the arrow, but the line is still shown.
  EXPECT_THAT(text, HasSubstr("Welche Einstellung RA ? ---/----------->\r\n"));
  EXPECT_THAT(text, HasSubstr("Welche Einstellung PcB ? -------------->pcb-setting\r\n"));
  EXPECT_THAT(text, HasSubstr("SysopName ----------------------------->FLiMMoR\r\n"));
  // the harness caller's DOOR.SYS says COM1
  EXPECT_THAT(text, HasSubstr("Auf welchem ComPort bin ich ? --------->1\r\n"));
}

}  // namespace
