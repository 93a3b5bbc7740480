/*
 * Checks the stored title picture, prompts and animation frames as raw bytes, without running the
 * code that sends them. WellFormed judges the escape sequences, while Draw replays a string on a
 * one-line model, giving the tests visible text and a width. FrameText builds on Draw and cuts off
 * the left margin, so the animation tests can compare plain words. Draw relies on the form that
 * WellFormed checks, so a malformed string shows up there first.
 */
#include "screen/screen_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "session/title.h"

namespace {

using screen::kAnimations;
using screen::kStaticPrompts;
using session::kTitlePicture;

// Moves right 21 columns from the margin, so drawing starts in column 22; the 21 in FrameText must
// match.
constexpr std::string_view kMove = "\x1b[21C";

// Checks that every ESC starts a complete "ESC [ digits/semicolons final"
// sequence whose final letter is one of `finals`, and that no other control
// byte (CR, LF, tab, NUL...) is present.
testing::AssertionResult WellFormed(std::string_view s, std::string_view finals) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c != 0x1b) {
      // The unsigned copy matters: with a signed char, bytes such as 0xfe would be negative and
      // count as control bytes.
      if (c < 32 || c == 127) return testing::AssertionFailure() << "control byte at " << i;
      continue;
    }
    if (i + 1 >= s.size() || s[i + 1] != '[') return testing::AssertionFailure() << "ESC without [ at " << i;
    size_t j = i + 2;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == ';')) ++j;
    if (j >= s.size()) return testing::AssertionFailure() << "unterminated sequence at " << i;
    // With empty `finals` nothing is found, so any sequence fails; the plain prompts use this to
    // forbid ESC altogether.
    if (finals.find(s[j]) == std::string_view::npos)
      return testing::AssertionFailure() << "sequence ending in '" << s[j] << "' at " << i;
    // Leaves i on the final letter, and the loop's own ++i then steps past it.
    i = j;
  }
  return testing::AssertionSuccess();
}

// Draws `s` on one 80-column line starting at column 1: SGR takes no room,
// ESC[nC / ESC[nD move the cursor (n defaults to 1). Returns the line as
// drawn (blanks where nothing was written) and the rightmost column reached.
struct Drawn {
  std::string Text;
  int Width = 0;
};

// For example, "ab", ESC[1D, "c" writes a and b, steps back to index 1 and overwrites b: Text is
// "ac" and Width stays 2.
Drawn Draw(std::string_view s) {
  Drawn d;
  int col = 0;
  auto put = [&](char c) {
    // Fills the gap a cursor move left with blanks. A move alone never lengthens Text, it only
    // counts in Width.
    if (col >= static_cast<int>(d.Text.size())) d.Text.resize(col + 1, ' ');
    d.Text[col++] = c;
    d.Width = std::max(d.Width, col);
  };
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\x1b') {
      put(s[i]);
      continue;
    }
    // Skips ESC and the bracket without looking at the bracket.
    size_t j = i + 2;
    int n = 0;
    bool given = false;
    while (j < s.size() && !std::isalpha(static_cast<unsigned char>(s[j]))) {
      if (std::isdigit(static_cast<unsigned char>(s[j]))) {
        // Digits run together across a semicolon, so 1;34 gives 134. This does no harm, because n
        // is used just for C and D, which take a single number here.
        n = n * 10 + (s[j] - '0');
        given = true;
      }
      ++j;
    }
    if (j >= s.size()) break;
    if (!given) n = 1;
    if (s[j] == 'C') col += n;
    // Stops at the margin, so ESC[255D means column 1 from wherever the cursor stands.
    if (s[j] == 'D') col = std::max(0, col - n);
    d.Width = std::max(d.Width, col);
    i = j;
  }
  return d;
}

