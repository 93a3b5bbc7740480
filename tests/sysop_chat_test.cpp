// The sysop chat: both sides, the two halves of rows 19 to 24, word wrap,
// and the line the caller types around a chat.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "door/door.h"
#include "door/sysop.h"
#include "engine_support.h"
#include "harness/scenario.h"
#include "harness/turn_keyboard.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

using door::gDoor;
using testing::HasSubstr;
using testing_zox::Scenario;
using testing_zox::TurnKeyboard;
using testing_zox::VisibleText;

namespace {

std::string Trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

TEST(SysopChat, BothSidesTypeInTheirColoursAndEscEndsIt) {
  Scenario s;
  s.Remote();
  s.Line.DropWhenEmpty = false;
  TurnKeyboard keys(s.Line);
  std::string during;
  keys.Key(platform::scan::F2).Local("hi").Remote("yo").Local("!");
  keys.Check([&] { during = s.ScreenText(); }).Local("\x1b");
  uint8_t key = 0;
  s.Call([&] {
    platform::WirePc(&s.Screen, &keys, &s.Line);
    door::DoorWriteAt(1, 18, "above the chat");
    key = door::DoorReadKey();
  });
  EXPECT_EQ(key, 3);
  const std::string sent = s.Sent();
  EXPECT_THAT(sent, HasSubstr("\x1b[19;1f"));
  EXPECT_THAT(VisibleText(sent), HasSubstr(" The SYSOP wants to chat with you.       [ESC] to exit."));
  // sysop light cyan, caller yellow, sysop again; ESC itself is not sent
  EXPECT_THAT(sent, HasSubstr("\x1b[20;1f\xaf\x1b[1;36mhi\x1b[33myo\x1b[36m!\x1b[0m"));
  EXPECT_THAT(during, HasSubstr("\xafhiyo!"));
  // afterwards rows 19..24 are empty and the rows above untouched
  EXPECT_EQ(Trimmed(s.Row(18)), "above the chat");
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(Trimmed(s.Row(row)), "") << row;
  EXPECT_EQ(s.Screen.At(1, 19).Attr, 0x07);
  EXPECT_FALSE(gDoor.Sysop.ChatActive);
}

TEST(SysopChat, LinesRunThroughTwoHalves) {
  Scenario s;
  TurnKeyboard keys(s.Line);
  std::vector<std::vector<std::string>> snaps;
  auto snap = [&] {
    std::vector<std::string> rows;
    for (int r = 20; r <= 24; ++r) rows.push_back(Trimmed(s.Row(r)));
    rows.insert(rows.begin(), Trimmed(s.Row(19)).substr(0, 3));
    snaps.push_back(rows);
  };
  keys.Key(platform::scan::F2).Local("a\rb\rc\rd\re");
  keys.Check(snap).Local("\rf");
  keys.Check(snap).Local("\rg\rh\ri");
  keys.Check(snap).Local("\x1b");
  s.Call([&] {
    platform::WirePc(&s.Screen, &keys, nullptr);
    door::SysopFunctionKey(2);
  });
  ASSERT_EQ(snaps.size(), 3u);
  using V = std::vector<std::string>;
  EXPECT_EQ(snaps[0], (V{" Th", "\xaf" "a", "\xaf" "b", "\xaf" "c", "\xaf" "d", "\xaf" "e"}));
  // row 24 full: the upper half is cleared and used again
  EXPECT_EQ(snaps[1], (V{"\xaf" "f", "", "", "\xaf" "c", "\xaf" "d", "\xaf" "e"}));
  // row 22 reached again: the lower half is cleared
  EXPECT_EQ(snaps[2], (V{"\xaf" "f", "\xaf" "g", "\xaf" "h", "\xaf" "i", "", ""}));
}

TEST(SysopChat, WordWrapTakesTheUnfinishedWordToTheNextLine) {
  Scenario s;
  s.Remote();
  s.Line.DropWhenEmpty = false;
  TurnKeyboard keys(s.Line);
  std::vector<std::string> rows;
  keys.Key(platform::scan::F2).Local(std::string(60, 'x') + " abcdefghijklmnop");
  keys.Check([&] { rows = {Trimmed(s.Row(20)), Trimmed(s.Row(21))}; });
  keys.Local("\r" + std::string(74, 'y') + "z");
  keys.Check([&] { rows.push_back(Trimmed(s.Row(22))), rows.push_back(Trimmed(s.Row(23))); });
  keys.Local("\x1b");
  s.Call([&] {
    platform::WirePc(&s.Screen, &keys, &s.Line);
    door::SysopFunctionKey(2);
  });
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "\xaf" + std::string(60, 'x'));
  EXPECT_EQ(rows[1], "abcdefghijklmnop");
  // a word without a blank before it simply goes on on the next line
  EXPECT_EQ(rows[2], "\xaf" + std::string(74, 'y'));
  EXPECT_EQ(rows[3], "z");
  std::string erase;
  for (int i = 0; i < 13; ++i) erase += "\b \b";
  EXPECT_THAT(s.Sent(), HasSubstr("abcdefghijklm" + erase + "\r\nabcdefghijklm" "nop"));
}

