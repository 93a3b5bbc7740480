// The ground floor: text helpers and the string fields of the data files.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/options.h"
#include "base/text.h"

namespace {
using namespace base;

TEST(Text, TrimCentreAndPad) {
  EXPECT_EQ(TrimSpaces("  two words  "), "two words");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces("\ttab\t"), "\ttab\t");
  EXPECT_EQ(CenterText(std::string(10, 'x')), std::string(35, ' ') + std::string(10, 'x'));
  EXPECT_EQ(CenterText(std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(CenterText(std::string(100, 'x')), std::string(100, 'x'));
  EXPECT_EQ(CenterText(std::string(79, 'x')).size(), 80u);
  EXPECT_EQ(CenterText(std::string(250, 'x')).size(), 250u);
  EXPECT_EQ(PadRight("12", 5), "12   ");
  EXPECT_EQ(PadRight("123456", 5), "123456");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST(Text, NamesCommandsAndOtherPlayersText) {
  EXPECT_EQ(NameCase("JOHN SMITH"), "John smith");
  EXPECT_EQ(NameCase("J"), "J");
  EXPECT_EQ(NameCase(""), "");
  EXPECT_EQ(NameCase("j\x8e" "RGER"), "j\x8e" "rger");  // the umlaut stays
  EXPECT_EQ(NormalizeCommand("go k\x81" "che"), "GO K\x81" "CHE");
  EXPECT_EQ(NormalizeCommand("GO K\x9a" "CHE"), "GO KUECHE");
  EXPECT_EQ(NormalizeCommand("\x8e\x99\x9a"), "AEOEUE");
  EXPECT_EQ(NormalizeCommand("\x84\x94\xe1"), "\x84\x94\xe1");
  EXPECT_EQ(NormalizeCommand(std::string(200, '\x9a')).size(), 255u);
  EXPECT_EQ(StripControls("a\x1b[31mb\a\r\n\x7f\x81"), "a[31mb\x81");
}

// A field of width 5 between two guard bytes that no write may touch.
TEST(DosLines, LineEndsCtrlZAndLongLines) {
  using V = std::vector<std::string>;
  const struct Case {
    std::string Text;
    V Lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\r\r\nb\n\n", {"a", "", "b", ""}},  // CR, then CR LF; LF, then LF
      {"a\n\r", {"a", ""}},                 // LF CR is two ends
      {"a\r\nb\x1a" "c\r\n", {"a", "b"}},  // Ctrl-Z ends the text, its open line counts
      {"a\r\x1a\nb", {"a"}},                // and cuts a CR LF
      {std::string(300, 'x') + "\ny", {std::string(255, 'x'), "y"}},
      {std::string("a\0b\xff", 4), {std::string("a\0b\xff", 4)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::DosLines(c.Text), c.Lines) << c.Text;
    // Fed a byte at a time, as the text viewer streams a file.
    base::DosLineSplitter split;
    V fed;
    for (char b : c.Text)
      if (split.Feed(b)) fed.push_back(split.Take());
    if (split.Finish()) fed.push_back(split.Take());
    EXPECT_EQ(fed, c.Lines) << c.Text;
  }
  EXPECT_EQ(base::DosLines("abcdef\r\ngh", 4), (V{"abcd", "gh"}));
}

TEST(ParseNumber, WholeDecimalNumbersInTheirRange) {
  const struct Case {
    std::string_view Text;
    long Lo, Hi;
    bool Taken;
    long Value;
  } cases[] = {
      {"0", 0, 255, true, 0},     {"255", 0, 255, true, 255}, {"256", 0, 255, false, 0},
      {"-1", 0, 255, false, 0},   {"-1", -5, 5, true, -1},    {"007", 0, 255, true, 7},
      {"", 0, 255, false, 0},     {" 5", 0, 255, false, 0},   {"5 ", 0, 255, false, 0},
      {"+5", 0, 255, false, 0},   {"5x", 0, 255, false, 0},   {"0x10", 0, 255, false, 0},
      {"99999999999999999999", 0, LONG_MAX, false, 0},
  };
  for (const Case& c : cases) {
    long out = 4711;
    EXPECT_EQ(ParseNumber(c.Text, c.Lo, c.Hi, out), c.Taken) << c.Text;
    EXPECT_EQ(out, c.Taken ? c.Value : 4711) << c.Text;  // untouched when refused
  }
}

TEST(Fields, TextIsCutZerosFollowAndALengthBeyondTheRoomReadsAsTheRoom) {
  struct Case {
    std::string In;
    std::string Stored;  // the six bytes of the field
    std::string Read;
  } cases[] = {
      {"", std::string("\0\0\0\0\0\0", 6), ""},
      {"ab", std::string("\x02" "ab\0\0\0", 6), "ab"},
      {"abcde", "\x05" "abcde", "abcde"},
      {"abcdefgh", "\x05" "abcde", "abcde"},
      {std::string("a\0\xff", 3), std::string("\x03" "a\0\xff\0\0", 6), std::string("a\0\xff", 3)},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 8> buf;
    buf.fill(0xEE);
    PutField(buf.data() + 1, 5, c.In);
    EXPECT_EQ(buf[0], 0xEE);
    EXPECT_EQ(buf[7], 0xEE);
    EXPECT_EQ(std::string(buf.begin() + 1, buf.begin() + 7), c.Stored) << c.In;
    EXPECT_EQ(FieldText(buf.data() + 1, 5), c.Read) << c.In;
  }
  EXPECT_EQ(FieldSize(5), 6u);

  // Stored by another program or damaged: old text behind a shorter
  // length is not read, a length beyond the room stops at the room.
  const uint8_t stored[] = {2, 'x', 'y', 'z', 'z', 'z', 'G'};
  EXPECT_EQ(FieldText(stored, 5), "xy");
  const uint8_t damaged[] = {200, 'x', 'y', 'z', 'z', 'z', 'G'};
  EXPECT_EQ(FieldText(damaged, 5), "xyzzz");
}

}  // namespace