std::string Rtrim(std::string s) {
  // For a string of blanks the search gives npos, and npos + 1 is 0, so the whole string is
  // erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Visible text of an animation frame, from column 22 on.
std::string FrameText(std::string_view frame) {
  std::string t = Draw(frame).Text;
  // The size test keeps substr from throwing on text shorter than the margin.
  return t.size() > 21 ? Rtrim(t.substr(21)) : std::string();
}

TEST(TitlePicture, LinesAreWellFormedAndFitTheScreen) {
  ASSERT_EQ(kTitlePicture.size(), 21u);
  for (size_t i = 0; i < kTitlePicture.size(); ++i) {
    const std::string_view line = kTitlePicture[i];
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_LE(line.size(), 255u);
    EXPECT_TRUE(WellFormed(line, "mC"));
    // 80 would do on terminals that wrap late, but on those that wrap at once
    // the caller's line end would then add an empty line.
    EXPECT_LE(Draw(line).Width, 79);
    for (unsigned char c : line) {
      if (c >= 128) {
        EXPECT_TRUE((c >= 176 && c <= 178) || (c >= 219 && c <= 223) || c == 254) << "byte " << int(c);
      }
    }
  }
}

TEST(TitlePicture, ShowsTheMenuKeysAndVersion) {
  // Searching the drawn text finds words whose letters are split by colour changes; the newline
  // keeps a match from spanning two lines.
  std::string all;
  for (auto line : kTitlePicture) all += Draw(line).Text + '\n';
  for (std::string_view want : {"[L]ogin", "[E]xit", "2.4.4", "ZuNDa KLaX`s ZOX!ZUB", "T h e   U l t i m a t e"})
    EXPECT_NE(all.find(want), std::string::npos) << want;
}

TEST(StaticPrompts, RowsMatchTheTable) {
  struct Row {
    size_t Index;
    std::string_view Plain, Ansi;
  };
  // Index counts from 1. The split literals are needed: a hex escape takes in every hex digit that
  // follows, so "\xff" directly before "Da" would swallow both letters. Row 14 ends by stepping
  // back 4 columns, over N, blank, bracket and \xfe, to draw the N again in bold.
  const Row rows[] = {
      {1, "PRESS ENTER", "\x1b[26C\x1b[1mp\x1b[0mR\x1b[1;30mESS\x1b[0m \x1b[1me\x1b[0mN\x1b[1;30mTER\x1b[0m"},
      {3, "SiEHST DU DiE GROSSE TASTE?", ""},
      {12, "\xfe pReZZ eNTHa \xfe",
       "\x1b[26C\x1b[0;1;34m\xfe\x1b[C\x1b[37mp\x1b[36mR\x1b[34me\x1b[0;34mZZ\x1b[C\x1b[1;37me\x1b[36mN"
       "\x1b[34mT\x1b[0;34mHa\x1b[C\x1b[1m\xfe\x1b[1D\xfe\x1b[0m"},
      {14, "\xfe[ PuSH\xff" "Da eNTeR\xff" "BuTToN ]\xfe",
       "\x1b[26C\x1b[0;32m\xfe[\x1b[C\x1b[1mP\x1b[0;32muS\x1b[1mH\x1b[37m\xff\x1b[32mD\x1b[0;32ma\x1b[C"
       "\x1b[1me\x1b[0;32mNTe\x1b[1mR\x1b[37m\xff\x1b[32mB\x1b[0;32muTTo\x1b[1mN\x1b[C\x1b[0;32m]\xfe"
       "\x1b[4D\x1b[1mN\x1b[0m"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("row " + std::to_string(r.Index));
    EXPECT_EQ(kStaticPrompts[r.Index - 1].Plain, r.Plain);
    EXPECT_EQ(kStaticPrompts[r.Index - 1].Ansi, r.Ansi);
  }
  EXPECT_EQ(kStaticPrompts[9].Ansi, kStaticPrompts[8].Ansi);
  EXPECT_EQ(kStaticPrompts[9].Plain, "SHAVE ENTER");

  for (size_t i = 0; i < kStaticPrompts.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const auto& p = kStaticPrompts[i];
    EXPECT_FALSE(p.Plain.empty());
    EXPECT_TRUE(WellFormed(p.Plain, ""));
    // Row 3 has an empty Ansi form, so the checks below do not apply to it.
    if (i == 2) continue;
    EXPECT_TRUE(p.Ansi.starts_with("\x1b[26C"));
    EXPECT_TRUE(WellFormed(p.Ansi, "mCD"));
    EXPECT_LE(Draw(p.Ansi).Width, 79);
  }
}

TEST(Animations, FramesAreWellFormedAndFitAfterColumn21) {
  // Indexed by animation, so an added animation needs its frame count here too.
  const size_t counts[] = {37, 18, 11, 12, 34};
  for (size_t a = 0; a < kAnimations.size(); ++a) {
    ASSERT_EQ(kAnimations[a].size(), counts[a]) << "animation " << a + 1;
    for (size_t f = 0; f < kAnimations[a].size(); ++f) {
      const std::string_view frame = kAnimations[a][f];
      SCOPED_TRACE("animation " + std::to_string(a + 1) + " frame " + std::to_string(f + 1));
      const std::string_view start = (a == 0 && f == 0) ? "\x1b[255D\x1b[21C" : kMove;
      EXPECT_TRUE(frame.starts_with(start));
      EXPECT_LE(frame.size(), 255u);
      EXPECT_TRUE(WellFormed(frame, "mCD"));
      // The row is cleared after each frame: a frame that wrapped would leave
      // its tail behind on the next row.
      EXPECT_LE(Draw(frame).Width, 79);
    }
  }
}

TEST(Animations, FirstAnimationKeepsItsPhraseWhileTheHighlightRuns) {
  const std::string phrase = FrameText(kAnimations[0][0]);
  EXPECT_NE(phrase.find('%'), std::string::npos);
  EXPECT_EQ(phrase.find(' '), std::string::npos);
  for (char c : phrase) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c)));
  // The highlight takes one frame per character of the phrase; later frames are not compared.
  for (size_t f = 1; f < phrase.size(); ++f) EXPECT_EQ(FrameText(kAnimations[0][f]), phrase) << "frame " << f + 1;
  // Their visible text is equal, so the difference must lie in the escape sequences.
  EXPECT_NE(kAnimations[0][0], kAnimations[0][1]);
}