TEST(SysopChat, AnotherF2IsIgnoredAndTheReaderGetsKey3) {
  Scenario s;
  s.LocalExtended(platform::scan::F2);
  s.LocalExtended(platform::scan::F2);  // ignored while the chat runs
  s.LocalKeys("\x1b");
  uint8_t key = 0;
  s.Call([&] { key = door::DoorReadKey(); });
  EXPECT_EQ(key, door::kAfterChat);
  EXPECT_TRUE(gDoor.LastKeyAfterChat);
  EXPECT_FALSE(gDoor.Sysop.ChatActive);
}

// The line being typed when the chat starts goes on after it: the chat's
// key is no part of it, and the caller sees what he typed so far, behind
// his prompt where the chat left that row alone, again at the chat's last
// row where it cleared it. A 3 the caller types himself stays a key.
TEST(SysopChat, TheLineTypedAroundAChatIsTheCallersOwn) {
  for (const int promptRow : {10, 21}) {
    Scenario s;
    s.Remote();
    s.Line.DropWhenEmpty = false;
    TurnKeyboard keys(s.Line);
    std::vector<std::string> rows;
    keys.Remote("GO").Key(platform::scan::F2).Local("hallo\r").Remote("na?").Local("\x1b");
    keys.Remote(" 1\x03").Check([&] { rows = {Trimmed(s.Row(promptRow)), Trimmed(s.Row(24))}; });
    keys.Remote("\r").Check([] {});  // the line ends before the script
    std::string line;
    s.Call([&] {
      platform::WirePc(&s.Screen, &keys, &s.Line);
      door::DoorWriteAt(1, static_cast<uint8_t>(promptRow), "Was willste nu? ");
      line = door::DoorReadLn();
    });
    EXPECT_EQ(line, "GO 1\x03") << promptRow;
    ASSERT_EQ(rows.size(), 2u);
    if (promptRow < 19) {
      EXPECT_EQ(rows[0], "Was willste nu? GO 1\x03");
      EXPECT_EQ(rows[1], "");
    } else {
      EXPECT_EQ(rows[0], "");
      EXPECT_EQ(rows[1], "GO 1\x03");
    }
  }
}

// A caller at a room prompt while the sysop chats: his next command works.
TEST(SysopChat, TheCommandAfterAChatWorks) {
  Scenario s;
  s.Remote();
  s.Line.DropWhenEmpty = false;
  TurnKeyboard keys(s.Line);
  keys.Key(platform::scan::F2).Local("hallo, alles klar?\r").Remote("jo!\r").Local("\x1b");
  keys.Remote("GO 1\r").Check([] {});
  s.OwnKeyboard = &keys;
  EXPECT_EQ(testing_zox::PlayFrom(s, "Mainstreet", ""), 0);
  const std::string sent = s.Sent();
  const size_t chat = sent.find("The SYSOP wants to chat with you.");
  ASSERT_NE(chat, std::string::npos);
  EXPECT_NE(sent.find("[MAINSTREET SUED]", chat), std::string::npos);
}

TEST(SysopChat, EndingTheSessionInsideTheChatClearsTheMark) {
  Scenario s;
  s.Keys("hello");  // then the carrier drops
  s.LocalExtended(platform::scan::F2);
  const int rc = s.Call([&] { door::DoorReadKey(); });
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(gDoor.Sysop.ChatActive);
}

}  // namespace