TEST(Animations, PromptJumpsAndReturnsToTheMargin) {
  const auto& a = kAnimations[1];
  EXPECT_EQ(a[0], "\x1b[21C\x1b[1m[PReSS eNTeR]\x1b[0m");
  for (size_t f = 0; f < a.size(); ++f)
    EXPECT_NE(FrameText(a[f]).find("[PReSS eNTeR]"), std::string::npos) << "frame " << f + 1;
  // It ends at the left margin, so looping to the first frame does not jump.
  EXPECT_TRUE(FrameText(a.back()).starts_with("[PReSS eNTeR]"));
}

TEST(Animations, CapitalWalksThroughPressEnter) {
  const auto& a = kAnimations[2];
  for (size_t f = 0; f < a.size(); ++f) {
    std::string words = "press enter";
    // Frame index f picks the letter, so the 11 frames match the 11 characters. Index 5 is the
    // blank, which toupper leaves alone: the sixth frame has no capital.
    words[f] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[f])));
    const std::string want = f % 2 == 0 ? "- " + words + " -" : "\xb3 " + words + " \xb3";
    EXPECT_EQ(FrameText(a[f]), want) << "frame " << f + 1;
  }
  EXPECT_EQ(FrameText(a[0]).substr(2, 1), "P");
  EXPECT_EQ(FrameText(a[10]).substr(12, 1), "R");
  const std::string sixth = FrameText(a[5]);
  EXPECT_TRUE(std::none_of(sixth.begin(), sixth.end(), [](unsigned char c) { return std::isupper(c); }));
}

TEST(Animations, MarkersMoveInwardsUntilTheyMeet) {
  const auto& a = kAnimations[3];
  const std::string base = "[  P R E S S  E N T E R  ]";
  for (size_t f = 0; f < a.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    std::string t = FrameText(a[f]);
    ASSERT_EQ(t.size(), base.size());
    const size_t left = t.find('\xec'), right = t.rfind('\xec');
    // Also catches a frame with no marker, where both are npos and the writes below would be out
    // of range.
    ASSERT_NE(left, right);
    // Integer division holds each position for two frames: left is 2, 2, 4, 4 and so on up to 12,
    // while right mirrors it from 23 down to 13.
    EXPECT_EQ(left, 2 + 2 * (f / 2));
    EXPECT_EQ(left + right, base.size() - 1);
    // The markers stand only on blanks, so putting blanks back must restore the base text.
    t[left] = t[right] = ' ';
    EXPECT_EQ(t, base);
  }
  // In the last frame they stand side by side in the gap between the words.
  EXPECT_EQ(FrameText(a.back()).substr(11, 4), "S\xec\xec" "E");
}

TEST(Animations, LastAnimationCyclesItsSeparators) {
  const auto& a = kAnimations[4];
  const std::string_view seps = " _-*~^";
  for (size_t f = 0; f < a.size(); ++f) {
    const std::string t = FrameText(a[f]);
    size_t gaps = 0;
    for (char c : t) {
      if (std::isalpha(static_cast<unsigned char>(c))) continue;
      // The separator changes with each frame and repeats after six: index 1 uses '_', and index
      // 33 uses '*', as 33 % 6 is 3.
      EXPECT_EQ(c, seps[f % seps.size()]) << "frame " << f + 1;
      ++gaps;
    }
    // When the separator is a blank, FrameText has trimmed those at the end, so only gaps before
    // the last letter count.
    EXPECT_GE(gaps, 3u) << "frame " << f + 1;
  }
}

}  // namespace
